// The store environment's achievements and leaderboards: the configuration
// file, awards and the leaderboard operations, over the two service
// objects that Initialize makes.

#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamConfiguration.h"
#include "Network/Store/SteamLeaderboards.h"
#include "Network/Store/SteamStatsAndAchievements.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/WholeReads.h"

// Loads the configuration text whole, then hands it to the parser together with both service
// objects, so Initialize must have made them first. Folder and file name are joined with nothing
// put between them.
void CSteamGameEnvInterface::LoadConfiguration(const char *strFolder) {
  const CString strFile = CString(strNonNull(strFolder)) + STEAM_CONFIG_FILE;
  CExceptionContext ec;
  CString strText;
  strText.LoadFromFile_t(ec, strFile, "r", FRK_TEXT);
  // A file that fails to load does not reach the parser: the error is logged, and whatever is
  // already configured stays as it was.
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return;
  }
  // One test covers both because Initialize makes the two objects together and DeleteServices
  // removes them together.
  if (CODEGUARD_CHECK(sgei_pssaStats == nullptr && sgei_pslLeaderboards == nullptr)) return;
  steamParseConfiguration(strText, strFile, sgei_pssaStats, sgei_pslLeaderboards);
}

void CSteamGameEnvInterface::AwardAchievement(INDEX iUser, const char *strName) {
  (void)iUser;
  if (CODEGUARD_CHECK(sgei_pssaStats == nullptr)) return;
  sgei_pssaStats->AwardAchievement(strName);
}

// One entry per registered achievement once the states arrived: its name
// and "1" when achieved, else "0".
void CSteamGameEnvInterface::GetAchievementStates(CStringMap &smStates) {
  if (CODEGUARD_CHECK(sgei_pssaStats == nullptr)) return;
  CStaticStackArray<SSteamAchievement> asa;
  sgei_pssaStats->GetAchievements(asa);
  // The map is not cleared first, so entries that the caller already holds under other names stay
  // beside the new ones.
  for (INDEX i = 0; i < asa.Count(); i++) smStates.SetValue(asa[i].sa_strName, asa[i].sa_bAchieved ? "1" : "0");
}

INDEX CSteamGameEnvInterface::GetAchievements(INDEX iUser, CStaticStackArray<SGameEnvAchievement> &agea) {
  // One user.
  (void)iUser;
  // Cleared ahead of the check, so that without a stats object the caller gets an empty list with
  // the 0, not the entries of an earlier call.
  agea.Clear();
  if (CODEGUARD_CHECK(sgei_pssaStats == nullptr)) return 0;
  CStaticStackArray<SSteamAchievement> asa;
  sgei_pssaStats->GetAchievements(asa);
  for (INDEX i = 0; i < asa.Count(); i++) {
    // Copied field by field, which keeps the store's own achievement type out of the callers'
    // sight.
    SGameEnvAchievement &gea = agea.Push();
    gea.gea_strName = asa[i].sa_strName;
    gea.gea_bAchieved = asa[i].sa_bAchieved;
    gea.gea_psoIcon = asa[i].sa_psoIcon;
    gea.gea_strTitle = asa[i].sa_strDisplayName;
    gea.gea_strDescription = asa[i].sa_strDescription;
  }
  return agea.Count();
}

void CSteamGameEnvInterface::GetLeaderboardNames(CStaticStackArray<CString> &astrNames) {
  astrNames.Clear();
  if (CODEGUARD_CHECK(sgei_pslLeaderboards == nullptr)) return;
  sgei_pslLeaderboards->GetNames(astrNames);
}

INDEX CSteamGameEnvInterface::LeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord,
                                               INDEX iPriority) {
  // One user, and the store keeps each user's best score whatever the
  // priority.
  (void)iUser;
  (void)iPriority;
  // Without the leaderboards object the write is refused through the return value; nothing is kept
  // to be sent later.
  if (CODEGUARD_CHECK(sgei_pslLeaderboards == nullptr)) return SLW_UNKNOWN_BOARD;
  return sgei_pslLeaderboards->Write(strBoard, smRecord);
}

INDEX CSteamGameEnvInterface::LeaderboardGetWriteStatus(INDEX iWrite) {
  if (CODEGUARD_CHECK(sgei_pslLeaderboards == nullptr)) return SLW_UNKNOWN;
  return sgei_pslLeaderboards->GetWriteStatus(iWrite);
}

void CSteamGameEnvInterface::LeaderboardRequest(const char *strBoard, BOOL bFriends, BOOL bAroundUser) {
  // Returns nothing even when it is dropped here, so a caller learns the outcome only from the
  // query calls below.
  if (CODEGUARD_CHECK(sgei_pslLeaderboards == nullptr)) return;
  sgei_pslLeaderboards->Request(strBoard, bFriends, bAroundUser);
}

INDEX CSteamGameEnvInterface::LeaderboardGetOwnRow(void) {
  if (CODEGUARD_CHECK(sgei_pslLeaderboards == nullptr)) return -1;
  return sgei_pslLeaderboards->GetOwnRow();
}

INDEX CSteamGameEnvInterface::LeaderboardGetRowCount(void) {
  // 0 would read as a board without rows; -1 tells the missing object apart, and a loop from 0 up
  // to the count still runs zero times.
  if (CODEGUARD_CHECK(sgei_pslLeaderboards == nullptr)) return -1;
  return sgei_pslLeaderboards->GetRowCount();
}

const CStringMap *CSteamGameEnvInterface::LeaderboardGetRow(INDEX iRow) {
  if (CODEGUARD_CHECK(sgei_pslLeaderboards == nullptr)) return nullptr;
  return sgei_pslLeaderboards->GetRow(iRow);
}

BOOL CSteamGameEnvInterface::LeaderboardIsBusy(void) {
  // FALSE lets a caller that waits for the end of a request go on instead of waiting for an object
  // that does not exist.
  if (CODEGUARD_CHECK(sgei_pslLeaderboards == nullptr)) return FALSE;
  return sgei_pslLeaderboards->IsBusy();
}

BOOL CSteamGameEnvInterface::LeaderboardHasFailed(void) {
  // A missing object counts as neither busy nor failed; only the row count of -1 gives it away.
  if (CODEGUARD_CHECK(sgei_pslLeaderboards == nullptr)) return FALSE;
  return sgei_pslLeaderboards->HasFailed();
}

void CSteamGameEnvInterface::LeaderboardCancel(void) {
  if (CODEGUARD_CHECK(sgei_pslLeaderboards == nullptr)) return;
  sgei_pslLeaderboards->Cancel();
}
