// Area damage around a source: fall-off by the reached distance, shielding
// by walls, the sampled ends of long hulls, and who is spared.
#include "Game/Tests/Projectiles/ProjectileHitWorld.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Explosions 2 m above the floor, so that no ray grazes it.
const Vector3f RDT_CENTRE(0, 2, 0);

class RangeDamageTest : public ProjectileHitWorld {
protected:
  CPjtBox *rdt_penSource = nullptr;
  CDamageInflictor rdt_di;

  void SetUp(void) override {
    ProjectileHitWorld::SetUp();
    rdt_penSource = NewBox(RDT_CENTRE, Vector3f(0.5f, 0.5f, 0.5f));
  }
  void Blast(SLONG slDamage, FLOAT fHotSpot, FLOAT fFallOff, BOOL bApplyToOwner = FALSE, CEntity *penExcluded = nullptr) {
    InflictRangeDamage(rdt_di, penExcluded, bApplyToOwner, rdt_penSource, slDamage, DMT_EXPLOSION, IDENT("Rocket"),
                       fHotSpot, fFallOff, 10.0f, 0.5f);
  }
};

// Hulls that rays pass ("character") are reached at their samples'
// distances: the centre's lies on the x axis.
TEST_F(RangeDamageTest, AmountFallsLinearlyWithTheReachedDistance) {
  struct SCase {
    FLOAT fDistance;
    SLONG slDamage;
    FLOAT fHotSpot, fFallOff;
    INDEX ctHits;  // 0 or 1
    SLONG slAmount;
  };
  const SCase acases[] = {
    {1.0f, 101, 2.0f, 6.0f, 1, 101},                 // inside the hot spot
    {2.0f, 101, 2.0f, 6.0f, 1, 101},                 // at its radius
    {4.0f, 101, 2.0f, 6.0f, 1, 50},                  // halfway: 50.5, truncated
    {5.5f, 101, 2.0f, 6.0f, 1, 12},
    {6.0f, 101, 2.0f, 6.0f, 0, 0},                   // tested, but a distance equal to the fall-off is not used
    {7.0f, 101, 2.0f, 6.0f, 0, 0},
    {3.0f, 101, 4.0f, 4.0f, 1, 101},                 // equal radii: full damage without dividing
    {3.0f, 101, 5.0f, 4.0f, 1, 0},                   // hot spot beyond the fall-off: 0, still sent
    {5.5f, 0x7FFFFFFF, 2.0f, 6.0f, 1, 0x7FFFFFFF},   // the kill amount is never scaled
    {5.5f, 0, 2.0f, 6.0f, 0, 0},                     // no damage, nothing done
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.fDistance << " damage " << c.slDamage << " radii "
                                    << c.fHotSpot << ".." << c.fFallOff);
    CPjtBox *pen = NewBox(RDT_CENTRE + Vector3f(c.fDistance, 0, 0), Vector3f(0.25f, 0.25f, 0.25f), "character");
    Blast(c.slDamage, c.fHotSpot, c.fFallOff);
    ASSERT_EQ((INDEX)pen->pb_admg.size(), c.ctHits);
    if (c.ctHits == 1) {
      EXPECT_EQ(pen->pb_admg[0].dmg_slAmount, c.slAmount);
      EXPECT_NEAR(pen->pb_admg[0].dmg_vHitPosition.x, c.fDistance, 1e-5f);
    }
    RemoveHulls(pen);
  }
}

TEST_F(RangeDamageTest, EachHitCarriesTheInflictorTypeWeaponAndHull) {
  CPjtBox *penOwner = NewBox(Vector3f(30, 2, 0), Vector3f(0.5f, 0.5f, 0.5f));
  FillDamageInflictor(penOwner, rdt_di);
  rdt_di.di_fDamageMultiplier = 1.5f;
  CPjtBox *pen = NewBox(RDT_CENTRE + Vector3f(0, 0, 3.25f), Vector3f(0.5f, 0.5f, 0.5f));
  Blast(40, 8.0f, 16.0f);
  ASSERT_EQ(pen->pb_admg.size(), 1u);
  const CDamage &dmg = pen->pb_admg[0];
  EXPECT_EQ(dmg.dmg_henInflictor.Get(), penOwner);
  EXPECT_FLOAT_EQ(dmg.dmg_fDamageFactor, 1.5f);
  EXPECT_EQ(dmg.dmg_slAmount, 40);
  EXPECT_EQ(dmg.dmg_eType, DMT_EXPLOSION);
  EXPECT_EQ(dmg.dmg_idWeapon, IDENT("Rocket"));
  EXPECT_FLOAT_EQ(dmg.dmg_fLiftFactor, 1.0f);
  ASSERT_NE(dmg.dmg_hasHitObject.Get(), nullptr);
  EXPECT_EQ(dmg.dmg_hasHitObject.Get()->as_penOwner, pen);
  // The near face, straight ahead.
  EXPECT_NEAR(dmg.dmg_vDirection.z, 1.0f, 1e-5f);
  EXPECT_NEAR(dmg.dmg_vHitPosition.z, 3.0f, 1e-4f);
}

TEST_F(RangeDamageTest, WallsShieldUnlessASampledEndSticksOut) {
  NewWall(RDT_CENTRE + Vector3f(3, 0, 0), Vector3f(0.2f, 4.0f, 4.0f));
  // Small: all three samples lie behind the wall.
  CPjtBox *penHidden = NewBox(RDT_CENTRE + Vector3f(4.25f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
  // Long along z: its centre is hidden, its ends at +-40 % of its length
  // (3.2 m) are seen past the wall's edges.
  CPjtBox *penLong = NewBox(RDT_CENTRE + Vector3f(4.5f, 0, 0), Vector3f(0.5f, 0.5f, 8.0f));
  Blast(101, 2.0f, 10.0f);
  EXPECT_TRUE(penHidden->pb_admg.empty());
  ASSERT_EQ(penLong->pb_admg.size(), 1u);
  // The first end's ray meets the near face at x = 4.25.
  const Vector3f vToEnd = Normalize(Vector3f(4.5f, 0, 3.2f));
  const FLOAT fReached = 4.25f / vToEnd.x;
  const CDamage &dmg = penLong->pb_admg[0];
  EXPECT_EQ(dmg.dmg_slAmount, (SLONG)(101.0f * (10.0f - fReached) / 8.0f));
  EXPECT_NEAR(dmg.dmg_vDirection.x, vToEnd.x, 1e-4f);
  EXPECT_NEAR(dmg.dmg_vDirection.z, vToEnd.z, 1e-4f);
  EXPECT_NEAR(dmg.dmg_vHitPosition.x, 4.25f, 1e-3f);
}

TEST_F(RangeDamageTest, SamplesLieAtFortyPercentAlongTheLongestAxis) {
  struct SCase {
    Vector3f vSize;
    BOOL bReached;
  };
  // The centre is hidden behind the wall, which reaches 2 m to each side.
  const SCase acases[] = {
    {Vector3f(0.5f, 0.5f, 8.0f), TRUE},   // ends at z = +-3.2, past the edges
    {Vector3f(0.5f, 0.5f, 4.5f), FALSE},  // ends at z = +-1.8, still behind
    {Vector3f(0.5f, 8.0f, 0.5f), FALSE},  // tall: its ends are above and below
  };
  NewWall(RDT_CENTRE + Vector3f(3, 0, 0), Vector3f(0.2f, 40.0f, 4.0f));
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "size " << c.vSize.x << " " << c.vSize.y << " " << c.vSize.z);
    CPjtBox *pen = NewBox(RDT_CENTRE + Vector3f(4.5f, 0, 0), c.vSize);
    Blast(100, 2.0f, 10.0f);
    EXPECT_EQ(pen->pb_admg.size(), c.bReached ? 1u : 0u);
    RemoveHulls(pen);
  }
}

TEST_F(RangeDamageTest, SourceExcludedAndTheOwnerAreSpared) {
  struct SCase {
    EGameType gt;
    BOOL bApplyToOwner;
    BOOL bOwnerHit;
  };
  const SCase acases[] = {
    {GT_SINGLEPLAYER, FALSE, FALSE},
    {GT_SINGLEPLAYER, TRUE, TRUE},
    {GT_DEATHMATCH, FALSE, TRUE},
    {GT_COOPERATIVE, FALSE, FALSE},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "game type " << c.gt << " apply to owner " << c.bApplyToOwner);
    SetGameType(c.gt);
    CPjtBox *penOwner = NewBox(RDT_CENTRE + Vector3f(3, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    CPjtBox *penExcluded = NewBox(RDT_CENTRE + Vector3f(-3, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    CPjtBox *penUndamageable = NewBox(RDT_CENTRE + Vector3f(0, 0, 3), Vector3f(0.5f, 0.5f, 0.5f));
    penUndamageable->pb_bDamageable = FALSE;
    CPjtBox *penOther = NewBox(RDT_CENTRE + Vector3f(0, 0, -3), Vector3f(0.5f, 0.5f, 0.5f));
    rdt_di = CDamageInflictor();
    rdt_di.di_henInflictor = penOwner;
    Blast(100, 8.0f, 16.0f, c.bApplyToOwner, penExcluded);
    EXPECT_EQ(penOwner->pb_admg.size(), c.bOwnerHit ? 1u : 0u);
    EXPECT_TRUE(penExcluded->pb_admg.empty());
    EXPECT_TRUE(penUndamageable->pb_admg.empty());
    EXPECT_EQ(penOther->pb_admg.size(), 1u);
    EXPECT_TRUE(rdt_penSource->pb_admg.empty());
    for (CPjtBox *pen : {penOwner, penExcluded, penUndamageable, penOther}) RemoveHulls(pen);
  }
}

TEST_F(RangeDamageTest, SeveralHullsMakeOneHitAtTheNearestAndDeletedEntitiesAreSkipped) {
  // Two hulls of one entity: one hit, at the near hull's distance.
  CPjtBox *pen = NewBox(RDT_CENTRE + Vector3f(5.25f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
  AddHull(pen, RDT_CENTRE + Vector3f(0, 0, 3.25f), Vector3f(0.5f, 0.5f, 0.5f), "prop");
  // Two that delete each other when hit: whichever is hit first, the
  // other is gone before its turn.
  CPjtBox *penA = NewBox(RDT_CENTRE + Vector3f(-4.25f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
  CPjtBox *penB = NewBox(RDT_CENTRE + Vector3f(0, 0, -4.25f), Vector3f(0.5f, 0.5f, 0.5f));
  penA->pb_henDeleteOnHit = penB;
  penB->pb_henDeleteOnHit = penA;
  Handle<CEntity> henA(penA), henB(penB);
  Blast(100, 2.0f, 10.0f);
  ASSERT_EQ(pen->pb_admg.size(), 1u);
  EXPECT_EQ(pen->pb_admg[0].dmg_slAmount, (SLONG)(100.0f * (10.0f - 3.0f) / 8.0f));
  EXPECT_NEAR(pen->pb_admg[0].dmg_vDirection.z, 1.0f, 1e-5f);
  const CPjtBox *penLeft = dynamic_cast<CPjtBox *>(henA.Get() != nullptr ? henA.Get() : henB.Get());
  ASSERT_TRUE((henA.Get() == nullptr) != (henB.Get() == nullptr));
  ASSERT_NE(penLeft, nullptr);
  EXPECT_EQ(penLeft->pb_admg.size(), 1u);
  RemoveHulls(henA.Get() == nullptr ? (CEntity *)penA : (CEntity *)penB);
}

}  // namespace
