#include "Network/Store/SteamGameEnvInterface.h"

BOOL genv_bLoopbackStore = FALSE;

CSteamGameEnvInterface::CSteamGameEnvInterface() {}
CSteamGameEnvInterface::~CSteamGameEnvInterface() { DeleteServices(); }
void CSteamGameEnvInterface::DeleteServices(void) {}
BOOL CSteamGameEnvInterface::Initialize(const char *strSettings) { return CGameEnvInterface::Initialize(strSettings); }
void CSteamGameEnvInterface::Shutdown(void) { DeleteServices(); }
void CSteamGameEnvInterface::Update(void) { CGameEnvInterface::Update(); }
void CSteamGameEnvInterface::GetUserDataFolder(CString &strFolder, BOOL &bPlatformFolder) {
  CGameEnvInterface::GetUserDataFolder(strFolder, bPlatformFolder);
}
BOOL CSteamGameEnvInterface::IsUserOnline(INDEX iUser) { return CGameEnvInterface::IsUserOnline(iUser); }
BOOL CSteamGameEnvInterface::IsSignedIn(void) { return CGameEnvInterface::IsSignedIn(); }
BOOL CSteamGameEnvInterface::CanPlayOnline(INDEX iUser, ULONG ulFlags) { (void)iUser; (void)ulFlags; return TRUE; }
void CSteamGameEnvInterface::GetUserIDText(CString &strText, INDEX iUser) {
  CGameEnvInterface::GetUserIDText(strText, iUser);
}
void CSteamGameEnvInterface::GetPlatformText(CString &strText, const char *strKey) {
  CGameEnvInterface::GetPlatformText(strText, strKey);
}
void CSteamGameEnvInterface::ShowPlayerCard(const char *strIDText) { (void)strIDText; }
void CSteamGameEnvInterface::ShowAchievements(void) {}
void CSteamGameEnvInterface::ShowFriends(void) {}
void CSteamGameEnvInterface::GetLanguage(CString &strCode) { CGameEnvInterface::GetLanguage(strCode); }

CSteamGameEnvInterface *genvGetStore(void) { return dynamic_cast<CSteamGameEnvInterface *>(genvGetCurrent()); }
