// The plain drive of a legged body: the horizontal velocity follows the
// moving ratios at the medium's acceleration and deceleration, the heading
// follows the rotating ratio without overshooting, and the action
// animations hand the body over and back.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Base/Math/Constants.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Math/QuaternionAngles.h"
#include "Engine/Base/Math/ScalarFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr FLOAT DEG = MTH_PI / 180.0f;
constexpr FLOAT STEP = 0.0625f;

// A legged puppet whose body is its placement and velocity: the drive's
// commands are integrated over a step by the test.
class CLeggedWalker : public CLeggedPuppetEntity {
public:
  QuatVect lw_qv = QuatVect::Identity();
  Vector3f lw_vVelocity = Vector3f(0, 0, 0);

  void GetPlacement(QuatVect &qv) const override { qv = lw_qv; }
  using CPuppetEntity::GetPlacement;
  void GetLinearVelocity(Vector3f &v) override { v = lw_vVelocity; }
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { lw_vVelocity = Vector3f(fX, fY, fZ); }
  void SetBodyHeading(FLOAT fHeading) override {
    lw_qv.q = mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f));
  }
  void Advance(void) { lw_qv.v = lw_qv.v + lw_vVelocity * STEP; }
  FLOAT Heading(void) const { return mthQuaternionToAngles(lw_qv.q).x; }
  FLOAT FlatSpeed(void) const { return std::hypot(lw_vVelocity.x, lw_vVelocity.z); }
};

class LeggedLocomotion : public GameTypesFixture {
protected:
  CFixedTimeGame *ll_pgame = nullptr;
  CProjectInstance *ll_ppiSaved = nullptr;
  CLeggedWalker *ll_pen = nullptr;
  CLeggedPuppetParams *ll_plpp = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    ll_ppiSaved = prjGetProjectInstance();
    ll_pgame = new CFixedTimeGame;
    prjSetProjectInstance(ll_pgame);
    ll_pgame->ftg_tmNow = Time{100 * TIM_ONESECOND};
    ll_pgame->ftg_fStep = STEP;
    ll_pen = memNewTypedObject<CLeggedWalker>(mdTypeOf<CLeggedPuppetEntity>());
    ll_plpp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
    ll_pen->en_pppPuppetParams = ll_plpp;
    ll_pen->en_maMoveAbilities = ll_plpp->pp_maMovingAbilities.ma_maMovingAbilities;
    ll_pen->en_fRnd = 0.0f;
    // The movement values a puppet's reset gives it.
    ll_pen->en_fSpeedMultiplier = 1.0f;
    ll_pen->en_fMoverMultiplier = 1.0f;
    ll_pen->en_bAllowMovingForward = TRUE;
    // The air record (the body stands on no floor) is the one driven here.
    CLPEnvironmentParams &pep = ll_plpp->lpp_pepAir;
    pep.pep_fAcceleration = 8.0f;
    pep.pep_fDecceleration = 4.0f;
    pep.pep_fSpeedMin = pep.pep_fSpeedMax = 6.0f;
    pep.pep_fMovingRotationMin = pep.pep_fMovingRotationMax = 90.0f;
  }
  void TearDown(void) override {
    obDeleteObject(ll_pen);
    prjSetProjectInstance(ll_ppiSaved);
    delete ll_pgame;
    GameTypesFixture::TearDown();
  }
  void Walk(INDEX ctSteps) {
    for (INDEX i = 0; i < ctSteps; i++) {
      ll_pen->LerpToDesiredVelocityAndLook();
      ll_pen->Advance();
    }
  }
};

TEST_F(LeggedLocomotion, TheBodySpeedsUpAtTheAccelerationAndSlowsDownAtTheDeceleration) {
  // Forward (-z) at full ratio: 8 m/s² for 1/16 s gives 0.5 m/s a step, up to 6 m/s.
  ll_pen->SetDesiredTempo(Vector3f(0, 0, -1));
  const struct {
    INDEX ctSteps;
    FLOAT fSpeed;
  } aSpeedUp[] = {{1, 0.5f}, {5, 3.0f}, {6, 6.0f}};
  for (const auto &c : aSpeedUp) {
    SCOPED_TRACE(c.ctSteps);
    Walk(c.ctSteps);
    EXPECT_NEAR(ll_pen->FlatSpeed(), c.fSpeed, 1e-4f);
  }
  EXPECT_LT(ll_pen->lw_vVelocity.z, 0.0f);
  // Stopping loses 4 m/s² × 1/16 s = 0.25 m/s a step.
  ll_pen->SetDesiredTempo(Vector3f(0, 0, 0));
  Walk(4);
  EXPECT_NEAR(ll_pen->FlatSpeed(), 5.0f, 1e-4f);
  Walk(20);
  EXPECT_NEAR(ll_pen->FlatSpeed(), 0.0f, 1e-4f);
}

TEST_F(LeggedLocomotion, TheVerticalVelocityIsLeftToTheBody) {
  ll_pen->lw_vVelocity = Vector3f(0, -3.0f, 0);
  ll_pen->SetDesiredTempo(Vector3f(0, 0, -1));
  Walk(1);
  EXPECT_FLOAT_EQ(ll_pen->lw_vVelocity.y, -3.0f);
}

TEST_F(LeggedLocomotion, TheHeadingTurnsAtTheRotationSpeedAndStopsOnTheWantedOne) {
  // A walker that strafes turns to its desired look; 90 degrees a second
  // at a full ratio give 5.625 degrees a step.
  ll_pen->en_maMoveAbilities |= MA_CANSTRAFEH;
  ll_plpp->pp_maMovingAbilities.ma_fHeadingAngleForMaxSteering = 0.0f;
  ll_pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, -1), Vector3f(60.0f * DEG, 0, 0));
  Walk(1);
  EXPECT_NEAR(ll_pen->Heading(), 5.625f * DEG, 1e-4f);
  Walk(10);
  EXPECT_NEAR(ll_pen->Heading(), 60.0f * DEG, 1e-4f);
  Walk(1);
  EXPECT_NEAR(ll_pen->Heading(), 60.0f * DEG, 1e-4f);
  // An endless rotation speed turns at once, and no further.
  CLPEnvironmentParams &pep = ll_plpp->lpp_pepAir;
  pep.pep_fMovingRotationMin = pep.pep_fMovingRotationMax = 3e38f;
  ll_pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, -1), Vector3f(-70.0f * DEG, 0, 0));
  Walk(1);
  EXPECT_NEAR(ll_pen->Heading(), -70.0f * DEG, 1e-4f);
  EXPECT_TRUE(std::isfinite(ll_pen->lw_vVelocity.x) && std::isfinite(ll_pen->lw_vVelocity.z));
}

TEST_F(LeggedLocomotion, AWalkCoversTheDistanceOfItsSpeed) {
  // Two seconds: 12 steps speeding up by 0.5 m/s, then 20 steps at 6 m/s,
  // (0.5 × 78 + 20 × 6) / 16 m forward.
  ll_pen->SetDesiredTempo(Vector3f(0, 0, -1));
  Walk(32);
  EXPECT_NEAR(-ll_pen->lw_qv.v.z, 9.9375f, 1e-3f);
  EXPECT_NEAR(ll_pen->lw_qv.v.x, 0.0f, 1e-4f);
}

TEST_F(LeggedLocomotion, TheBaseSpeedIsTheMediumsMaximalSpeed) {
  EXPECT_FLOAT_EQ(ll_pen->GetBaseSpeed(), 6.0f);
  ll_pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  EXPECT_EQ(ll_pen->GetEnvironmentParams(), nullptr);
  EXPECT_FLOAT_EQ(ll_pen->GetBaseSpeed(), 1.0f);
  // Without legged parameters the drive leaves the body alone.
  ll_pen->lw_vVelocity = Vector3f(1, 0, 0);
  ll_pen->SetDesiredTempo(Vector3f(0, 0, -1));
  Walk(1);
  EXPECT_FLOAT_EQ(ll_pen->lw_vVelocity.x, 1.0f);
}

TEST_F(LeggedLocomotion, AnActionAnimationTakesTheBodyAndGivesItBackOnce) {
  EXPECT_TRUE(ll_pen->en_bLeggedLocomotionActive);
  ll_pen->OnActionAnimationBegin();
  EXPECT_FALSE(ll_pen->en_bLeggedLocomotionActive);
  ll_pen->OnActionAnimationEnd();
  EXPECT_TRUE(ll_pen->en_bLeggedLocomotionActive);
  ll_pen->OnActionAnimationEnd();
  EXPECT_TRUE(ll_pen->en_bLeggedLocomotionActive);
  EXPECT_EQ(ll_pen->GetDefaultMechanismName(), IDENT("Default"));
}

}  // namespace
