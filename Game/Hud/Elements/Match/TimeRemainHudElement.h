#pragma once
// The deathmatch's time-left notice: every full 5 minutes, every full minute
// of the last 2, at 30 and 15 seconds, each of the last 5 seconds and when
// the time limit runs out, an animated text of the record's configuration.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

class CTimeRemainHudElementParams : public CHudElementParams {
public:
  Ptr<CTextEffectConfiguration> trhep_ptfxcMessage;  // none: no notice

  CDataType *mdGetDataType(void) const override;
};

class CTimeRemainHudElement : public CHudElement {
public:
  // Seeded alike in every HUD: making the HUD must leave the game's random
  // numbers as they were.
  CTextQueue trhe_tqTextQueue{0};
  // The last second seen, so that no second is told twice; -1 before any.
  SLONG trhe_slLastRemainTime = -1;

  CDataType *mdGetDataType(void) const override;
  // Visible in a deathmatch without a winner, then the notices of the
  // remaining seconds of the game information's time limit.
  void Step(void) override;
  // The queue over the draw port; 1.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;
  // The notices for a remaining time of that many seconds; nothing when it
  // is the last one seen or without a record with a configuration.
  void ShowRemainingTime(SLONG slSeconds);

  CTimeRemainHudElementParams *GetParams(void) const;
};
