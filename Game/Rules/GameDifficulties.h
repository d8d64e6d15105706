#pragma once
// What each difficulty does to the game: the multipliers of one difficulty,
// and the five sets the global game parameters keep.

#include "Engine/Base/Types.h"

class CDataType;

// The multipliers a difficulty applies to the game; on its own every factor
// is 1 and health does not recharge.
class CDifficultyParams {
public:
  FLOAT dif_fEnemyHealthMultiplier = 1.0f;
  FLOAT dif_fEnemySpeedMultiplier = 1.0f;
  FLOAT dif_fThinkFrequencyMultiplier = 1.0f;
  FLOAT dif_fPlayerDamageMultiplier = 1.0f;
  BOOL dif_bPlayerHealthRecharging = FALSE;
  FLOAT dif_fInitialDelayMultiplier = 1.0f;
  FLOAT dif_fAutoAimingFactor = 1.0f;
  FLOAT dif_fAmmoQuantityMultiplier = 1.0f;
};

// The five difficulties, from the easiest up; a new record holds the
// game's tuning of each.
class CGameDifficulties {
public:
  CDifficultyParams gd_dpCasual;
  CDifficultyParams gd_dpEasy;
  CDifficultyParams gd_dpNormal;
  CDifficultyParams gd_dpHard;
  CDifficultyParams gd_dpBrovik;

  CGameDifficulties();
};
