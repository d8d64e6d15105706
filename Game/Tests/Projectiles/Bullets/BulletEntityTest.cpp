// Flying bullets: the body they fly, their end after the reach, touches of
// their shooter, of surfaces they pass and of what stops them, the damage
// they deal with and without authority, a model without the mechanism, and
// the values of saved bullets they cannot fly with.

#include "Game/Tests/Projectiles/Bullets/BulletEntitySupport.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
constexpr FLOAT BET_NAN = std::numeric_limits<FLOAT>::quiet_NaN();
constexpr FLOAT BET_INF = std::numeric_limits<FLOAT>::infinity();
}  // namespace

class BulletEntities : public BulletEntityFixture {};

// No time is stepped, so the body still has its starting velocity, 500 along -Z, and the entity is
// still where it was fired.
TEST_F(BulletEntities, AFiredBulletFliesItsBodyStraightAlongItsForwardAxis) {
  CBulletEntity *pen = Fire(50.0f, 500.0f, Vector3f(2, 1, 0));
  ASSERT_NE(pen, nullptr);
  CBody *pbo = pen->en_hboBody.Get();
  ASSERT_NE(pbo, nullptr);
  EXPECT_EQ(pbo->GetLinearVelocity(), Vector3f(0, 0, -500));
  EXPECT_NE(pbo->as_ulFlags & ASF_NOGRAVITY, 0u);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(2, 1, 0));
  CModelRenderable *pmr = pen->en_hmrModel.Get();
  ASSERT_NE(pmr, nullptr);
  EXPECT_EQ(pmr->re_mlMirrorLevel, ML_EFFECTS);
  EXPECT_EQ(pmr->GetOwner(), pen);
  EXPECT_EQ(pen->GetCollisionCategory(), IDENT("projectile_bullet"));
  EXPECT_EQ(pen->en_btBulletType, DMT_SLUG);
}

// A reach of 50 at a velocity of 500 lasts 0.1 s. The steps stop at 0.09 s, where the bullet must
// still live, and at 0.11 s, where it must be gone. The target is passed as the shooter, so this
// also shows that a bullet that runs out doesn't damage its shooter.
TEST_F(BulletEntities, ABulletThatTouchesNothingGoesAfterItsReachWithoutDamage) {
  CBetTarget *penTarget = NewTarget();
  CBulletEntity *pen = Fire(50.0f, 500.0f, Vector3f(0, 1, 0), penTarget);
  ASSERT_NE(pen, nullptr);
  const Handle<CEntity> hen(pen);
  Time tm{0};
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType(), &tm), &mdMethodThunk<&CBulletEntity::NothingHit>);
  EXPECT_EQ(tm, Now() + stmDelayToTime(0.1f));
  StepBy(0.09f);
  EXPECT_NE(hen.Get(), nullptr);
  StepBy(0.02f);
  EXPECT_EQ(hen.Get(), nullptr);
  EXPECT_TRUE(penTarget->bt_admgReceived.empty());
  // Shown where it ended, in red.
  const CDebugViewPoint *pdvp = nullptr;
  // Keeps the last object of the category; the pointer ends up null if that one isn't a view
  // point.
  for (INDEX i = 0; i < dbgGetDebugObjectCount(); i++) {
    const CDebugObject *pdo = dbgGetDebugObject(i);
    if (pdo->do_idCategory == dbg_idBulletHit) pdvp = dynamic_cast<const CDebugViewPoint *>(pdo);
  }
  ASSERT_NE(pdvp, nullptr);
  EXPECT_EQ(pdvp->do_strName, CString("Bullet hit"));
  EXPECT_EQ(pdvp->dvp_col, 0xFFFF0000UL);
}

// Reach divided by velocity would give infinity, -2.5, NaN and 0 for these four, none of them a
// usable flight time. All must end in the same short delay of 0.00001 s, which the step of 0.001 s
// passes.
TEST_F(BulletEntities, ABulletWithoutAPositiveVelocityGoesAtTheNextThink) {
  for (const FLOAT fVelocity : {0.0f, -20.0f, BET_NAN, BET_INF}) {
    CBulletEntity *pen = Fire(50.0f, fVelocity);
    ASSERT_NE(pen, nullptr) << fVelocity;
    const Handle<CEntity> hen(pen);
    Time tm{0};
    EXPECT_EQ(PendingCall(pen, pen->mdGetDataType(), &tm), &mdMethodThunk<&CBulletEntity::NothingHit>) << fVelocity;
    EXPECT_EQ(tm, Now() + stmDelayToTime(0.00001f)) << fVelocity;
    StepBy(0.001f);
    EXPECT_EQ(hen.Get(), nullptr) << fVelocity;
  }
}

// The hull is solid and would stop the bullet if its owner weren't the shooter. The flight would
// last 5 s and no time is stepped, so only the touch could end it here.
TEST_F(BulletEntities, ABulletFliesOnThroughItsOwnShootersHull) {
  CBetTarget *penShooter = NewTarget();
  CBulletEntity *pen = Fire(50.0f, 10.0f, Vector3f(0, 1, 0), penShooter);
  const Handle<CEntity> hen(pen);
  Touch(pen, NewHull("solid", penShooter), Vector3f(0, 1, -0.5f));
  ASSERT_NE(hen.Get(), nullptr);
  EXPECT_TRUE(penShooter->bt_admgReceived.empty());
  EXPECT_EQ(CountShownEffects(), 0);
}

TEST_F(BulletEntities, WhatStopsABulletTakesItsDamageTimesTheMultiplierAndTheBulletGoes) {
  CBetTarget *penShooter = NewTarget();
  CBetTarget *penTarget = NewTarget();
  CBulletEntity *pen = Fire(50.0f, 10.0f, Vector3f(0, 1, 0), penShooter, 10.0f, 1.5f);
  const Handle<CEntity> hen(pen);
  CPrimitiveHull *phu = NewHull("solid", penTarget);
  Ptr<CJorrMaterial> psm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  Touch(pen, phu, Vector3f(0, 1, -3), psm.Get());
  // The bullet is deleted within the touch itself, with no step in between, so pen must not be
  // used from here on.
  EXPECT_EQ(hen.Get(), nullptr);
  ASSERT_EQ(penTarget->bt_admgReceived.size(), 1u);
  const CDamage &dmg = penTarget->bt_admgReceived[0];
  // 10 times the multiplier 1.5.
  EXPECT_EQ(dmg.dmg_slAmount, 15);
  EXPECT_EQ(dmg.dmg_eType, DMT_SLUG);
  EXPECT_EQ(dmg.dmg_henInflictor, Handle<CEntity>(penShooter));
  EXPECT_FLOAT_EQ(dmg.dmg_fDamageFactor, 1.5f);
  EXPECT_EQ(dmg.dmg_vHitPosition, Vector3f(0, 1, -3));
  // This is the contact normal that Touch passes, not the bullet's flight direction, which is -Z.
  EXPECT_EQ(dmg.dmg_vDirection, Vector3f(0, 0, 1));
  EXPECT_EQ(dmg.dmg_hasHitObject, Handle<CAspect>(phu));
  EXPECT_EQ(CountShownEffects(), 1);
  EXPECT_TRUE(penShooter->bt_admgReceived.empty());
}

// 5 x 2.5 is 12.5 and becomes 12, and -12.5 becomes -12, so the fraction is cut towards zero and
// not rounded down. 1e31 and infinity are held at the largest amount, and NaN becomes 0.
TEST_F(BulletEntities, DamageIsTruncatedAndHeldWithinTheAmountsRange) {
  struct SCase { FLOAT fDamage, fMultiplier; SLONG slAmount; } acase[] = {
    {5.0f, 2.5f, 12}, {-5.0f, 2.5f, -12}, {1e30f, 10.0f, 2147483647}, {BET_NAN, 1.0f, 0}, {3.0f, BET_INF, 2147483647},
  };
  CBetTarget *penTarget = NewTarget();
  for (const SCase &c : acase) {
    penTarget->bt_admgReceived.clear();
    CBulletEntity *pen = Fire(50.0f, 10.0f, Vector3f(0, 1, 0), nullptr, c.fDamage, c.fMultiplier);
    // Called directly with an empty hit object, so the case needs neither a hull nor a contact.
    pen->OnBulletHit(Handle<CAspect>(), Handle<CEntity>(penTarget), 0, 0, 0, 0, 0, -1);
    ASSERT_EQ(penTarget->bt_admgReceived.size(), 1u) << c.fDamage;
    EXPECT_EQ(penTarget->bt_admgReceived[0].dmg_slAmount, c.slAmount) << c.fDamage << " x " << c.fMultiplier;
  }
}

// Both the shooter and the hull's owner are null here. If two nulls counted as a match, the
// surface would pass for the shooter's own hull and the bullet would fly on.
TEST_F(BulletEntities, ABulletWithoutAShooterStopsOnAWorldSurface) {
  CBulletEntity *pen = Fire(50.0f, 10.0f);
  const Handle<CEntity> hen(pen);
  Touch(pen, NewHull("solid", nullptr), Vector3f(0, 1, -3));
  EXPECT_EQ(hen.Get(), nullptr);
}

// The touches come at 0, 0.5 and 1.25 s. The third is 1.25 s after the first but only 0.75 s after
// the second, so it shows effects only if the silent second touch doesn't restart the second of
// waiting. The flight of 5 s outlasts all three.
TEST_F(BulletEntities, SurfacesPassedWithinASecondMakeTheEffectsOfTheFirstOnlyAndTakeNoDamage) {
  CBetTarget *penGlass1 = NewTarget();
  CBetTarget *penGlass2 = NewTarget();
  CBetTarget *penGlass3 = NewTarget();
  Ptr<CJorrMaterial> psm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  CBulletEntity *pen = Fire(50.0f, 10.0f);
  const Handle<CEntity> hen(pen);
  Touch(pen, NewHull("ghost_effector", penGlass1), Vector3f(0, 1, -1), psm.Get());
  EXPECT_EQ(CountShownEffects(), 1);
  EXPECT_EQ(pen->en_tmPassThroughMaterial, Now());
  // Clears the first touch's effect, so the next counts start from zero.
  dbgRemoveAllDebugObjects();
  StepBy(0.5f);
  Touch(pen, NewHull("ghost_effector", penGlass2), Vector3f(0, 1, -2), psm.Get());
  EXPECT_EQ(CountShownEffects(), 0);
  // Over a second later the next surface shows again.
  StepBy(0.75f);
  ASSERT_NE(hen.Get(), nullptr);
  Touch(pen, NewHull("ghost_effector", penGlass3), Vector3f(0, 1, -3), psm.Get());
  EXPECT_EQ(CountShownEffects(), 1);
  ASSERT_NE(hen.Get(), nullptr);
  for (CBetTarget *penGlass : {penGlass1, penGlass2, penGlass3}) EXPECT_TRUE(penGlass->bt_admgReceived.empty());
}

// The touch is the same kind that deals damage elsewhere; only the network state differs. TearDown
// puts the saved state back.
TEST_F(BulletEntities, OnAClientAStoppingTouchDeletesTheBulletWithoutDamage) {
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  CBetTarget *penTarget = NewTarget();
  CBulletEntity *pen = Fire(50.0f, 10.0f);
  const Handle<CEntity> hen(pen);
  Touch(pen, NewHull("solid", penTarget), Vector3f(0, 1, -3));
  EXPECT_EQ(hen.Get(), nullptr);
  EXPECT_TRUE(penTarget->bt_admgReceived.empty());
}

TEST_F(BulletEntities, AModelWithoutTheDefaultMechanismLeavesTheBulletWithoutABody) {
  // Has to come before Fire, as SetUp has mapped the path to the model with the mechanism.
  UseBulletModel(FALSE);
  // Created before the bullet, so that it catches the line logged while the bullet is made.
  CLogLines ll(LL_INFO);
  CBulletEntity *pen = Fire(50.0f, 10.0f, Vector3f(4, 5, 6));
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(ll.Has("Bullet model \"Temp/BulletEntityTest/Plain.mdl\" doesn't have required mechanism: "
                     "\"Default\".\n"))
    << (ll.Lines().empty() ? std::string() : ll.Lines()[0]);
  EXPECT_EQ(pen->en_hboBody.Get(), nullptr);
  EXPECT_EQ(pen->en_hmrModel.Get(), nullptr);
  EXPECT_EQ(pen->en_pmechBullet, nullptr);
  // Without a body the position (4, 5, 6) it was fired from doesn't reach the entity, whose
  // placement stays the identity.
  EXPECT_EQ(pen->GetPlacement(), QuatVect::Identity());
  // It touches and deletes like any other.
  const Handle<CEntity> hen(pen);
  Touch(pen, NewHull("solid", nullptr), Vector3f(0, 1, -3));
  EXPECT_EQ(hen.Get(), nullptr);
}

// Both rounds must replace the values, but only the first may report them, so three warnings are
// expected and not six. SetUp forgets earlier reports, which keeps the counts independent of the
// tests run before.
TEST_F(BulletEntities, ASavedBulletsValuesItCannotFlyWithAreReplacedAndReportedOnce) {
  CLogLines ll(LL_WARNING);
  for (INDEX i = 0; i < 2; i++) {
    CBulletEntity *pen = Fire(50.0f, 10.0f);
    pen->en_fMaxDistance = BET_INF;
    pen->en_fVelocity = BET_NAN;
    // A check of only the lowest and highest type would let this value through.
    pen->en_btBulletType = (EDamageType)10;  // between defined types
    pen->mdPostRead();
    EXPECT_EQ(pen->en_fMaxDistance, 0.0f);
    EXPECT_EQ(pen->en_fVelocity, 0.0f);
    EXPECT_EQ(pen->en_btBulletType, DMT_NONE);
    pen->Delete();
  }
  EXPECT_EQ(ll.Count(LL_WARNING, "CBulletEntity"), 3);
  EXPECT_EQ(ll.Count(LL_WARNING, "en_fMaxDistance"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "en_fVelocity"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "en_btBulletType"), 1);
  // Sound values stay as they were, without a word.
  CBulletProperties *pbp = new (mdTypeOf<CBulletProperties>()) CBulletProperties;
  pbp->ep_fMaxDistance = 30.0f;
  pbp->ep_fVelocity = 40.0f;
  pbp->mdPostRead();
  EXPECT_EQ(pbp->ep_fMaxDistance, 30.0f);
  EXPECT_EQ(pbp->ep_fVelocity, 40.0f);
  EXPECT_EQ(pbp->ep_btBulletType, DMT_BULLET);
  // The velocity was already reported for the entity class, yet it must be reported again for the
  // properties class, as reports are kept apart by class.
  pbp->ep_fVelocity = -BET_INF;
  pbp->ep_vStretch = Vector3f(1, BET_NAN, 2);
  pbp->mdPostRead();
  EXPECT_EQ(pbp->ep_fVelocity, 0.0f);
  // Only the component that isn't a number is replaced, by 1; its neighbours keep their values.
  EXPECT_EQ(pbp->ep_vStretch, Vector3f(1, 1, 2));
  // One for the velocity and one for the stretch; the sound values read before added none.
  EXPECT_EQ(ll.Count(LL_WARNING, "CBulletProperties"), 2);
  obDeleteObject(pbp);
}

TEST_F(BulletEntities, ABulletTakesNoDamageAndGoesAtShutDown) {
  CBulletEntity *pen = Fire(50.0f, 10.0f);
  CDamage dmg;
  dmg.dmg_slAmount = 100;
  pen->PreprocessDamage(dmg);
  // The amount must come through unchanged, and the bullet must still be there for the shutdown
  // below.
  EXPECT_EQ(dmg.dmg_slAmount, 100);
  const Handle<CEntity> hen(pen);
  CBody *pbo = pen->en_hboBody.Get();
  ASSERT_NE(pbo, nullptr);
  // Taken beforehand, because after the shutdown both raw pointers lead to deleted objects and
  // only handles can tell that they are gone.
  const Handle<CBody> hbo(pbo);
  pen->OnShutDown();
  EXPECT_EQ(hen.Get(), nullptr);
  EXPECT_EQ(hbo.Get(), nullptr);
}
