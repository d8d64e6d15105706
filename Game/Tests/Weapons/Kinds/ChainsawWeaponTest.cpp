// The chainsaw in a world: its ticks of damage whatever the frame rate, the
// rev-up that reaches the cutting pose even when fire is let go, the
// put-down that waits for the rev-down, and the idling engine.
#include "Game/Tests/Weapons/Kinds/MeleeWorldSupport.h"
#include "Game/Weapons/Kinds/ChainsawWeapon.h"
#include "Game/Weapons/Kinds/MeleeRays.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"

namespace {

// The rev-up (and the rev-down, its reverse) lasts this long.
constexpr FLOAT SAW_REV_SECONDS = 0.5f;

class ChainsawWorld : public MeleeWorld {
protected:
  TTestKindWeapon<CChainsawWeaponEntity> *cw_pen = nullptr;
  CMeleeTarget *cw_penTarget = nullptr;

  void SetUp(void) override {
    MeleeWorld::SetUp();
    cw_pen = NewKind<CChainsawWeaponEntity>(WI_CHAINSAW, NewSawParams());
    cw_penTarget = NewTarget(Eye() + Forward() * 1.5f, 1.0f);
  }
  // The test model with the saw's rev animation and its running teeth.
  Ptr<CChainsawWeaponParams> NewSawParams(void) {
    Ptr<CChainsawWeaponParams> pcwp = NewKindParams<CChainsawWeaponParams>();
    CAnimSet *pas = mdlNewAnimSet();
    atsAddAnimation(pas, "Idle_To_Fire", 0, 10, 10.0f / SAW_REV_SECONDS);
    atsAddAnimation(pas, "Teeth", 0, 10, 10.0f);
    pas->mdPostRead();
    pcwp->bwp_pmcModel->mc_pahAnimHost->AddAnimSet(pas);
    return pcwp;
  }
  // Holds fire from the start and steps at the rate until the saw is in its
  // cutting pose; the time it got there.
  Time RevUp(INDEX ctRate) {
    HoldFire();
    for (INDEX i = 0; i <= ctRate && !cw_pen->en_bFiring; i++) {
      StepAt(tww_tmStart + timFromTicks(i, ctRate), 1.0f / (FLOAT)ctRate);
    }
    EXPECT_TRUE(cw_pen->en_bFiring);
    return cw_pen->en_tmLastFire;
  }
  void StepAtRateFrom(const Time &tmFrom, INDEX ctRate, INDEX ctSteps) {
    for (INDEX i = 1; i <= ctSteps; i++) StepAt(tmFrom + timFromTicks(i, ctRate), 1.0f / (FLOAT)ctRate);
  }
};

TEST_F(ChainsawWorld, HeldOnATargetForASecondItDeals200SawingDamageIn20TicksAtAnyRate) {
  for (const INDEX ctRate : {30, 60, 144}) {
    SCOPED_TRACE(ctRate);
    cw_penTarget->mt_admg.clear();
    const Time tmPose = RevUp(ctRate);
    EXPECT_EQ(cw_pen->en_wsState, WS_RECOIL);
    StepAtRateFrom(tmPose, ctRate, ctRate);
    ASSERT_EQ(cw_penTarget->mt_admg.size(), 20u);
    EXPECT_EQ(cw_penTarget->TotalDamage(), 200);
    for (const CDamage &dmg : cw_penTarget->mt_admg) {
      EXPECT_EQ(dmg.dmg_eType, DMT_SAWING);
      EXPECT_STREQ(dmg.dmg_idWeapon.GetName(), "Chainsaw");
      EXPECT_EQ(dmg.dmg_henInflictor.Get(), tww_ppl);
    }
    // Let go and revved down: idle again for the next rate.
    ReleaseFire();
    const Time tmEnd = tmPose + Time{TIM_ONESECOND};
    StepAtRateFrom(tmEnd, ctRate, ctRate);
    ASSERT_EQ(cw_pen->en_wsState, WS_IDLE);
    EXPECT_FALSE(cw_pen->en_bFiring);
    tww_tmStart = tmEnd + Time{2 * TIM_ONESECOND};
  }
}

TEST_F(ChainsawWorld, AStepShorterThanATickDealsNothingAndCarriesItsTimeOver) {
  GiveDamagePowerUp();
  const Time tmPose = RevUp(60);
  StepAt(tmPose + timFromSeconds(0.03f), 0.03f);
  EXPECT_TRUE(cw_penTarget->mt_admg.empty());
  EXPECT_EQ(cw_pen->en_tmLastFire, tmPose);
  StepAt(tmPose + timFromSeconds(0.06f), 0.03f);
  ASSERT_EQ(cw_penTarget->mt_admg.size(), 1u);
  // Ten per tick times the power-up's four.
  EXPECT_EQ(cw_penTarget->mt_admg[0].dmg_slAmount, 40);
  EXPECT_EQ(cw_pen->en_tmLastFire, tmPose + Time{TIM_ONESECOND / 20});
  // A long step deals all its ticks at once.
  StepAt(tmPose + timFromSeconds(0.21f), 0.15f);
  ASSERT_EQ(cw_penTarget->mt_admg.size(), 2u);
  EXPECT_EQ(cw_penTarget->mt_admg[1].dmg_slAmount, 120);
}

TEST_F(ChainsawWorld, FireLetGoDuringTheRevUpStillReachesTheCuttingPoseAndTheNextStepEndsIt) {
  HoldFire();
  StepAt(tww_tmStart, 0.1f);
  ASSERT_EQ(cw_pen->en_wsState, WS_RECOIL);
  ReleaseFire();
  StepAt(tww_tmStart + timFromSeconds(0.1f), 0.1f);
  Time tmPose{0};
  EXPECT_EQ(PendingCall(cw_pen, mdTypeOf<CChainsawWeaponEntity>(), &tmPose),
            &mdMethodThunk<&CChainsawWeaponEntity::FiringPoseReached>);
  EXPECT_FALSE(cw_pen->en_bFiring);
  StepAt(tmPose, timToSeconds(tmPose - (tww_tmStart + timFromSeconds(0.1f))));
  EXPECT_TRUE(cw_pen->en_bFiring);
  StepAt(tmPose + timFromSeconds(0.1f), 0.1f);
  EXPECT_FALSE(cw_pen->en_bFiring);
  EXPECT_EQ(PendingCall(cw_pen, mdTypeOf<CChainsawWeaponEntity>()),
            &mdMethodThunk<&CChainsawWeaponEntity::IdlePoseReached>);
  EXPECT_TRUE(cw_penTarget->mt_admg.empty());
}

TEST_F(ChainsawWorld, APutDownAskedForWhileCuttingWaitsUntilTheSawHasRevvedDownToIdle) {
  const Time tmPose = RevUp(20);
  StepAtRateFrom(tmPose, 20, 4);
  ASSERT_FALSE(cw_penTarget->mt_admg.empty());
  cw_pen->PutDown(FALSE);
  EXPECT_TRUE(cw_pen->en_bPutDownRequested);
  EXPECT_EQ(cw_pen->en_wsState, WS_RECOIL);
  const size_t ctCuts = cw_penTarget->mt_admg.size();
  // Fire is still held, yet the saw revs down and cuts no more.
  const Time tmEnd = tmPose + timFromTicks(5, 20);
  StepAt(tmEnd, 0.05f);
  EXPECT_FALSE(cw_pen->en_bFiring);
  Time tmIdle{0};
  ASSERT_EQ(PendingCall(cw_pen, mdTypeOf<CChainsawWeaponEntity>(), &tmIdle),
            &mdMethodThunk<&CChainsawWeaponEntity::IdlePoseReached>);
  StepAt(tmIdle - Time{1}, 0.05f);
  EXPECT_EQ(cw_pen->en_wsState, WS_RECOIL);
  StepAt(tmIdle, 0.05f);
  EXPECT_EQ(cw_pen->en_wsState, WS_IDLE);
  StepAt(tmIdle + timFromSeconds(0.05f), 0.05f);
  EXPECT_EQ(cw_pen->en_wsState, WS_PUTTING_DOWN);
  EXPECT_FALSE(cw_pen->en_bPutDownRequested);
  EXPECT_EQ(cw_penTarget->mt_admg.size(), ctCuts);
}

TEST_F(ChainsawWorld, AForcedPutDownWhileCuttingStopsTheCuttingAtOnce) {
  const Time tmPose = RevUp(20);
  StepAtRateFrom(tmPose, 20, 2);
  const size_t ctCuts = cw_penTarget->mt_admg.size();
  ASSERT_GT(ctCuts, 0u);
  cw_pen->PutDown(TRUE);
  EXPECT_EQ(cw_pen->en_wsState, WS_PUTTING_DOWN);
  EXPECT_FALSE(cw_pen->en_bFiring);
  StepAtRateFrom(tmPose + timFromTicks(2, 20), 20, 2);
  EXPECT_EQ(cw_penTarget->mt_admg.size(), ctCuts);
}

TEST_F(ChainsawWorld, TheEngineIdlesWithTheSawsOwnParametersOnly) {
  Ptr<CChainsawWeaponParams> pcwp = NewSawParams();
  pcwp->bwp_pvfxFireVibration = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
  pcwp->cwp_pvfxIdleVibration = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
  auto *pen = NewKind<CChainsawWeaponEntity>(WI_CHAINSAW, pcwp, FALSE);
  ASSERT_NE(pen->en_pvsFire, nullptr);
  EXPECT_EQ(pen->en_pvsFire->vs_pvcChannel->vc_pvfxPlaying.Get(), pcwp->cwp_pvfxIdleVibration.Get());
  // Base parameters: the saw works, without an idling engine.
  Ptr<CBaseWeaponParams> pbwp = NewKindParams<CBaseWeaponParams>();
  pbwp->bwp_pvfxFireVibration = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
  auto *penPlain = NewKind<CChainsawWeaponEntity>(WI_CHAINSAW, pbwp, FALSE);
  ASSERT_NE(penPlain->en_pvsFire, nullptr);
  EXPECT_EQ(penPlain->en_pvsFire->vs_pvcChannel->vc_pvfxPlaying.Get(), nullptr);
}

}  // namespace

namespace {

TEST_F(ChainsawWorld, TheSparksRunDownAWallAndAlongTheViewOnAFloor) {
  const struct {
    Vector3f vNormal;
    BOOL bOwner;
    Vector3f vTangent;
  } acCases[] = {
    {Vector3f(1, 0, 0), FALSE, Vector3f(0, -1, 0)},
    {Vector3f(0, 0, 1), FALSE, Vector3f(0, -1, 0)},
    // The player looks along -z.
    {Vector3f(0, 1, 0), TRUE, Vector3f(0, 0, -1)},
    {Vector3f(0, -1, 0), TRUE, Vector3f(0, 0, -1)},
    {Vector3f(0, 1, 0), FALSE, Vector3f(0, 0, -1)},
    // No surface to lie in.
    {Vector3f(0, 0, 0), TRUE, Vector3f(0, 0, 0)},
  };
  for (const auto &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.vNormal.x << " " << c.vNormal.y << " " << c.vNormal.z << " " << c.bOwner);
    Vector3f vTangent;
    const Quaternion q = wpnSawEffectRotation(c.vNormal, c.bOwner ? tww_ppl : nullptr, vTangent);
    EXPECT_LT(Length(vTangent - c.vTangent), 1e-5f);
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    if (LengthSquared(c.vNormal) > 0.0f) {
      // Its up axis is the normal and its forward axis the tangent.
      const Matrix33f m = mthQuaternionToMatrix(q);
      EXPECT_LT(Length(m.Column(1) - c.vNormal), 1e-4f);
      EXPECT_LT(Length(m.Column(2) + c.vTangent), 1e-4f);
    }
  }
}

}  // namespace
