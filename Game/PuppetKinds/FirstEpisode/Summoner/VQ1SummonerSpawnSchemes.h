#pragma once
// How many enemies a summoner's wave holds: six rows by health, each with a
// range per group, and the fuss arithmetic that holds waves back.

#include "Engine/Base/Types.h"

#define VQ1SUMMONER_SCHEMES 6

struct SVQ1SpawnRange {
  INDEX sr_ctMin;
  INDEX sr_ctMax;
};

struct SVQ1SpawnScheme {
  INDEX ss_iHealthPercent;  // the row applies once health falls below this share
  SVQ1SpawnRange ss_asrGroups[3];
};

extern const SVQ1SpawnScheme vq1_assSummonerSchemes[VQ1SUMMONER_SCHEMES];

// The row a hit leaves: the last row whose threshold the health crossed
// from at least it to below it, else the current row. In 64 bits, so no
// health or threshold product overflows.
INDEX vq1SummonerSchemeAfterHit(INDEX iCurrent, SQUAD sqHealthBefore, SQUAD sqHealthAfter, SQUAD sqMaxHealth);
// The fuss ceiling at a health: (1 - health / max) * 17000 + 8000; 8000
// without a maximal health.
FLOAT vq1SummonerMaxFuss(SQUAD sqHealth, SQUAD sqMaxHealth);
// What the yard's fuss is weighed by for that many enemies:
// 0.995 + 0.005 * count^2.8.
FLOAT vq1SummonerCrowdFactor(INDEX ctEnemies);
// The group a held-back wave draws from: the highest whose maximum in the
// row is above 0 (group 0 when none).
INDEX vq1SummonerHeldBackGroup(INDEX iScheme);
// How many projectiles a held-back wave throws for the yard's count.
INDEX vq1SummonerHeldBackCount(INDEX ctEnemies, INDEX iScheme);
