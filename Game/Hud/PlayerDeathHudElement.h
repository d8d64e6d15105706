#pragma once
// The death messages of a player's HUD, oldest first.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Game/Hud/Core/HudElement.h"
#include <vector>

class CPlayerDeathHudElement : public CHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  // Only the newest messages are kept.
  static constexpr INDEX MAX_MESSAGES = 8;
  std::vector<CString> pdhe_astrMessages;

  void AddMessage(const CString &strMessage);
  void Clear(void) { pdhe_astrMessages.clear(); }
};
