#pragma once
// The statistics of a running game: one record for the level being played
// and the records of the finished levels. Counters are guarded integers so
// that editing memory marks the game as tampered.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Game/Rules/ProjectParams.h"

// LevelStatsFlags (ls_ulLevelStatsFlags).
#define LSF_FIREDBULLET 0x01UL
#define LSF_LOADED      0x02UL  // entered from a saved game
#define LSF_FINISHED    0x04UL

class CLevelStats {
public:
  CSyncedSLONG ls_slScore;
  CSyncedSLONG ls_slPlayingTime;  // whole seconds
  CSyncedSLONG ls_ctKills;
  CSyncedSLONG ls_ctKillsTotal;
  CSyncedSLONG ls_ctSecrets;
  CSyncedSLONG ls_ctSecretsTotal;
  CString ls_strLevelFN;
  EGameDifficulty ls_gdDifficulty = GD_NONE;
  CSyncedSLONG ls_ulScoreMultiplier;
  // Score plus time bonus, times the multiplier; set when the level ends.
  CSyncedSLONG ls_ulTotalScore;
  ULONG ls_ulLevelStatsFlags = 0;  // LevelStatsFlags

  // What finishing under the level's par time earns: ten points per second
  // saved, times the level's score factor; 0 for a level without a par
  // time or finished at or after it.
  FLOAT GetTimeBonus(void) const;
  // The level's score factor times ten: the points one saved second earns.
  INDEX GetTimeBonusPerSecond(void) const;
  // The score plus the bonus, truncated, times the multiplier; held to the
  // 32 bits every copy of the statistics keeps.
  static SLONG ComputeTotalScore(SLONG slScore, FLOAT fTimeBonus, SLONG slMultiplier);
};

class CGameStats {
public:
  CSyncedSLONG gs_bCheating;
  CSyncedSLONG gs_bTampered;
  // Playing time and score stop counting while set.
  CSyncedSLONG gs_bFrozenStatistic;
  CLevelStats gs_lsCurrent;
  CSyncedSLONG gs_iRespawnCredits{-1};
  CStaticStackArray<CLevelStats> gs_alsLevelStats;  // finished levels, newest last

  CGameStats() { gs_alsLevelStats.SetAllocationStep(16); }

  // The newest finished level's record; null when none is finished.
  CLevelStats *GetLastLevelStats(void);
  // The index of the finished record of a level file (ASCII case ignored);
  // -1 when none.
  INDEX FindLevelStats(const char *strLevelFN) const;
  // Back to a new game's statistics.
  void Clear(void);
  // Adds the counters of every finished record (and of the current one when
  // asked) into lsSum and ors their flags in; the total scores summed as a
  // 64-bit number.
  SQUAD SumLevelStats(CLevelStats &lsSum, BOOL bIncludeCurrent) const;
  // The level of the file ends: the current record takes the name, the
  // finished flag and its total score; counting stops. An empty name trips
  // the code guard.
  void FinishCurrentLevel(const CString &strLevelFN);
  // The current record goes to the end of the finished ones, in place of an
  // earlier record of the file; a new current record starts and counting
  // resumes. An empty name trips the code guard.
  void StoreLevelStats(const CString &strLevelFN);
  // Puts a record received for a finished level: replaces the record of its
  // file, so that the newest one is last and each level has one.
  void PutFinishedLevel(const CLevelStats &ls);
  // The secrets found in the current level and in every finished one.
  INDEX CountFoundSecrets(void) const;
  // The current level's counters and the two flags, one per line.
  CString GetDescription(void) const;
};

// The totals of a game for the statistics pages: SumLevelStats of the
// record into lsTotals (which starts afresh). Without a record the code
// guard trips and the totals are empty.
SQUAD prjSumGameStatistics(const CGameStats *pgs, CLevelStats &lsTotals, BOOL bIncludeCurrent);
