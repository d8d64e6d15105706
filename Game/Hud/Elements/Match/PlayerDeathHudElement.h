#pragma once
// The latest death messages of a deathmatch, oldest on top: each stays a
// while, then fades out and goes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

class CPlayerDeath {
public:
  CString pd_strMessage;
  Time pd_tmDeath = Time{0};
};

class CPlayerDeathHudElementParams : public CHudElementParams {
public:
  CFontInstance pdhep_fiMessage;  // the program's default font instance when made
  FLOAT pdhep_fStayTime = 3.0f;
  FLOAT pdhep_fFadeOutTime = 1.0f;
  // 0 or less: no limit but the stay and fade times.
  INDEX pdhep_ctMaxDeaths = 6;

  CPlayerDeathHudElementParams();
  CDataType *mdGetDataType(void) const override;
};

class CPlayerDeathHudElement : public CHudElement {
public:
  CStaticStackArray<CPlayerDeath> pdhe_apdPlayersDeaths;  // oldest first

  CPlayerDeathHudElement() { pdhe_apdPlayersDeaths.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
  // Drops the run-out entries and draws the others down from the record's
  // position (draw-port pixels) in white, fading by age; 1.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;
  // Appends the message, dated now, pushing out the oldest when the list is
  // full; nothing without a record.
  void AddDeath(const CString &strMessage);
  // A new match shows none of the last one's deaths.
  void ClearDeaths(void) { pdhe_apdPlayersDeaths.PopAll(); }
  // How opaque an entry of that age is: 1 during the stay time, then
  // falling to 0 over the fade-out time.
  static FLOAT OpacityAtAge(FLOAT fAge, FLOAT fStayTime, FLOAT fFadeOutTime);

  CPlayerDeathHudElementParams *GetParams(void) const;
};
