/*
 * Appends death messages to a bounded list, dropping the oldest once the limit is reached.
 */
#include "Game/Hud/PlayerDeathHudElement.h"

void CPlayerDeathHudElement::AddMessage(const CString &strMessage) {
  if (strMessage.IsEmpty()) return;
  if ((INDEX)pdhe_astrMessages.size() >= MAX_MESSAGES) pdhe_astrMessages.erase(pdhe_astrMessages.begin());
  pdhe_astrMessages.push_back(strMessage);
}
