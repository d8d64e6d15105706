/*
 * Carries the outcome of a level into the player profile and on to the leaderboards. IsCustomLevel
 * is the gate in front of every change to a single level's record. ProfileStoreLevelStats updates
 * the best result first and then requests both boards, because the totals are not stored but
 * summed anew from the records by CGameStatsTotals.
 */
#include "Game/Stats/ProfileLevelUpdates.h"
#include "Game/Stats/GameStats.h"
#include "Game/Stats/DurationText.h"
#include "Game/Stats/Leaderboards.h"
#include "Game/Loading/LevelListLookups.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileLevelStats.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>

BOOL IsCustomLevel(const char *strLevel) {
  // Held until the return, since pli points into the level list. While the list is not ready every
  // level counts as custom, so nothing is stored for it.
  CLevelListReadLock llrl;
  if (!llrl.IsReady()) return TRUE;
  const SLevelInfo *pli = gdmFindLevelInfo(strLevel);
  return pli == nullptr || pli->li_bCustomLevel;
}

void ProfileUnlockLevel(CPlayerProfile *ppp, const char *strLevel) {
  if (strLevel == nullptr || strLevel[0] == 0) return;
  if (CODEGUARD_CHECK(ppp == nullptr)) return;
  // Comes before the custom check, so the listed levels get their records even when strLevel
  // itself is custom.
  AddMissingProfileLevelStats(*ppp);
  if (IsCustomLevel(strLevel)) return;
  ppp->pp_aplsLevelsStats[GetProfileLevelStats(*ppp, strLevel, TRUE)].pls_ulLevelStatsFlags |= PLSF_UNLOCKED;
}

void ProfileSetLastLevel(CPlayerProfile *ppp, const char *strLevel) {
  if (strLevel == nullptr || strLevel[0] == 0) return;
  if (CODEGUARD_CHECK(ppp == nullptr)) return;
  if (IsCustomLevel(strLevel)) return;
  ppp->pp_iLastLevel = GetProfileLevelStats(*ppp, strLevel, TRUE);
}

void ProfileStoreLevelStats(CPlayerProfile *ppp, const char *strLevel, const CLevelStats *pls, BOOL bCooperative) {
  if (CODEGUARD_CHECK(ppp == nullptr || pls == nullptr)) return;
  AddMissingProfileLevelStats(*ppp);
  if (IsCustomLevel(strLevel)) {
    conInfo("Level statistics not stored because the level is a custom level!\n");
    return;
  }
  CProfileLevelStats &plsProfile = ppp->pp_aplsLevelsStats[GetProfileLevelStats(*ppp, strLevel, FALSE)];
  CGameTypeLevelStats &gtls = bCooperative ? plsProfile.pls_gtlsCoop : plsProfile.pls_gtlsSingle;
  // The result is replaced as a whole and only by a strictly higher total: a stored 5000 stays
  // when a later run also makes 5000, even with more kills.
  if ((SQUAD)pls->ls_ulTotalScore.Get() > gtls.gtls_uqScore.Get()) {
    gtls.gtls_gdDifficulty = pls->ls_gdDifficulty;
    gtls.gtls_ulScoreMultiplier = (ULONG)pls->ls_ulScoreMultiplier.Get();
    gtls.gtls_uqScore.Set(pls->ls_ulTotalScore.Get());
    gtls.gtls_slPlayTime = pls->ls_slPlayingTime.Get();
    gtls.gtls_ulEnemiesKIA = (ULONG)pls->ls_ctKills.Get();
    gtls.gtls_ulEnemiesMAX = (ULONG)pls->ls_ctKillsTotal.Get();
    gtls.gtls_ulSecretsFound = (ULONG)pls->ls_ctSecrets.Get();
    gtls.gtls_ulSecretsMAX = (ULONG)pls->ls_ctSecretsTotal.Get();
  }
  // The mark comes from the profile's difficulty, not the record's, and is set whether or not the
  // score was beaten. The range check keeps other values out of the shift.
  if (ppp->pp_gdDifficulty >= GD_CASUAL && ppp->pp_gdDifficulty <= GD_FRANTIC) {
    plsProfile.pls_ulDifficultyFlags |= 1UL << ppp->pp_gdDifficulty;
  }
  // Both boards are requested after every stored run, and the level's board gets the best result
  // kept in gtls, not necessarily the run just ended.
  WriteLevelLeaderboard(plsProfile.pls_strLevelPath, gtls, bCooperative);
  WriteTotalLeaderboard(ppp, bCooperative);
}

// The par time is added to what *pslParTime holds, so the caller must start it at 0, as
// WriteTotalLeaderboard does.
CGameTypeLevelStats CGameStatsTotals(CPlayerProfile *ppp, BOOL bCooperative, SLONG *pslParTime) {
  CGameTypeLevelStats gtlsSum;
  if (CODEGUARD_CHECK(ppp == nullptr)) return gtlsSum;
  for (INDEX i = 0; i < ppp->pp_aplsLevelsStats.Count(); i++) {
    const CProfileLevelStats &pls = ppp->pp_aplsLevelsStats[i];
    const CGameTypeLevelStats &gtls = bCooperative ? pls.pls_gtlsCoop : pls.pls_gtlsSingle;
    if (gtls.gtls_gdDifficulty == GD_NONE || IsCustomLevel(pls.pls_strLevelPath)) continue;
    gtlsSum.gtls_uqScore.Add(gtls.gtls_uqScore.Get());
    gtlsSum.gtls_ulEnemiesKIA += gtls.gtls_ulEnemiesKIA;
    gtlsSum.gtls_ulEnemiesMAX += gtls.gtls_ulEnemiesMAX;
    gtlsSum.gtls_ulSecretsFound += gtls.gtls_ulSecretsFound;
    gtlsSum.gtls_ulSecretsMAX += gtls.gtls_ulSecretsMAX;
    // Added as unsigned because signed overflow is undefined; a sum past 2^31 - 1 wraps instead.
    gtlsSum.gtls_slPlayTime = (SLONG)((ULONG)gtlsSum.gtls_slPlayTime + (ULONG)gtls.gtls_slPlayTime);
    gtlsSum.gtls_gdDifficulty = std::max(gtlsSum.gtls_gdDifficulty, gtls.gtls_gdDifficulty);
    gtlsSum.gtls_ulScoreMultiplier = std::max(gtlsSum.gtls_ulScoreMultiplier, gtls.gtls_ulScoreMultiplier);
    if (pslParTime != nullptr) {
      *pslParTime = (SLONG)((ULONG)*pslParTime + (ULONG)ParseTimeText(lvlGetEstimatedTime(pls.pls_strLevelPath)));
    }
  }
  return gtlsSum;
}
