#pragma once
// Lava elementals in the legged walking world: the capsule walker's model
// with the mechanisms "Puddle" and "Projectile", a skeleton whose bone
// "Spawnee1" stands 1 m up as it is and "Spawnee2" 1.5 m up turned a
// quarter about x (its -z axis points up), and "Born" of half a second.
// Parameters of 100 health and 10 wound damage go through a file named
// after the character, which the elemental is told apart by. The thrown
// projectiles are read from the world; nothing steps them away unless the
// test ticks.

#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/PuppetKinds/FirstEpisode/LavaElemental/VQ1LavaElementalPuppetEntity.h"
#include "Game/Projectiles/FirstEpisode/VQ1LavaElementalProjectile.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <string>
#include <vector>

// A throw as the world holds it.
struct SLavaThrow {
  std::string lt_strBone;  // the bone it left from, by position; "" for none of them
  CVQ1LavaElementalProjectileEntity *lt_pen;
};

class LavaElementalWorldFixture : public LeggedWalkWorldFixture {
protected:
  SRandomState lew_rsSaved{};
  std::vector<std::string> lew_astrFiles;
  // Whether the model's "Spawnee1" rests at a position that is no number.
  BOOL lew_bBrokenBone = FALSE;

  void SetUp(void) override;
  void TearDown(void) override;

  // Placed properties of the character in the state, 100 health and 10
  // wound damage through "Temp/LavaElemental/<character>.ep".
  CVQ1LavaElementalPuppetProperties *NewElementalProperties(const char *strCharacter, LavaElementalState les);
  // An elemental of the properties, created and booted.
  CVQ1LavaElementalPuppetEntity *NewElemental(CVQ1LavaElementalPuppetProperties *ppr);
  // A blow of the amount from the front.
  static void Hit(CPuppetEntity *pen, SLONG slAmount);
  // The projectiles in the world, oldest first, with the bone each left from.
  std::vector<SLavaThrow> Throws(CVQ1LavaElementalPuppetEntity *pen);
  // The world's seconds now.
  DOUBLE Now(void) const;
};
