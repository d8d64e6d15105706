/*
 * Sizes a summoner's waves from a constant table indexed by row, so the functions keep no state of
 * their own. A hit moves the row, the row and the enemy count size a held-back wave, and health
 * sets the fuss ceiling that the weighed fuss is compared with.
 */
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerSpawnSchemes.h"
#include <algorithm>
#include <cmath>

const SVQ1SpawnScheme vq1_assSummonerSchemes[VQ1SUMMONER_SCHEMES] = {
  {100, {{4, 7}, {0, 0}, {0, 0}}},
  {90, {{3, 5}, {2, 4}, {0, 0}}},
  {70, {{3, 4}, {3, 4}, {0, 0}}},
  {50, {{1, 3}, {3, 5}, {1, 1}}},
  {30, {{1, 2}, {2, 3}, {2, 2}}},
  {15, {{1, 1}, {2, 4}, {2, 3}}},
};

// With a maximum of 1000, a hit from 750 to 450 crosses 70 and 50 percent; the later match wins,
// giving row 3. Healing crosses nothing downward and keeps the row.
INDEX vq1SummonerSchemeAfterHit(INDEX iCurrent, SQUAD sqHealthBefore, SQUAD sqHealthAfter, SQUAD sqMaxHealth) {
  INDEX iScheme = iCurrent;
  for (INDEX i = 0; i < VQ1SUMMONER_SCHEMES; i++) {
    // Compared times 100, so no threshold is rounded.
    const SQUAD sqThreshold100 = sqMaxHealth * vq1_assSummonerSchemes[i].ss_iHealthPercent;
    if (sqHealthBefore * 100 >= sqThreshold100 && sqThreshold100 > sqHealthAfter * 100) iScheme = i;
  }
  return iScheme;
}

FLOAT vq1SummonerMaxFuss(SQUAD sqHealth, SQUAD sqMaxHealth) {
  if (sqMaxHealth <= 0) return 8000.0f;
  return (FLOAT)((1.0 - (DOUBLE)sqHealth / (DOUBLE)sqMaxHealth) * 17000.0 + 8000.0);
}

// One enemy weighs 1.0, ten about 4.15.
FLOAT vq1SummonerCrowdFactor(INDEX ctEnemies) {
  return 0.995f + 0.005f * std::pow((FLOAT)std::max(ctEnemies, 0), 2.8f);
}

INDEX vq1SummonerHeldBackGroup(INDEX iScheme) {
  const SVQ1SpawnScheme &ss = vq1_assSummonerSchemes[std::clamp(iScheme, 0, VQ1SUMMONER_SCHEMES - 1)];
  for (INDEX i = 2; i > 0; i--) {
    if (ss.ss_asrGroups[i].sr_ctMax > 0) return i;
  }
  return 0;
}

// Rows 4 and 5 count as one and two extra enemies: one enemy in row 5 makes 3, so two projectiles.
INDEX vq1SummonerHeldBackCount(INDEX ctEnemies, INDEX iScheme) {
  SQUAD sqCount = ctEnemies;
  if (iScheme > 3) sqCount += iScheme - 3;
  if (sqCount >= 6) return 1;
  // ceil((6 - c) * 0.5), c >= 0
  return (INDEX)((6 - std::max<SQUAD>(sqCount, 0) + 1) / 2);
}
