// The holder of a player's assistant messages and what the HUD counts in it.
#include "Game/Hud/Elements/Messages/AssistantMessages.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"

COrvantaMessageHolder *prjGetOrvantaMessageHolder(CPlayerPuppetEntity *ppup) {
  if (ppup == nullptr) return nullptr;
  if (!prjIsSinglePlayer()) {
    CProjectInstance *ppi = prjGetProjectInstance();
    if (!CODEGUARD_CHECK(ppi == nullptr)) return &ppi->pi_nmhOrvantaMessages;
  }
  return &ppup->en_piPlayerInventory.pi_nmh;
}

BOOL hudIsMessageHolderEmpty(const COrvantaMessageHolder &nmh) {
  for (const COrvantaTheme2 &nt : nmh.nmh_antThemes) {
    if (!nt.nt_anmMessages.empty()) return FALSE;
  }
  return TRUE;
}

INDEX hudCountUnreadMessages(const COrvantaMessageHolder &nmh) {
  INDEX ct = 0;
  for (const COrvantaTheme2 &nt : nmh.nmh_antThemes) {
    for (const COrvantaMessage2 &nm : nt.nt_anmMessages) ct += nm.nm_bRead ? 0 : 1;
  }
  return ct;
}

const COrvantaMessage2 *hudFindHeldMessage(const COrvantaMessageHolder &nmh, const CResource *pnmdMessage) {
  if (pnmdMessage == nullptr) return nullptr;
  for (const COrvantaTheme2 &nt : nmh.nmh_antThemes) {
    for (const COrvantaMessage2 &nm : nt.nt_anmMessages) {
      if (nm.nm_pnmdMessage.Get() == pnmdMessage) return &nm;
    }
  }
  return nullptr;
}
