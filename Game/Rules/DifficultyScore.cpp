/*
 * Rates a set of difficulty options as one number: a base for the difficulty, then points added or
 * taken for the options. Respawn credits and the two enemy strengths get their points from tables,
 * the switches have fixed ones. The order of the sums does not matter.
 */
#include "Game/Rules/ProjectParams.h"

namespace {

INDEX BaseOfDifficulty(EGameDifficulty gd) {
  switch (gd) {
    case GD_CASUAL: return 10;
    case GD_EASY: return 20;
    case GD_NORMAL: return 30;
    case GD_HARD: return 40;
    case GD_BROVIK: return 50;
    case GD_FRANTIC: return 60;
    default: return 1;
  }
}

// Fewer lives left to respawn with count more; infinite ones (below 0)
// nothing.
INDEX PointsOfRespawnCredits(INDEX iCredits) {
  if (iCredits < 0) return 0;
  if (iCredits == 0) return 9;
  if (iCredits == 1) return 8;
  static const struct {
    INDEX iUpTo, iPoints;
  } _aRanges[] = {{3, 7}, {5, 6}, {10, 5}, {30, 4}, {50, 3}, {100, 2}, {200, 1}};
  // Bounds must ascend, as the first one not below the credits wins: 4 passes 3, stops at 5 and
  // gives 6. Above 200 nothing is added.
  for (const auto &r : _aRanges) {
    if (iCredits <= r.iUpTo) return r.iPoints;
  }
  return 0;
}

struct SThreshold {
  INDEX th_iFrom, th_iPoints;
};

// The points of the first threshold (highest first) the value reaches.
template<size_t N> INDEX PointsFrom(const SThreshold (&ath)[N], INDEX iValue) {
  // Thresholds must descend: an extra strength of 160 misses 400, 300 and 200, reaches 150 and
  // gives 5. A value below the last threshold gives 0.
  for (const SThreshold &th : ath) {
    if (iValue >= th.th_iFrom) return th.th_iPoints;
  }
  return 0;
}

constexpr SThreshold _athExtraStrength[] = {{400, 8}, {300, 7}, {200, 6}, {150, 5},
                                            {100, 4}, {75, 3},  {50, 2},  {25, 1}};
constexpr SThreshold _athStrengthPerPlayer[] = {{200, 7}, {100, 6}, {75, 5}, {50, 4}, {30, 3}, {20, 2}, {10, 1}};

}  // namespace

// Casual without extra enemies, with infinite ammunition and nothing else that scores, gives 10 -
// 1 - 8 = 1.
INDEX CDifficultyOptions::GetScoreMultiplier(void) const {
  INDEX iMultiplier = BaseOfDifficulty(do_gdDifficulty);
  if (!do_bExtraMPEnemies) iMultiplier -= 1;
  if (!do_bWeaponsStay) iMultiplier += 3;
  if (!do_bAmmoStays) iMultiplier += 3;
  if (!do_bHealthStays) iMultiplier += 3;
  if (!do_bArmorStays) iMultiplier += 2;
  if (!do_bPowerupsStay) iMultiplier += 1;
  iMultiplier += PointsOfRespawnCredits(do_iRespawnCredits);
  if (do_bFriendlyFire) iMultiplier += 1;
  iMultiplier += PointsFrom(_athExtraStrength, do_iExtraEnemyStrength);
  iMultiplier += PointsFrom(_athStrengthPerPlayer, do_iExtraEnemyStrengthPerPlayer);
  if (!do_bRespawnInPlace) iMultiplier += 1;
  if (!do_bInvulnerableAfterSpawning) iMultiplier += 1;
  if (!do_bAllowHealthItems) iMultiplier += 5;
  if (!do_bAllowArmorItems) iMultiplier += 5;
  if (!do_bAllowPowerupItems) iMultiplier += 5;
  // The bomb items do not count.
  if (do_bInfiniteAmmo) iMultiplier -= 8;
  return iMultiplier;
}
