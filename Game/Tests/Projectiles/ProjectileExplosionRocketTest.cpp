// A rocket's whole way in a test world: fired by a test player at a box
// ahead, it hits it, its blast reaches a box beside the impact but not one
// farther away, and it is gone two seconds after the impact.
#include "Game/Tests/Projectiles/ProjectileHitWorld.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include <gtest/gtest.h>

namespace {

class RocketScenario : public ProjectileHitWorld {};

TEST_F(RocketScenario, ARocketHitsTheBoxAheadBlastsItsNeighbourAndIsGoneTwoSecondsLater) {
  CPlayerPuppetEntity *penPlayer = NewPlayer(0, Vector3f(0, 0, 0));
  // (The player's pick of a medium health item comes here.)

  // Boxes of 0.5 m at the rocket's height: one 10 m ahead, one 1.5 m to the
  // side of the impact on its front face, one 8 m from it.
  const FLOAT fY = 1.5f;
  CPjtBox *penAhead = NewBox(Vector3f(0, fY, -10.0f), Vector3f(0.5f, 0.5f, 0.5f));
  const Vector3f vImpact(0, fY, -9.75f);
  CPjtBox *penBeside = NewBox(vImpact + Vector3f(1.5f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
  CPjtBox *penFar = NewBox(vImpact + Vector3f(8.0f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));

  // A test rocket without trail: flies straight, explodes on its first touch.
  Ptr<CBaseProjectileParams> pbp = NewProjectileParams(NewProjectileModel({}));
  pbp->bp_slDirectDamage = pbp->bp_slDirectDamageMax = 100;
  pbp->bp_slAreaDamage = pbp->bp_slAreaDamageMax = 50;
  pbp->bp_fDamageHotspot = pbp->bp_fDamageHotspotMax = 2.0f;
  pbp->bp_fDamageFalloff = pbp->bp_fDamageFalloffMax = 6.0f;
  CBaseProjectileProperties *pbpp = NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, fY, 0)));
  FillDamageInflictor(penPlayer, pbpp->bpp_diInflictor);
  pbpp->bpp_idDamageInflictorWeapon = IDENT("RocketLauncher");
  CBaseProjectileEntity *pen = Launch(pbp.Get(), pbpp);
  const Handle<CEntity> henRocket(pen);

  INDEX ctTicks = 0;
  while (pen->en_pre != nullptr && ctTicks < 40) {
    Ticks(1);
    ctTicks++;
  }
  ASSERT_EQ(pen->en_pre, nullptr) << "no impact within 2 s";
  // 10 m at 30 m/s.
  EXPECT_GE(ctTicks, 6);
  EXPECT_LE(ctTicks, 8);

  EXPECT_EQ(penAhead->Total(DMT_IMPACT), 100);
  EXPECT_EQ(penAhead->Total(DMT_EXPLOSION), 50);
  EXPECT_EQ(penAhead->pb_admg.size(), 2u);
  EXPECT_EQ(penBeside->Total(DMT_EXPLOSION), 50);
  EXPECT_EQ(penBeside->pb_admg.size(), 1u);
  EXPECT_TRUE(penFar->pb_admg.empty());
  for (CPjtBox *penBox : {penAhead, penBeside}) {
    for (const CDamage &dmg : penBox->pb_admg) EXPECT_EQ(dmg.dmg_henInflictor.Get(), penPlayer);
  }

  Ticks(38);
  EXPECT_NE(henRocket.Get(), nullptr) << "gone before 2 s";
  Ticks(3);
  EXPECT_EQ(henRocket.Get(), nullptr) << "still there 2 s after the impact";
}

}  // namespace
