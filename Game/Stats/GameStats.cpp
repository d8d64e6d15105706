/*
 * Holds a running record for the level in play and an array of finished levels, and computes
 * scores and sums from them. A level closes in two steps: FinishCurrentLevel names the running
 * record, computes its total and freezes the statistics, then StoreLevelStats puts a copy into the
 * array, resets the running record and lifts the freeze. PutFinishedLevel keeps one record per
 * level name with the newest last, which GetLastLevelStats depends on.
 */
#include "Game/Stats/GameStats.h"
#include "Game/Stats/DurationText.h"
#include "Game/Loading/LevelListLookups.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>

FLOAT CLevelStats::GetTimeBonus(void) const {
  const SLONG slPar = ParseTimeText(lvlGetEstimatedTime(ls_strLevelFN));
  const SLONG slPlayed = ls_slPlayingTime.Get();
  // No bonus without a positive estimate or when the level took as long or longer. With an
  // estimate of 425 seconds, 400 played and a level multiplier of 2, the bonus is 25 times 20, or
  // 500.
  if (slPar <= 0 || slPar <= slPlayed) return 0.0f;
  return (FLOAT)(((DOUBLE)slPar - (DOUBLE)slPlayed) * (DOUBLE)GetTimeBonusPerSecond());
}

INDEX CLevelStats::GetTimeBonusPerSecond(void) const { return lvlGetTimeBonusMultiplier(ls_strLevelFN) * 10; }

SLONG CLevelStats::ComputeTotalScore(SLONG slScore, FLOAT fTimeBonus, SLONG slMultiplier) {
  // Holds a value in the 32-bit range before the cast, which is undefined outside it. NaN fails
  // the first comparison and becomes 0.
  const auto Held = [](DOUBLE d) -> SLONG {
    if (!(d > -2147483648.0)) return d != d ? 0 : (SLONG)-2147483647 - 1;
    if (d >= 2147483647.0) return 2147483647;
    return (SLONG)d;
  };
  // Truncated before the multiplier: 100 and 0.7 times 3 make 300.
  const SLONG slTotal = Held(std::trunc((DOUBLE)slScore + (DOUBLE)fTimeBonus));
  // The product is held once more: 2000000000 times 2 gives 2147483647.
  return Held((DOUBLE)slTotal * (DOUBLE)slMultiplier);
}

CLevelStats *CGameStats::GetLastLevelStats(void) {
  const INDEX ct = gs_alsLevelStats.Count();
  return ct > 0 ? &gs_alsLevelStats[ct - 1] : nullptr;
}

INDEX CGameStats::FindLevelStats(const char *strLevelFN) const {
  for (INDEX i = 0; i < gs_alsLevelStats.Count(); i++) {
    if (strCompareNoCase(gs_alsLevelStats[i].ls_strLevelFN, strNonNull(strLevelFN)) == 0) return i;
  }
  return -1;
}

void CGameStats::Clear(void) { *this = CGameStats(); }

// Adds to whatever lsSum already contains, so the caller clears it first, as prjSumGameStatistics
// does. The total score is also summed separately in 64 bits and returned.
SQUAD CGameStats::SumLevelStats(CLevelStats &lsSum, BOOL bIncludeCurrent) const {
  SQUAD sqTotal = 0;
  const auto Add = [&](const CLevelStats &ls) {
    sqTotal += ls.ls_ulTotalScore.Get();
    lsSum.ls_ulTotalScore.Add(ls.ls_ulTotalScore.Get());
    lsSum.ls_slPlayingTime.Add(ls.ls_slPlayingTime.Get());
    lsSum.ls_ctKills.Add(ls.ls_ctKills.Get());
    lsSum.ls_ctKillsTotal.Add(ls.ls_ctKillsTotal.Get());
    lsSum.ls_ctSecrets.Add(ls.ls_ctSecrets.Get());
    lsSum.ls_ctSecretsTotal.Add(ls.ls_ctSecretsTotal.Get());
    // A flag set in one level is set in the sum.
    lsSum.ls_ulLevelStatsFlags |= ls.ls_ulLevelStatsFlags;
  };
  for (INDEX i = 0; i < gs_alsLevelStats.Count(); i++) Add(gs_alsLevelStats[i]);
  if (bIncludeCurrent) Add(gs_lsCurrent);
  return sqTotal;
}

SQUAD prjSumGameStatistics(const CGameStats *pgs, CLevelStats &lsTotals, BOOL bIncludeCurrent) {
  lsTotals = CLevelStats();
  if (CODEGUARD_CHECK(pgs == nullptr)) return 0;
  return pgs->SumLevelStats(lsTotals, bIncludeCurrent);
}

void CGameStats::PutFinishedLevel(const CLevelStats &ls) {
  // A copy first: the record may be one of the array's own.
  const CLevelStats lsNew(ls);
  const INDEX iOld = FindLevelStats(lsNew.ls_strLevelFN);
  // A level played again moves to the end: A, B and then a new A leaves B, A.
  if (iOld >= 0) gs_alsLevelStats.RemoveAtKeepOrder(iOld);
  gs_alsLevelStats.Push(lsNew);
}

void CGameStats::FinishCurrentLevel(const CString &strLevelFN) {
  if (CODEGUARD_CHECK(strLevelFN.IsEmpty())) return;
  CLevelStats &ls = gs_lsCurrent;
  // The name must be set before the total is computed, because GetTimeBonus looks up the level's
  // estimated time and multiplier by it.
  ls.ls_strLevelFN = strLevelFN;
  ls.ls_ulLevelStatsFlags |= LSF_FINISHED;
  ls.ls_ulTotalScore.Set(
    CLevelStats::ComputeTotalScore(ls.ls_slScore.Get(), ls.GetTimeBonus(), ls.ls_ulScoreMultiplier.Get()));
  gs_bFrozenStatistic.Set(1);
}

void CGameStats::StoreLevelStats(const CString &strLevelFN) {
  if (CODEGUARD_CHECK(strLevelFN.IsEmpty())) return;
  // The copy carries over the total and the LSF_FINISHED flag that FinishCurrentLevel set; only
  // the name is written again.
  CLevelStats ls(gs_lsCurrent);
  ls.ls_strLevelFN = strLevelFN;
  PutFinishedLevel(ls);
  gs_lsCurrent = CLevelStats();
  // Lets AddScore count again for the next level.
  gs_bFrozenStatistic.Set(0);
}

INDEX CGameStats::CountFoundSecrets(void) const {
  INDEX ct = gs_lsCurrent.ls_ctSecrets.Get();
  for (INDEX i = 0; i < gs_alsLevelStats.Count(); i++) ct += gs_alsLevelStats[i].ls_ctSecrets.Get();
  return ct;
}

CString CGameStats::GetDescription(void) const {
  const CLevelStats &ls = gs_lsCurrent;
  const auto YesNo = [](const CSyncedSLONG &sl) { return sl.Get() != 0 ? "TRUE\n" : "FALSE\n"; };
  CString str = CString::PrintF("Secrets: %1/%2\n", ls.ls_ctSecrets.Get(), ls.ls_ctSecretsTotal.Get());
  str += CString::PrintF("Kills: %1/%2\n", ls.ls_ctKills.Get(), ls.ls_ctKillsTotal.Get());
  str += CString::PrintF("Score: %1\n", ls.ls_slScore.Get());
  str += CString::PrintF("(net) Playing time: %1 sec\n", ls.ls_slPlayingTime.Get());
  str += CString("Cheating: ") + YesNo(gs_bCheating);
  str += CString("Frozen stats: ") + YesNo(gs_bFrozenStatistic);
  return str;
}
