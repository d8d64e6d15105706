#pragma once
// For the tests of the summoner in a world: the cannons' world (game
// information, player slots, a physics domain), the summoner's projectile
// class and parameters file, a box model with the summoner's animations
// ("Appearing" 1 s, "Idle" 1 s, "MagicAttack" 3 s, "Vanishing" 1.5 s,
// "Chanting" 1 s, "Death" 2 s), chains of summoner and enemy markers,
// templates with scores, evil puppets standing in the yard, and what the
// log said.

#include "Game/Tests/PuppetKinds/Vehicles/Cannons/CannonWorld.h"
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerPuppetEntity.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/AI/Navigation/Markers/SummonerMarkerEntity.h"
#include "Game/Projectiles/FirstEpisode/VQ1SummonerProjectile.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <string>
#include <vector>

class SummonerWorldFixture : public CannonWorldFixture {
protected:
  SRandomState sw_rsSaved{};
  std::string sw_strLog;
  std::vector<CEntityProperties *> sw_apep;
  std::vector<CPuppetParams *> sw_appp;

  void SetUp(void) override;
  void TearDown(void) override;

  // Summoner properties at the origin with 1000 health, the yard
  // (-50, -10, -50) to (50, 10, 50) and no chains or templates.
  CVQ1SummonerPuppetProperties *NewSummonerProperties(void);
  // ct summoner markers 30 apart along +x from x = 30, chained from the
  // first, which is returned; each of the range.
  CVQ1SummonerMarkerProperties *NewTeleportChain(INDEX ct, FLOAT fRange);
  // ct enemy markers of range 2 around (0, 0, -20), chained from the first.
  CVQ1EnemyMarkerProperties *NewSpawnChain(INDEX ct);
  // Template properties of evil puppets with the score.
  CPuppetProperties *NewTemplate(SLONG slScore);
  // One template of each score in the group (0, 1, 2).
  void FillGroup(CVQ1SummonerPuppetProperties *pspp, INDEX iGroup, std::initializer_list<SLONG> aslScores);
  // Three templates in each group, three teleport and three spawn markers.
  CVQ1SummonerPuppetProperties *NewStartableProperties(void);
  // Made from the properties (markers first) and booted.
  CVQ1SummonerPuppetEntity *NewSummoner(CVQ1SummonerPuppetProperties *pspp);
  // A living evil box puppet with the score standing there.
  CPuppetEntity *NewEnemy(const Vector3f &vPosition, SLONG slScore);
  // The summoner's projectiles in the world, oldest first.
  std::vector<CVQ1SummonerProjectileEntity *> Projectiles(void);
  // Ticks of the world until the seconds have passed.
  void RunFor(DOUBLE dSeconds);
  BOOL IsShown(CVQ1SummonerPuppetEntity *pen) const;
  DOUBLE Seconds(void) const;

  static void Hear(void *pv, ULONG ulLevel, const char *pch, INDEX ct);
};
