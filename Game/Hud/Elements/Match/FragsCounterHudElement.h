#pragma once
// The deathmatch's frags-left notice: tells how many frags the leader still
// needs, but only near the end (1 to 5 left), as an animated text of the
// record's configuration.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

class CFragsCounterHudElementParams : public CHudElementParams {
public:
  Ptr<CTextEffectConfiguration> fchep_ptfxcMessage;  // none: no notice

  CDataType *mdGetDataType(void) const override;
};

class CFragsCounterHudElement : public CHudElement {
public:
  CTextQueue fche_tqTextQueue{0};  // seeded as the time-left element's

  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
  // The queue over the draw port; 1.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;
  // "%1 %2" of the count and the translated "frags left" for counts 1 to 5;
  // any other count, or a record without a configuration, shows nothing.
  void ShowFragsLeft(INDEX ctFragsLeft);
  // A new match tells nothing of the last one.
  void ClearTexts(void) { fche_tqTextQueue.ClearAllTexts(); }

  CFragsCounterHudElementParams *GetParams(void) const;
};
