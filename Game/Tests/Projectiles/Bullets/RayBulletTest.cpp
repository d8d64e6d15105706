// Ray bullets of a shooter in a world of boxes: the damage they deal, the
// surfaces they pass, the thinning of one volley's effects, the decal
// behind what they hit, their trails, and flying bullets stopped at the
// muzzle.
#include "Game/Tests/Projectiles/Bullets/BulletWorld.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Projectiles/Bullets/BulletEntity.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Projectiles/Bullets/BulletTrailEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class RayBullets : public BulletWorld {
protected:
  // The cast also accepts types derived from the trail entity. Trails come in the order of the
  // world's entity container, which TrailsFollowTheBulletType needs to tell new ones from old.
  std::vector<CBulletTrailEntity *> Trails(void) const {
    std::vector<CBulletTrailEntity *> apen;
    CWorld *pwo = wldGetCurrentWorld();
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      auto *pen = dynamic_cast<CBulletTrailEntity *>(pwo->wo_cenEntities[i]);
      if (pen != nullptr) apen.push_back(pen);
    }
    return apen;
  }
};

// The products with a fraction show truncation: 5 * 2.5 = 12.5 deals 12, and 7 * 0.5 = 3.5 deals
// 3, where rounding would give 4. The box is 0.5 deep about z -5, so each hit lies on its near
// face at -4.75.
TEST_F(RayBullets, DamageIsTheBulletDamageTimesTheMultiplierTruncated) {
  CBtsTarget *pen = NewBox(Vector3f(0, 1, -5), Vector3f(2, 2, 0.5f), "solid");
  bw_pshe->en_idDamageInflictorWeapon = IDENT("Colt");
  // The shooter's up energy multiplier reaches the damage as its lift factor. One half is used
  // because a new record already holds 1.
  bw_pshe->en_fUpEnergyMultiplier = 0.5f;
  const struct {
    SLONG slDamage;
    FLOAT fMultiplier;
    EDamageType dmt;
    SLONG slAmount;
    EDamageType dmtDealt;
  } acases[] = {
    {5, 2.5f, DMT_BULLET, 12, DMT_BULLET},
    {5, 1.0f, DMT_SLUG, 5, DMT_SLUG},
    {7, 0.5f, DMT_BULLET, 3, DMT_BULLET},
    // A type outside the defined ones counts as none.
    {5, 1.0f, (EDamageType)77, 5, DMT_NONE},
    {5, 1.0f, (EDamageType)10, 5, DMT_NONE},
  };
  for (const auto &c : acases) {
    // All cases hit the same box, so its list is emptied to leave just the damage of this shot.
    pen->bt_admg.clear();
    bw_pshe->en_slBulletDamage = c.slDamage;
    bw_pshe->en_dtDamageType = c.dmt;
    EXPECT_FALSE(Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1), c.fMultiplier));
    ASSERT_EQ(pen->bt_admg.size(), 1u) << c.slAmount;
    const CDamage &dmg = pen->bt_admg[0];
    EXPECT_EQ(dmg.dmg_slAmount, c.slAmount);
    EXPECT_EQ(dmg.dmg_eType, c.dmtDealt);
    EXPECT_EQ(dmg.dmg_henInflictor.Get(), bw_penOwner);
    EXPECT_EQ(dmg.dmg_idWeapon, IDENT("Colt"));
    EXPECT_FLOAT_EQ(dmg.dmg_fLiftFactor, 0.5f);
    EXPECT_NEAR(dmg.dmg_vHitPosition.z, -4.75f, 0.01f);
    EXPECT_LT(Length(dmg.dmg_vDirection - Vector3f(0, 0, -1)), 1e-5f);
    EXPECT_NE(dmg.dmg_hasHitObject.Get(), nullptr);
  }
}

// The box deletes the shooter from within OnReceiveDamage, while FireOneBullet is still running on
// it. The static trail is chosen because such a bullet would otherwise leave one, so the missing
// trail proves the early return. bw_pshe dangles after the shot.
TEST_F(RayBullets, ABulletWhoseDamageDeletesTheShooterReportsIt) {
  CBtsTarget *pen = NewBox(Vector3f(0, 1, -5), Vector3f(2, 2, 0.5f), "solid");
  pen->bt_henDeleteOnHit = bw_pshe;
  bw_pshe->en_btBulletType = BT_RAY_STATIC_TRAIL;
  EXPECT_TRUE(Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1)));
  EXPECT_EQ(pen->bt_admg.size(), 1u);
  // The bullet stops at once: no trail.
  EXPECT_TRUE(Trails().empty());
}

TEST_F(RayBullets, TwelveSurfacesThatLetBulletsPassTakeNineAndTheTenthStopsTheBullet) {
  // Either flag in either direction lets bullets pass.
  const CCollisionCategory caBullet("bullet"), caPass("bts_bullet_passing");
  // Only the direction from the surface to the bullet is set; the opposite one stays unset and
  // must not stop the bullet.
  CCollisionCategory::SetRelation(caPass, caBullet, HCF_PASS);
  std::vector<CBtsTarget *> apen;
  for (INDEX i = 0; i < 12; i++) {
    apen.push_back(NewBox(Vector3f(0, 1, -2.0f - (FLOAT)i), Vector3f(2, 2, 0.1f), "bts_bullet_passing"));
  }
  Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1));
  // The nine passed and the one that stops the bullet show the hit.
  EXPECT_EQ(CountDecals("BulletHit"), 10);
  // Passed surfaces take no damage. The box with index 9 is the tenth and is damaged although its
  // category lets bullets pass; the two behind it are never reached.
  for (INDEX i = 0; i < 12; i++) EXPECT_EQ(apen[i]->bt_admg.size(), i == 9 ? 1u : 0u) << i;
}

TEST_F(RayBullets, CategoriesStopABulletUnlessEitherDirectionIgnoresOrPasses) {
  const CCollisionCategory caBullet("bullet");
  // Every case has a category name of its own, because relations are stored per pair of categories
  // and would otherwise carry over into the next case. The last row shows that a notify flag
  // beside the pass flag does not make the surface stop bullets.
  const struct {
    const char *strName;
    ULONG ulToBullet, ulFromBullet;  // 0: left unset
    BOOL bStops;
  } acases[] = {
    {"bts_cat_collide", HCF_COLLIDE, HCF_COLLIDE, TRUE},
    {"bts_cat_notify", HCF_NOTIFY, 0, TRUE},
    {"bts_cat_ignore_to", HCF_IGNORE, 0, FALSE},
    {"bts_cat_pass_to", HCF_PASS, 0, FALSE},
    {"bts_cat_ignore_from", 0, HCF_IGNORE, FALSE},
    {"bts_cat_pass_from", 0, HCF_PASS | HCF_NOTIFY, FALSE},
  };
  for (const auto &c : acases) {
    const CCollisionCategory ca(c.strName);
    if (c.ulToBullet != 0 || c.bStops) CCollisionCategory::SetRelation(ca, caBullet, c.ulToBullet);
    if (c.ulFromBullet != 0) CCollisionCategory::SetRelation(caBullet, ca, c.ulFromBullet);
    // The question is asked with the arguments in both orders, since the answer must not depend on
    // which category comes first, even where only one direction has a relation.
    EXPECT_EQ(CollisionCategoriesStopBullet(ca, caBullet), c.bStops) << c.strName;
    EXPECT_EQ(CollisionCategoriesStopBullet(caBullet, ca), c.bStops) << c.strName;
  }
  // The game's own thin surfaces let bullets through.
  EXPECT_FALSE(CollisionCategoriesStopBullet(CCollisionCategory("shoot_trough_solid"), caBullet));
  EXPECT_TRUE(CollisionCategoriesStopBullet(CCollisionCategory("solid"), caBullet));
}

// Each pellet is a separate Fire call with no reset between them, so all eight belong to one
// volley. A hit makes an effect when the count before it is a multiple of 3. Silent hits are
// counted too, which is why the count ends at 8 and not at 3.
TEST_F(RayBullets, EightPelletsOnASurfaceMakeEffectsForTheCountsZeroThreeAndSix) {
  bw_pjm->sm_iEveryNthBulletCreatesEffect = 3;
  NewBox(Vector3f(0, 1, -5), Vector3f(4, 4, 0.5f), "solid");
  std::vector<INDEX> aiMade;
  for (INDEX i = 0; i < 8; i++) {
    const INDEX ctBefore = CountDecals("BulletHit");
    // The pellets are spread from x -1 to x 0.75, well inside the box, which reaches from -2 to 2.
    // Each one therefore hits the same material.
    Fire(Vector3f(-1.0f + 0.25f * (FLOAT)i, 1, 0), Vector3f(0, 0, -1));
    if (CountDecals("BulletHit") > ctBefore) aiMade.push_back(i);
  }
  EXPECT_EQ(aiMade, (std::vector<INDEX>{0, 3, 6}));
  EXPECT_EQ(bulGetVolleyState().bvs_ctEffects, 8);
  // Another material in the same volley makes none; the next volley starts over.
  Ptr<CJorrMaterial> pjmOther = bulGetVolleyState().bvs_psmLastEffectMaterial;
  EXPECT_EQ(pjmOther.Get(), bw_pjm.Get());
  // The reset drops the material, zeroes the count and allows fly-bys again, although SetUp had
  // turned them off.
  bulResetVolleyState();
  EXPECT_EQ(bulGetVolleyState().bvs_psmLastEffectMaterial.Get(), nullptr);
  EXPECT_EQ(bulGetVolleyState().bvs_ctEffects, 0);
  EXPECT_TRUE(bulGetVolleyState().bvs_bFlyByAllowed);
}

// The decal is placed 0.25 m off the surface, back towards the shot. The second box has its near
// face at -5 + 0.25 = -4.75, so the placement is at z -4.5; above the floor at y 0 it is at y
// 0.25. The slope of the surface picks the vertical or horizontal term, and skin 2 adds its
// suffix.
TEST_F(RayBullets, TheShootThroughDecalLandsOnTheSurfaceBehindByItsSlope) {
  CBtsTarget *pen = NewBox(Vector3f(0, 1, -3), Vector3f(2, 2, 0.2f), "solid");
  const struct {
    Vector3f vDirection;
    Vector3f vHit;
    INDEX iSkin;
    const char *strTerm;
    Vector3f vDecal;
  } acases[] = {
    // The wall behind faces the shot; the floor (top at y 0) faces up.
    {Vector3f(0, 0, -1), Vector3f(0, 1, -3.1f), 0, "ShootThroughVertical", Vector3f(0, 1, -4.75f + 0.25f)},
    {Vector3f(0, -1, 0), Vector3f(0, 2, -1), 0, "ShootThroughHorizontal", Vector3f(0, 0.25f, -1)},
    {Vector3f(0, 0, -1), Vector3f(0, 1, -3.1f), 2, "ShootThroughVertical_Skin_2", Vector3f(0, 1, -4.5f)},
    {Vector3f(0, -1, 0), Vector3f(0, 2, -1), 2, "ShootThroughHorizontal_Skin_2", Vector3f(0, 0.25f, -1)},
  };
  NewBox(Vector3f(0, 1, -5), Vector3f(4, 4, 0.5f), "solid");
  for (const auto &c : acases) {
    // Each case expects exactly one request, so those of the case before are dropped.
    Decals().clear();
    prj_iBloodAndGoreSkin = c.iSkin;
    SpawnShootThroughDecal(c.vDirection, c.vHit, pen, bw_pjm.Get());
    ASSERT_EQ(Decals().size(), 1u) << c.strTerm;
    EXPECT_EQ(Decals()[0].bd_pdc, DecalOf(c.strTerm));
    const Matrix34f &m = Decals()[0].bd_mPlacement;
    EXPECT_LT(Length(m.Translation() - c.vDecal), 0.01f) << c.strTerm;
  }
  // Nothing without an entity or a material, or with nothing behind.
  Decals().clear();
  SpawnShootThroughDecal(Vector3f(0, 0, -1), Vector3f(0, 1, -3.1f), nullptr, bw_pjm.Get());
  SpawnShootThroughDecal(Vector3f(0, 0, -1), Vector3f(0, 1, -3.1f), pen, nullptr);
  SpawnShootThroughDecal(Vector3f(0, 1, 0), Vector3f(0, 1, -3.1f), pen, bw_pjm.Get());
  EXPECT_TRUE(Decals().empty());
}

// The first box stops the bullet and the second, behind it, receives the shoot-through decal.
// Trails must end at the first one, 4.75 m from the origin.
TEST_F(RayBullets, TrailsFollowTheBulletType) {
  NewBox(Vector3f(0, 1, -5), Vector3f(2, 2, 0.5f), "solid");
  NewBox(Vector3f(0, 1, -8), Vector3f(4, 4, 0.5f), "solid");
  // Tracer probabilities of 0 and 1 make the outcome certain without relying on the random
  // sequence. They matter only to the moving trail: a static one appears at 0, and the type
  // without a trail shows none at 1.
  const struct {
    EBulletType bt;
    FLOAT fTracer;
    BOOL bTrail;
    EBulletTrailType btt;
    const char *strEffect;
  } acases[] = {
    {BT_RAY_STATIC_TRAIL, 0.0f, TRUE, BTT_STATIC, "BulletHit"},
    {BT_RAY_MOVING_TRAIL, 0.0f, FALSE, BTT_MOVING, "BulletHit"},
    {BT_RAY_MOVING_TRAIL, 1.0f, TRUE, BTT_MOVING, "BulletHit"},
    {BT_RAY_NO_TRAIL, 1.0f, FALSE, BTT_STATIC, "BulletHit"},
    {BT_ELECTRICITY, 0.0f, TRUE, BTT_ELECTRICITY, "ElectricityHit"},
    // An unknown type counts as no trail.
    {(EBulletType)9, 1.0f, FALSE, BTT_STATIC, "BulletHit"},
  };
  for (const auto &c : acases) {
    const std::vector<CBulletTrailEntity *> apenBefore = Trails();
    Decals().clear();
    bw_pshe->en_btBulletType = c.bt;
    bw_pshe->en_fTracerProbability = c.fTracer;
    for (INDEX i = 0; i < 5; i++) Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1));
    std::vector<CBulletTrailEntity *> apen = Trails();
    // No time passes between cases, so earlier trails are still in the world. Cutting off as many
    // as there were before leaves the new ones, provided that new entities are listed after the
    // old.
    apen.erase(apen.begin(), apen.begin() + (std::ptrdiff_t)apenBefore.size());
    ASSERT_EQ(apen.size(), c.bTrail ? 5u : 0u) << (INDEX)c.bt << " " << c.fTracer;
    EXPECT_EQ(CountDecals(c.strEffect), 5) << (INDEX)c.bt;
    // Electricity leaves no decal behind what it hits.
    EXPECT_EQ(CountDecals("ShootThroughVertical"), c.bt == BT_ELECTRICITY ? 0 : 5) << (INDEX)c.bt;
    for (CBulletTrailEntity *pen : apen) {
      ASSERT_NE(pen->en_hreBulletTrail.Get(), nullptr);
      EXPECT_EQ(pen->en_hreBulletTrail->btr_bttBulletTrailType, c.btt);
      EXPECT_NEAR(pen->en_hreBulletTrail->btr_fTargetDistance, 4.75f, 0.01f);
    }
  }
}

// The shot goes straight up, where nothing stands. The trail is then as long as
// en_fBulletShootDistance, 30 m, and begins at the point the bullet was fired from.
TEST_F(RayBullets, AMissLeavesATrailOfTheFullReach) {
  bw_pshe->en_btBulletType = BT_RAY_STATIC_TRAIL;
  bw_pshe->en_fBulletShootDistance = 30.0f;
  Fire(Vector3f(0, 1, 0), Vector3f(0, 1, 0));
  const std::vector<CBulletTrailEntity *> apen = Trails();
  ASSERT_EQ(apen.size(), 1u);
  ASSERT_NE(apen[0]->en_hreBulletTrail.Get(), nullptr);
  EXPECT_FLOAT_EQ(apen[0]->en_hreBulletTrail->btr_fTargetDistance, 30.0f);
  const Vector3f v = apen[0]->en_hreBulletTrail->GetAbsolutePlacement().v;
  EXPECT_LT(Length(v - Vector3f(0, 1, 0)), 1e-4f) << v.x << " " << v.y << " " << v.z;
}

// Both shots pass TRUE for bCheckFromOwner, so the way from the owner to the muzzle is examined
// first. The open shot comes before the box is built and shows that the check alone does not hold
// back a flying bullet.
TEST_F(RayBullets, AFlyingBulletWhoseMuzzleIsBehindAWallHitsTheWallAtOnce) {
  bw_pshe->en_btBulletType = BT_PHYSICAL;
  bw_pshe->en_fBulletVelocity = 100.0f;
  const Vector3f vEye = bw_penOwner->GetOriginPlacement(0).v;
  const INDEX ctBefore = CountOf(mdTypeOf<CBulletEntity>());
  // In the open the bullet flies.
  Fire(vEye + Vector3f(0, 0, -1), Vector3f(0, 0, -1), 1.0f, TRUE);
  EXPECT_EQ(CountOf(mdTypeOf<CBulletEntity>()), ctBefore + 1);
  // The box is centred 1 m in front of the eye and is 0.2 deep, so its near face is 0.9 m away.
  // The muzzle at 2 m is beyond it. The hit is expected on the near face and the entity count
  // stays the same, since this bullet never flies.
  CBtsTarget *pen = NewBox(vEye + Vector3f(0, 0, -1), Vector3f(2, 2, 0.2f), "solid");
  Fire(vEye + Vector3f(0, 0, -2), Vector3f(0, 0, -1), 1.0f, TRUE);
  EXPECT_EQ(CountOf(mdTypeOf<CBulletEntity>()), ctBefore + 1);
  ASSERT_EQ(pen->bt_admg.size(), 1u);
  EXPECT_NEAR(pen->bt_admg[0].dmg_vHitPosition.z, vEye.z - 0.9f, 0.01f);
}

// The two relations differ in their result. A bullet goes through what the owner rides and strikes
// the wall behind, leaving a trail; a bullet that meets a rider of the owner ends there, with no
// damage, decal or trail.
TEST_F(RayBullets, TheOwnersRideIsPassedAndItsRidersDropTheBullet) {
  CBtsTarget *penRide = NewBox(Vector3f(0, 1, -3), Vector3f(2, 2, 0.5f), "solid");
  CBtsTarget *penWall = NewBox(Vector3f(0, 1, -6), Vector3f(4, 4, 0.5f), "solid");
  bw_pshe->en_btBulletType = BT_RAY_STATIC_TRAIL;
  bw_penOwner->en_henRide = penRide;
  Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1));
  // The ride is taken off before the second shot, so that only the rider list can account for what
  // happens to it.
  bw_penOwner->en_henRide = nullptr;
  EXPECT_TRUE(penRide->bt_admg.empty());
  EXPECT_EQ(penWall->bt_admg.size(), 1u);
  EXPECT_EQ(Trails().size(), 1u);
  // A rider of the owner takes nothing, and nothing shows.
  Decals().clear();
  bw_penOwner->en_eaRiders.Push() = Handle<CEntity>(penRide);
  Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1));
  bw_penOwner->en_eaRiders.RemoveValue(Handle<CEntity>(penRide));
  EXPECT_TRUE(penRide->bt_admg.empty());
  // The wall still has the one damage of the first shot, which shows that the second bullet did
  // not go on past the rider.
  EXPECT_EQ(penWall->bt_admg.size(), 1u);
  EXPECT_TRUE(Decals().empty());
  EXPECT_EQ(Trails().size(), 1u);
}

TEST_F(RayBullets, AFatRayThatOnlyGrazesIsCastOnAndDroppedAfterThirtyGrazes) {
  bw_pshe->en_fRayRadius = 0.5f;
  bw_pshe->en_btBulletType = BT_RAY_STATIC_TRAIL;
  // Boxes above and beside the line whose edge the fat ray touches; a small
  // box of another entity, clear of the fat ray, stands between the ray's
  // hit point and their centres, so that a thin ray never reaches them.
  auto Grazed = [&](FLOAT fZ) {
    // The line runs at x 0, y 1. The nearest edge of this box is at x 1.28 - 1 = 0.28 and y 1.6 -
    // 0.2 = 1.4, so it is sqrt(0.28² + 0.4²) = 0.488 m away, just within the radius of 0.5.
    CBtsTarget *pen = NewBox(Vector3f(1.28f, 1.6f, fZ), Vector3f(2.0f, 0.4f, 0.4f), "solid");
    // The nearest edge of the small box is at x 0.6, already more than 0.5 m from the line, so the
    // fat ray misses it. It stands in front of the larger box, which is 0.2 m nearer to the muzzle
    // than its centre.
    NewBox(Vector3f(0.65f, 1.3f, fZ + 0.35f), Vector3f(0.1f, 0.1f, 0.1f), "solid");
    return pen;
  };
  // One graze: the wall behind takes the bullet.
  CBtsTarget *penFirst = Grazed(-2.0f);
  CBtsTarget *penWall = NewBox(Vector3f(0, 1, -25), Vector3f(4, 4, 0.5f), "solid");
  Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1));
  EXPECT_TRUE(penFirst->bt_admg.empty());
  EXPECT_EQ(penWall->bt_admg.size(), 1u);
  // Thirty more grazes before the wall: the bullet is dropped.
  std::vector<CBtsTarget *> apen;
  // These boxes lie from z -3 to z -20.4, all ahead of the wall at -25. Together with the first
  // one the bullet now meets 31 grazes.
  for (INDEX i = 0; i < 30; i++) apen.push_back(Grazed(-3.0f - 0.6f * (FLOAT)i));
  Decals().clear();
  // The first shot's trail is still there, so the count is compared with this number and not with
  // zero.
  const size_t ctTrails = Trails().size();
  Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1));
  // The single damage is that of the first shot; the second bullet added none.
  EXPECT_EQ(penWall->bt_admg.size(), 1u);
  for (CBtsTarget *pen : apen) EXPECT_TRUE(pen->bt_admg.empty());
  EXPECT_TRUE(Decals().empty());
  EXPECT_EQ(Trails().size(), ctTrails);
}

// The box stands in the line of fire, and a static trail would show even on a miss. Finding
// neither damage nor trail therefore means the bullet was dropped altogether and did not merely
// miss. One shot spoils the origin and the other the direction, so each is checked by itself.
TEST_F(RayBullets, DamagedOriginsAndDirectionsFireNothing) {
  CBtsTarget *pen = NewBox(Vector3f(0, 1, -5), Vector3f(2, 2, 0.5f), "solid");
  bw_pshe->en_btBulletType = BT_RAY_STATIC_TRAIL;
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  Fire(Vector3f(0, fNaN, 0), Vector3f(0, 0, -1));
  Fire(Vector3f(0, 1, 0), Vector3f(fNaN, 0, -1));
  EXPECT_TRUE(pen->bt_admg.empty());
  EXPECT_TRUE(Trails().empty());
}

}  // namespace
