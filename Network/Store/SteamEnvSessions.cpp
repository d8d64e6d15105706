#include "Network/Store/SteamGameEnvInterface.h"

void CSteamGameEnvInterface::OnServerStarted(void) {}
void CSteamGameEnvInterface::OnClientStarted(const char *strServerAddress) { (void)strServerAddress; }
void CSteamGameEnvInterface::OnSessionEnded(void) {}
void CSteamGameEnvInterface::SetInPlatformSession(BOOL bInSession) { sgei_bInPlatformSession = bInSession; }
BOOL CSteamGameEnvInterface::IsInPlatformSession(void) { return sgei_bInPlatformSession; }
void CSteamGameEnvInterface::LeaveLobby(void) {}
void CSteamGameEnvInterface::SetSlotCounts(INDEX ctMaxPublic, INDEX ctFullPublic, INDEX ctMaxPrivate,
                                           INDEX ctFullPrivate) {
  CGameEnvInterface::SetSlotCounts(ctMaxPublic, ctFullPublic, ctMaxPrivate, ctFullPrivate);
}
BOOL CSteamGameEnvInterface::SetSessionProperty(const char *strName, const char *strValue) {
  return CGameEnvInterface::SetSessionProperty(strName, strValue);
}
void CSteamGameEnvInterface::OnPlayerJoined(INDEX iPlayer) { (void)iPlayer; }
void CSteamGameEnvInterface::OnPlayerLeft(INDEX iPlayer) { (void)iPlayer; }
void CSteamGameEnvInterface::GetPlayerName(CString &strName, INDEX iPlayer) {
  CGameEnvInterface::GetPlayerName(strName, iPlayer);
}
CSmartObject *CSteamGameEnvInterface::GetPlayerAvatar(INDEX iPlayer) { (void)iPlayer; return nullptr; }
void CSteamGameEnvInterface::GetPlayerIDText(CString &strText, INDEX iPlayer) {
  CGameEnvInterface::GetPlayerIDText(strText, iPlayer);
}
BOOL CSteamGameEnvInterface::TakePendingInvitation(CString &strConnect) { (void)strConnect; return FALSE; }
BOOL CSteamGameEnvInterface::HandleNetworkMessage(CNetworkMessage *pnm) { (void)pnm; return FALSE; }
void CSteamGameEnvInterface::SetPendingInvitation(UQUAD uqLobby) { (void)uqLobby; }
