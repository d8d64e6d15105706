#include "Network/Store/SteamGameEnvInterface.h"

void CSteamGameEnvInterface::LoadConfiguration(const char *strFolder) { (void)strFolder; }
void CSteamGameEnvInterface::AwardAchievement(INDEX iUser, const char *strName) {
  CGameEnvInterface::AwardAchievement(iUser, strName);
}
void CSteamGameEnvInterface::GetAchievementStates(CStringMap &smStates) { (void)smStates; }
void CSteamGameEnvInterface::GetLeaderboardNames(CStaticStackArray<CString> &astrNames) { astrNames.Clear(); }
INDEX CSteamGameEnvInterface::LeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord,
                                               INDEX iPriority) {
  return CGameEnvInterface::LeaderboardWrite(iUser, strBoard, smRecord, iPriority);
}
INDEX CSteamGameEnvInterface::LeaderboardGetWriteStatus(INDEX iWrite) {
  return CGameEnvInterface::LeaderboardGetWriteStatus(iWrite);
}
void CSteamGameEnvInterface::LeaderboardRequest(const char *strBoard, BOOL bFriends, BOOL bAroundUser) {
  (void)strBoard;
  (void)bFriends;
  (void)bAroundUser;
}
INDEX CSteamGameEnvInterface::LeaderboardGetOwnRow(void) { return -1; }
INDEX CSteamGameEnvInterface::LeaderboardGetRowCount(void) { return -1; }
const CStringMap *CSteamGameEnvInterface::LeaderboardGetRow(INDEX iRow) { (void)iRow; return nullptr; }
BOOL CSteamGameEnvInterface::LeaderboardIsBusy(void) { return FALSE; }
void CSteamGameEnvInterface::LeaderboardCancel(void) {}
