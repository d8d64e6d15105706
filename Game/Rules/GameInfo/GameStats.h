#pragma once
// The statistics of a running game: one record for the level being played
// and the records of the finished levels. Counters are guarded integers so
// that editing memory marks the game as tampered.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Game/Rules/ProjectParams.h"
#include <vector>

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
  CSyncedSLONG ls_ulTotalScore;
  ULONG ls_ulLevelStatsFlags = 0;  // LevelStatsFlags
};

class CGameStats {
public:
  CSyncedSLONG gs_bCheating;
  CSyncedSLONG gs_bTampered;
  // Playing time and score stop counting while set.
  CSyncedSLONG gs_bFrozenStatistic;
  CLevelStats gs_lsCurrent;
  CSyncedSLONG gs_iRespawnCredits{-1};
  std::vector<CLevelStats> gs_alsLevelStats;  // finished levels, newest last
};
