#pragma once
// The deathmatch frag counter of a player's HUD: tells how many frags the
// leader still needs, but only near the end (1 to 5 left).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Game/Hud/Core/HudElement.h"

class CFragsCounterHudElement : public CHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  // Empty while nothing is shown.
  CString fche_strText;

  // "%1 %2" with the count and the translated "frags left" for counts 1 to
  // 5; any other count shows nothing.
  void SetFragsLeft(INDEX ctFragsLeft);
  void RemoveTexts(void) { fche_strText.Clear(); }
};
