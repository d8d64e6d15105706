// Shots that wait: a charging weapon's fire power, the spinning barrel that
// must reach full speed, and the left hand of a pair waiting for the right.
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"

namespace {

class ChargingSpinning : public TestWeaponWorld {
protected:
  // The charging type is set through the reference twkNextChargingType returns, and this must
  // happen before NewWeapon, which makes the next weapon.
  CTestWeaponEntity *NewCharging(FLOAT fChargingTime, FLOAT fAutoFireTime) {
    Ptr<CBaseWeaponParams> pbwp = twkNewParams(0.1f, 0.3f, tww_pbsFire.Get());
    pbwp->bwp_fChargingTime = fChargingTime;
    pbwp->bwp_fChargingAutoFireTime = fAutoFireTime;
    twkNextChargingType() = WCF_CHARGING;
    Carry({WI_GRENADE_LAUNCHER}, 50);
    return NewWeapon(WI_GRENADE_LAUNCHER, TRUE, pbwp);
  }
  CTestWeaponEntity *NewSpinning(FLOAT fUpTime, FLOAT fDownTime) {
    Ptr<CBaseWeaponParams> pbwp = twkNewParams(0.1f, 0.3f, tww_pbsFire.Get());
    // In degrees a second. With an up time of 0.5 the barrel gains 500 / 0.5 = 1000 degrees a
    // second each second.
    pbwp->bwp_fSpinSpeed = 500.0f;
    pbwp->bwp_fSpinUpTime = fUpTime;
    pbwp->bwp_fSpinDownTime = fDownTime;
    twkNextChargingType() = WCF_SPIN_UP;
    Carry({WI_MINI_GUN}, 50);
    return NewWeapon(WI_MINI_GUN, TRUE, pbwp);
  }
};

}  // namespace

TEST_F(ChargingSpinning, AReleasedChargeFiresOnceWithThePowerItGathered) {
  struct {
    FLOAT fChargingTime;
    BOOL bDiscrete;
    FLOAT fPower;
  } aCases[] = {
    {1.0f, FALSE, 0.5f},
    {1.0f, TRUE, 0.0f},
    // Nothing to wait for: full power at once.
    {0.0f, FALSE, 1.0f},
    {-1.0f, TRUE, 1.0f},
  };
  for (const auto &c : aCases) {
    CTestWeaponEntity *pen = NewCharging(c.fChargingTime, 1.0f);
    ASSERT_NE(pen, nullptr);
    pen->en_bDiscreteFirePower = c.bDiscrete;
    HoldFire();
    // A single step at time 0 starts the charge. Holding the trigger alone fires nothing, even
    // where the charging time is zero or negative.
    StepAtRate(10, 0.0f, 0.0f);
    EXPECT_EQ(pen->en_wsState, WS_CHARGING) << c.fChargingTime;
    EXPECT_EQ(pen->Shots(), 0) << c.fChargingTime;
    // Half a second of a one second charge gives 0.5 / 1.0 = 0.5. With discrete fire power the
    // same half charge counts as 0, yet the shot is still fired.
    SetSeconds(0.5f);
    ReleaseFire();
    ASSERT_EQ(pen->Shots(), 1) << c.fChargingTime;
    EXPECT_NEAR(pen->tw_afShotPowers[0], c.fPower, 1e-6f) << c.fChargingTime;
    EXPECT_EQ(pen->en_fLastFirePower, pen->tw_afShotPowers[0]);
    EXPECT_EQ(pen->en_wsState, WS_RECOIL) << c.fChargingTime;
    pen->Delete();
  }
}

TEST_F(ChargingSpinning, AChargeHeldToTheEndFiresAtFullPowerByItself) {
  CTestWeaponEntity *pen = NewCharging(0.5f, 0.25f);
  ASSERT_NE(pen, nullptr);
  HoldFire();
  // The shot comes by itself at the charging time plus the automatic fire time, 0.5 + 0.25 = 0.75
  // s. At 0.7 s the charge is full but still held back.
  StepAtRate(20, 0.0f, 0.7f);
  EXPECT_EQ(pen->Shots(), 0);
  EXPECT_EQ(pen->en_wsState, WS_CHARGING);
  StepAtRate(20, 0.75f, 0.75f);
  ASSERT_EQ(pen->Shots(), 1);
  EXPECT_EQ(pen->tw_afShotPowers[0], 1.0f);
  // Still held, the recoil ends and charging begins anew; one shot only.
  StepAtRate(20, 0.8f, 0.95f);
  EXPECT_EQ(pen->Shots(), 1);
  EXPECT_EQ(pen->en_wsState, WS_CHARGING);
}

TEST_F(ChargingSpinning, ASpinningBarrelFiresOnTheStepItReachesFullSpeed) {
  CTestWeaponEntity *pen = NewSpinning(0.5f, 3.0f);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_hsaPartMover.Get(), nullptr);
  HoldFire();
  // 1000 degrees a second more each second: 500 at the tenth step of 0.05 s.
  for (INDEX iStep = 0; iStep <= 10; iStep++) {
    StepAtRate(20, 0.05f * iStep, 0.05f * iStep);
    // The step at time 0 already adds 50, so step 9 gives 50 * 10 = 500 and fires. Step 10 would
    // give 550 and is held at 500.
    EXPECT_NEAR(pen->en_fSpinningVelocityDeg, std::min(50.0f * (iStep + 1), 500.0f), 1e-3f) << iStep;
    EXPECT_EQ(pen->Shots(), iStep >= 9 ? 1 : 0) << iStep;
    if (iStep == 0) { EXPECT_EQ(pen->en_wsState, WS_SPIN_FIRING); }
  }
  // Released, it slows by 500 / 3 degrees a second and fires no more.
  ReleaseFire();
  StepAtRate(20, 0.55f, 0.55f);
  // One step takes off 500 / 3 * 0.05, about 8.3, which leaves about 491.7.
  EXPECT_NEAR(pen->en_fSpinningVelocityDeg, 500.0f - 500.0f / 3.0f * 0.05f, 1e-3f);
  StepAtRate(20, 0.6f, 1.6f);
  // The 21 steps from 0.6 to 1.6 s and the one before make 22 * 0.05 = 1.1 s of slowing, down to
  // about 316.7. The tolerance is wider because rounding adds up over the steps.
  EXPECT_NEAR(pen->en_fSpinningVelocityDeg, 500.0f - 500.0f / 3.0f * 1.1f, 1e-2f);
  EXPECT_EQ(pen->Shots(), 1);
}

TEST_F(ChargingSpinning, SpinTimesOfNothingReachTheirEndAtOnce) {
  // Zero and a negative time both count as no time at all: one step takes the barrel to full
  // speed, and one step stops it.
  CTestWeaponEntity *pen = NewSpinning(0.0f, -1.0f);
  ASSERT_NE(pen, nullptr);
  HoldFire();
  StepAtRate(20, 0.0f, 0.0f);
  EXPECT_EQ(pen->en_fSpinningVelocityDeg, 500.0f);
  ReleaseFire();
  StepAtRate(20, 0.05f, 0.05f);
  EXPECT_EQ(pen->en_fSpinningVelocityDeg, 0.0f);
  // A division by a spin time of zero would leave infinity or NaN in the angle, where it would
  // stay for later steps.
  EXPECT_TRUE(std::isfinite(pen->en_fSpinningPartAngleRad));
}

TEST_F(ChargingSpinning, TheLeftHandWaitsForTheRightHandsShotAndTheDelay) {
  Carry({WI_COLT, WI_DOUBLE_COLT}, 50);
  CTestWeaponEntity *penRight = NewWeapon(WI_COLT, TRUE);
  CTestWeaponEntity *penLeft = NewWeapon(WI_COLT, FALSE);
  ASSERT_NE(penRight, nullptr);
  ASSERT_NE(penLeft, nullptr);
  SetSeconds(0.0f);
  BOOL bStop = FALSE;
  // The right hand has not fired yet.
  EXPECT_FALSE(penLeft->BeginFiring(&bStop));
  EXPECT_TRUE(penRight->BeginFiring(&bStop));
  EXPECT_EQ(penRight->Shots(), 1);
  // The delay runs from the right hand's shot at 0 s. At 0.19 s the left hand still refuses, and
  // at exactly 0.2 s it may fire.
  SetSeconds(0.19f);
  EXPECT_FALSE(penLeft->BeginFiring(&bStop));
  EXPECT_EQ(penLeft->Shots(), 0);
  SetSeconds(0.2f);
  EXPECT_TRUE(penLeft->BeginFiring(&bStop));
  EXPECT_EQ(penLeft->Shots(), 1);
  EXPECT_FALSE(bStop);
}
