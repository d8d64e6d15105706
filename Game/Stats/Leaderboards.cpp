/*
 * Requests leaderboard writes for the profile's results and follows each one through a handle and
 * a written flag stored beside the result. A request stores the handle and clears the flag;
 * ProfileRetryLeaderboardWrites later polls the handle, sets the flag on success and requests
 * again whatever is neither pending nor written. Level boards and total boards share this state
 * logic and differ only in where the handle and flag live.
 */
#include "Game/Stats/Leaderboards.h"
#include "Game/Stats/DurationText.h"
#include "Game/Stats/ProfileLevelUpdates.h"
#include "Game/Loading/LevelListLookups.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileLevelStats.h"
#include "Engine/Base/Text/StringMap.h"
#include "Network/GameEnv/GameEnvInterface.h"

// Entries of one user that a board keeps.
#define LEADERBOARD_MAX_ENTRIES 100

namespace {

// The handle is a pointer to a member, so one piece of code serves both total boards of whichever
// profile is passed.
struct STotalBoard {
  const char *tb_strName;
  ULONG tb_ulWrittenFlag;  // of pp_ulFlags
  INDEX CPlayerProfile::*tb_piHandle;
};
// Indexed by the game type, 0 for single-player and 1 for cooperative, so the order of the rows
// matters.
const STotalBoard _atbTotalBoards[2] = {
  {"SpAll", GTLF_SP_WRITTENTOLEADERBOARDS, &CPlayerProfile::pp_iSpTotalWriteHandle},
  {"CoopAll", GTLF_COOP_WRITTENTOLEADERBOARDS, &CPlayerProfile::pp_iCoopTotalWriteHandle},
};

// The handle of the requested write; none while the environment allows no
// writes (the retry writes the board later).
INDEX RequestWrite(const char *strBoard, const CGameTypeLevelStats &gtls, SLONG slEstimatedSeconds) {
  if (genvGetActiveUserIndex() != 0) return LBW_NONE;
  CStringMap smRecord;
  GetLevelStatsValues(gtls, (FLOAT)slEstimatedSeconds, smRecord);
  return genvLeaderboardWrite(genvGetActiveUserIndex(), strBoard, smRecord, LEADERBOARD_MAX_ENTRIES);
}

// Takes the state of a board's write; FALSE when the board waits to be
// written.
BOOL UpdateWriteState(INDEX &iHandle, ULONG &ulFlags, ULONG ulWrittenFlag) {
  // This state needs no question to the environment: the flag is set from the handle alone.
  if (iHandle == LBW_WRITTEN) {
    ulFlags |= ulWrittenFlag;
    return TRUE;
  }
  // Handles from 0 up stand for a request whose outcome is still to be fetched. A pending one
  // returns TRUE, which keeps the caller from requesting the same board twice.
  if (iHandle >= 0) {
    const INDEX iStatus = genvLeaderboardGetWriteStatus(iHandle);
    if (iStatus == GEV_WRITE_PENDING) return TRUE;
    if (iStatus == GEV_WRITE_SUCCEEDED) ulFlags |= ulWrittenFlag;
    else ulFlags &= ~ulWrittenFlag;
    // The outcome is now in the flag, so the handle is dropped and not polled again.
    iHandle = LBW_NONE;
    // A failed write is issued again in the same step.
  }
  return (ulFlags & ulWrittenFlag) != 0;
}

}  // namespace

CString GetLevelLeaderboardName(const char *strLevel, BOOL bCooperative) {
  const CString strBase = CString(strLevel).GetFileBaseName();
  CString strBoard = bCooperative ? "Coop" : "Sp";
  if (strBase[0] >= '0' && strBase[0] <= '9') strBoard += "_";
  return strBoard + strBase;
}

void WriteLevelLeaderboard(const char *strLevel, CGameTypeLevelStats &gtls, BOOL bCooperative) {
  const SLONG slEstimated = ParseTimeText(lvlGetEstimatedTime(strLevel));
  gtls.gtls_iWriteHandle = RequestWrite(GetLevelLeaderboardName(strLevel, bCooperative), gtls, slEstimated);
  // Cleared even when no write could be requested; with LBW_NONE as handle, that is what makes the
  // retry pick the board up.
  gtls.gtls_ulFlags &= ~GTLF_WRITTENTOLEADERBOARDS;
}

void WriteTotalLeaderboard(CPlayerProfile *ppp, BOOL bCooperative) {
  const STotalBoard &tb = _atbTotalBoards[bCooperative ? 1 : 0];
  SLONG slParTime = 0;
  const CGameTypeLevelStats gtls = CGameStatsTotals(ppp, bCooperative, &slParTime);
  // CGameStatsTotals has already tripped the code guard for a null profile, so this only leaves
  // before the profile is used.
  if (ppp == nullptr) return;
  ppp->pp_ulFlags &= ~tb.tb_ulWrittenFlag;
  ppp->*tb.tb_piHandle = RequestWrite(tb.tb_strName, gtls, slParTime);
}

void ProfileRetryLeaderboardWrites(void) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (genvGetActiveUserIndex() != 0 || ppp == nullptr) return;
  for (BOOL bCooperative : {FALSE, TRUE}) {
    const STotalBoard &tb = _atbTotalBoards[bCooperative ? 1 : 0];
    if (UpdateWriteState(ppp->*tb.tb_piHandle, ppp->pp_ulFlags, tb.tb_ulWrittenFlag)) continue;
    // Nothing to write before a level of the type was played.
    if (CGameStatsTotals(ppp, bCooperative, nullptr).gtls_gdDifficulty != GD_NONE) {
      WriteTotalLeaderboard(ppp, bCooperative);
    }
  }
  for (INDEX i = 0; i < ppp->pp_aplsLevelsStats.Count(); i++) {
    CProfileLevelStats &pls = ppp->pp_aplsLevelsStats[i];
    for (BOOL bCooperative : {FALSE, TRUE}) {
      CGameTypeLevelStats &gtls = bCooperative ? pls.pls_gtlsCoop : pls.pls_gtlsSingle;
      if (UpdateWriteState(gtls.gtls_iWriteHandle, gtls.gtls_ulFlags, GTLF_WRITTENTOLEADERBOARDS)) continue;
      if (gtls.gtls_gdDifficulty != GD_NONE) WriteLevelLeaderboard(pls.pls_strLevelPath, gtls, bCooperative);
    }
  }
}
