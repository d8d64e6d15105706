// The holder of a player's assistant messages and what the HUD counts in it.
#include "Game/Hud/Elements/Messages/AssistantMessages.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"

// Outside single player the messages are shared through the project instance; without one, the
// player's own holder serves. A null player gives null in either case, even where the shared
// holder would not need one.
COrvantaMessageHolder *prjGetOrvantaMessageHolder(CPlayerPuppetEntity *ppup) {
  if (ppup == nullptr) return nullptr;
  if (!prjIsSinglePlayer()) {
    CProjectInstance *ppi = prjGetProjectInstance();
    if (!CODEGUARD_CHECK(ppi == nullptr)) return &ppi->pi_nmhOrvantaMessages;
  }
  return &ppup->en_piPlayerInventory.pi_nmh;
}

// Judged by messages, not themes: a holder with three themes and no message in them is empty.
BOOL hudIsMessageHolderEmpty(const COrvantaMessageHolder &nmh) {
  for (INDEX iTheme = 0; iTheme < nmh.nmh_antThemes.Count(); iTheme++) {
    if (nmh.nmh_antThemes[iTheme].nt_anmMessages.Count() > 0) return FALSE;
  }
  return TRUE;
}

INDEX hudCountUnreadMessages(const COrvantaMessageHolder &nmh) {
  COrvantaMessagePaths anmp;
  nmh.CollectUnreadMessages(anmp, FALSE);
  return anmp.Count();
}

// Matches by the resource's address, not its name or content. The result points into the holder's
// own array, so it must not be kept across changes to the holder.
const COrvantaMessage2 *hudFindHeldMessage(const COrvantaMessageHolder &nmh, const CResource *pnmdMessage) {
  if (pnmdMessage == nullptr) return nullptr;
  for (INDEX iTheme = 0; iTheme < nmh.nmh_antThemes.Count(); iTheme++) {
    const CStaticStackArray<COrvantaMessage2> &anm = nmh.nmh_antThemes[iTheme].nt_anmMessages;
    for (INDEX i = 0; i < anm.Count(); i++) {
      if (anm[i].nm_nmdMessage.Get() == pnmdMessage) return &anm[i];
    }
  }
  return nullptr;
}
