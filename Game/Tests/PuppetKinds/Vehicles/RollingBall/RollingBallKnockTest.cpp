// The rolling ball under knocks and its rolling sound: a knock pushes the
// ball only once enough damage has gathered, stops it dead first and lets
// it roll freely for a while; the sound follows the speed on the floor and
// fades out in the air.
#include "Game/Tests/PuppetKinds/Vehicles/RollingBall/RollingBallWorld.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>

namespace {

class RollingBallKnock : public RollingBallWorldFixture {
protected:
  CRollingBallPuppetEntity *rk_pen = nullptr;

  void SetUp(void) override {
    RollingBallWorldFixture::SetUp();
    rk_pen = NewBall(NewBallProperties(Vector3f(0, 1, 0)));
    ASSERT_NE(JointOf(rk_pen), nullptr);
    rk_pen->SetHealth(1000000);
  }
  // A bullet's damage from the left at the ball's centre, received (or
  // only pre-processed, as the core does before it takes the damage).
  void Knock(SLONG slAmount, BOOL bOnlyPreprocessed = FALSE) {
    CDamage dmg;
    dmg.dmg_eType = DMT_BULLET;
    dmg.dmg_slAmount = slAmount;
    dmg.dmg_vDirection = Vector3f(1, 0, 0);
    dmg.dmg_vHitPosition = rk_pen->en_pbo->GetAbsolutePlacement().v;
    dmg.dmg_hasHitObject = Handle<CAspect>(rk_pen->en_pbo);
    if (bOnlyPreprocessed) rk_pen->PreprocessDamage(dmg);
    else rk_pen->ReceiveDamage(dmg);
  }
  void SetVelocity(const Vector3f &v) {
    rk_pen->en_pbo->SetLinearVelocity(v);
    rk_pen->en_pbo->SetAngularVelocity(Vector3f(v.z, 0, -v.x));
  }
  Vector3f Velocity(void) const { return rk_pen->en_pbo->GetLinearVelocity(); }
};

TEST_F(RollingBallKnock, ABigKnockStopsTheBallPushesItAndLeavesItWithoutTorqueForASecond) {
  rk_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
  Ticks(2);
  ASSERT_GT(JointOf(rk_pen)->jo_fTorque, 0.0f);
  SetVelocity(Vector3f(0, 0, -10));
  Knock(50);
  // The old velocity is gone; only the push is left.
  EXPECT_NEAR(Velocity().z, 0.0f, 1e-4f);
  EXPECT_GT(Velocity().x, 0.5f);
  EXPECT_EQ(rk_pen->en_tmLastForceImpulse.value, prjGetCurrentTime().value);
  Ticks(19);
  EXPECT_EQ(JointOf(rk_pen)->jo_fTorque, 0.0f);
  EXPECT_EQ(rk_pen->GetTorqueForAcceleration(10.0f), 0.0f);
  Ticks(2);
  EXPECT_GT(JointOf(rk_pen)->jo_fTorque, 0.0f);
}

TEST_F(RollingBallKnock, SmallerKnocksDoNotMoveItUntilTheirDamageAddsUp) {
  SetVelocity(Vector3f(0, 0, 0));
  const Time tmBefore = rk_pen->en_tmLastForceImpulse;
  Knock(49);
  EXPECT_EQ(Velocity(), Vector3f(0, 0, 0));
  EXPECT_EQ(rk_pen->en_tmLastForceImpulse.value, tmBefore.value);
  EXPECT_EQ(rk_pen->en_slAccuDamage, 49);
  // The next one brings the gathered damage to the threshold.
  Knock(1);
  EXPECT_GT(Velocity().x, 0.0f);
  EXPECT_EQ(rk_pen->en_tmLastForceImpulse.value, prjGetCurrentTime().value);
}

TEST_F(RollingBallKnock, TheVelocityIsKeptWhenTheParametersSayOrWhileTheBallRollsFreely) {
  const struct {
    const char *strCase;
    BOOL bDiscard;
    FLOAT fSecondsSinceKnock;
    BOOL bKept;
  } aCases[] = {
    {"discarding", TRUE, 5, FALSE},
    {"keeping", FALSE, 5, TRUE},
    {"rolling freely", TRUE, 0.5f, TRUE},
  };
  for (const auto &c : aCases) {
    rbw_prbpp->rbpp_bDiscardVelocityUponImpulse = c.bDiscard;
    rk_pen->en_tmLastForceImpulse = prjGetCurrentTime() - simSecondsToTime(c.fSecondsSinceKnock);
    SetVelocity(Vector3f(0, 0, -10));
    Knock(60);
    EXPECT_NEAR(Velocity().z, c.bKept ? -10.0f : 0.0f, 1e-3f) << c.strCase;
    EXPECT_GT(Velocity().x, 0.5f) << c.strCase;
  }
}

TEST_F(RollingBallKnock, WithoutItsParametersTheBallIgnoresKnocks) {
  rk_pen->en_pppPuppetParams = NewParams();
  SetVelocity(Vector3f(0, 0, 0));
  Knock(500);
  EXPECT_EQ(Velocity(), Vector3f(0, 0, 0));
}

TEST_F(RollingBallKnock, KnocksPassWhileTheOperatorWatchesACamera) {
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbr);
  pbr->en_henPuppet = Handle<CPuppetEntity>(ppup);
  rk_pen->en_henOperator = Handle<CEntity>(pbr);
  ppup->en_henCurrentCamera = Handle<CEntity>(tstNewTestCamera());
  SetVelocity(Vector3f(0, 0, 0));
  Knock(100, TRUE);
  EXPECT_EQ(Velocity(), Vector3f(0, 0, 0));
  // Back at the ball, the operator sees it knocked.
  ppup->en_henCurrentCamera = nullptr;
  Knock(100, TRUE);
  EXPECT_GT(Velocity().x, 0.0f);
  rk_pen->en_henOperator = nullptr;
}

TEST_F(RollingBallKnock, TheRollingSoundIsFullAtHalfSpeedAndFadesInTheAir) {
  const struct {
    FLOAT fSecondsInAir;
    FLOAT fSpeed;
    FLOAT fSpeedMultiplier;
    FLOAT fRatio;
  } aCases[] = {
    {0, 15, 1, 1}, {0, 7.5f, 1, 0.5f}, {0, 45, 1, 1}, {0, 0, 1, 0},
    {0, 15, 0, 0},  // no speed to reach: silent
    {0.05f, 0, 1, 0.75f}, {0.15f, 30, 1, 0.25f}, {0.2f, 30, 1, 0}, {0.3f, 30, 1, 0},
  };
  for (const auto &c : aCases) {
    rk_pen->en_fSpeedMultiplier = c.fSpeedMultiplier;
    rk_pen->en_tmLastFloorTouch = prjGetCurrentTime() - simSecondsToTime(c.fSecondsInAir);
    rk_pen->en_pbo->bo_vVelocity = Vector3f(0.6f, 0, -0.8f) * c.fSpeed;
    EXPECT_NEAR(rk_pen->GetMovingSoundRatio(), c.fRatio, 1e-4f) << c.fSecondsInAir << " s, " << c.fSpeed << " m/s";
  }
}

TEST_F(RollingBallKnock, TheSoundStopsOnceTheBallLeftTheGround) {
  rk_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
  Ticks(10);
  EXPECT_GT(rk_pen->GetMovingSoundRatio(), 0.0f);
  rk_pen->en_pmch->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 30, 0)));
  Ticks(5);
  EXPECT_EQ(rk_pen->GetMovingSoundRatio(), 0.0f);
}

}  // namespace
