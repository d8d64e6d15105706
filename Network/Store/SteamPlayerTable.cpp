#include "Network/Store/SteamPlayerTable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Network/VoiceChat/VoiceChatManager.h"

CSteamPlayer::~CSteamPlayer() {
  vcmStopPlayerVoice(*this);
  sp_pAvatar = nullptr;
}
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
  CSteamPlayer *psp = FindByUser(uqUser);
  if (psp == nullptr) {
    psp = memNewObject<CSteamPlayer>();
    psp->sp_uqUser = uqUser;
    ppt_cspPlayers.Add(psp);
  }
  psp->sp_iPlayer = iPlayer;
  psp->sp_bLocal = bLocal;
  return *psp;
}
BOOL CSteamPlayerTable::Remove(INDEX iPlayer) {
  CSteamPlayer *psp = FindByPlayer(iPlayer);
  if (psp == nullptr) return FALSE;
  ppt_cspPlayers.Remove(psp);
  memDeleteObject(psp);
  return TRUE;
}
void CSteamPlayerTable::Clear(void) {
  ppt_cspPlayers.DeleteAll();
}
