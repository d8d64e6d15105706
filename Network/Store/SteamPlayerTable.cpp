#include "Network/Store/SteamPlayerTable.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/NetworkState.h"
#include "Network/Messages/PlayerMessages.h"
#include "Network/Messages/VoiceMessages.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Network/VoiceChat/VoiceChatManager.h"

CSteamPlayer::~CSteamPlayer() {
  vcmStopPlayerVoice(*this);
  sp_pAvatar = nullptr;
}

namespace {

// The server interface when this instance hosts the game, else null.
CServerInterface *PlayersGetServer(void) {
  if (!netIsServer()) return nullptr;
  return dynamic_cast<CServerInterface *>(netGetNetworkInterface());
}

// Whether a player is reached through a connection of its own (the host's
// own player is not).
BOOL PlayersIsRemoteIndex(INDEX iPlayer) { return iPlayer >= 0 && iPlayer < NET_SERVER_SLOT; }

}  // namespace

CSteamPlayer *CSteamPlayerTable::FindByPlayer(INDEX iPlayer) const {
  for (INDEX i = 0; i < ppt_cspPlayers.Count(); i++) {
    if (ppt_cspPlayers[i]->sp_iPlayer == iPlayer) return ppt_cspPlayers[i];
  }
  return nullptr;
}

CSteamPlayer *CSteamPlayerTable::FindByUser(UQUAD uqUser) const {
  for (INDEX i = 0; i < ppt_cspPlayers.Count(); i++) {
    if (ppt_cspPlayers[i]->sp_uqUser == uqUser) return ppt_cspPlayers[i];
  }
  return nullptr;
}

CSteamPlayer *CSteamPlayerTable::FindLocal(void) const {
  for (INDEX i = 0; i < ppt_cspPlayers.Count(); i++) {
    if (ppt_cspPlayers[i]->sp_bLocal) return ppt_cspPlayers[i];
  }
  return nullptr;
}

CSteamPlayer &CSteamPlayerTable::AddOrUpdate(INDEX iPlayer, BOOL bLocal, UQUAD uqUser) {
  // The newcomer learns every other player and its voice state before its
  // own entry is stored.
  CServerInterface *psi = PlayersGetServer();
  if (psi != nullptr && !bLocal && PlayersIsRemoteIndex(iPlayer)) {
    for (INDEX i = 0; i < ppt_cspPlayers.Count(); i++) {
      const CSteamPlayer &sp = *ppt_cspPlayers[i];
      if (sp.sp_iPlayer == iPlayer) continue;
      CNMPlayerAdd nmpa;
      nmpa.Set(sp.sp_iPlayer, sp.sp_uqUser);
      psi->SendTo(nmpa, iPlayer);
      CNMUsingVoice nmuv;
      nmuv.Set(sp.sp_iPlayer, sp.sp_uqUser, sp.sp_bUsingVoice);
      psi->SendTo(nmuv, iPlayer);
    }
  }
  CSteamPlayer *psp = FindByUser(uqUser);
  if (psp == nullptr) {
    psp = memNewObject<CSteamPlayer>();
    psp->sp_uqUser = uqUser;
    ppt_cspPlayers.Add(psp);
  }
  // A player index names one player: an entry another identifier left
  // behind in it is stale.
  for (INDEX i = ppt_cspPlayers.Count() - 1; iPlayer >= 0 && i >= 0; i--) {
    CSteamPlayer *pspOther = ppt_cspPlayers[i];
    if (pspOther == psp || pspOther->sp_iPlayer != iPlayer) continue;
    ppt_cspPlayers.RemoveKeepOrder(pspOther);
    memDeleteObject(pspOther);
  }
  psp->sp_iPlayer = iPlayer;
  psp->sp_bLocal = bLocal;
  return *psp;
}

BOOL CSteamPlayerTable::Remove(INDEX iPlayer) {
  CSteamPlayer *psp = FindByPlayer(iPlayer);
  if (psp == nullptr) return FALSE;
  if (CServerInterface *psi = PlayersGetServer()) {
    CNMPlayerRemove nmpr;
    nmpr.Set(iPlayer, psp->sp_uqUser);
    for (INDEX i = 0; i < ppt_cspPlayers.Count(); i++) {
      const CSteamPlayer &sp = *ppt_cspPlayers[i];
      if (&sp == psp || sp.sp_bLocal || !PlayersIsRemoteIndex(sp.sp_iPlayer)) continue;
      psi->SendTo(nmpr, sp.sp_iPlayer);
    }
  }
  // The list keeps its order: the player list shows the players by it.
  ppt_cspPlayers.RemoveKeepOrder(psp);
  memDeleteObject(psp);
  return TRUE;
}

void CSteamPlayerTable::Clear(void) { ppt_cspPlayers.DeleteAll(); }
