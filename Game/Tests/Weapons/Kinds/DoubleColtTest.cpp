// The colt and the double colt: a reload asked for while busy waits for the
// colt to be idle; the right colt reloads only after a shot and has the left
// one follow; the left colt fires only in the right one's recoil and after
// the pair's delay, and the right does not fire while the left reloads.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Input/Vibration/VibrationFX.h"

namespace {

using CTestColt = TTestKindWeapon<CColtWeaponEntity>;

class DoubleColt : public TestKindWeaponWorld {
protected:
  // Colt parameters that reload after six shots (0.8 s) and fire for 0.3 s.
  Ptr<CBaseWeaponParams> ColtParams(void) {
    Ptr<CColtWeaponParams> pcwp = NewKindParams<CColtWeaponParams>(0.3f);
    pcwp->bwp_ctFiresToReload = 6;
    return Ptr<CBaseWeaponParams>(pcwp.Get());
  }
  CTestColt *NewColt(WeaponIndex wi, BOOL bRightHand, Ptr<CBaseWeaponParams> pbwp = nullptr) {
    return NewKind<CColtWeaponEntity>(wi, pbwp.Get() != nullptr ? pbwp : ColtParams(), bRightHand);
  }
  // Steps of 0.05 s until the colt is in the state; FALSE after 3 s.
  BOOL StepUntil(CBaseWeaponEntity *pen, WeaponState ws) {
    for (INDEX i = 0; i < 60; i++) {
      if (pen->en_wsState == ws) return TRUE;
      StepBy(0.05f);
    }
    return pen->en_wsState == ws;
  }
};

TEST_F(DoubleColt, AReloadAskedForWhileTheColtRecoilsStartsOnTheFirstStepItIsIdle) {
  Ptr<CBaseWeaponParams> pbwp = ColtParams();
  Ptr<CVibrationFX> pvfx(new (mdTypeOf<CVibrationFX>()) CVibrationFX);
  pbwp->bwp_pvfxChargingVibration = pvfx;
  CTestColt *pen = NewColt(WI_COLT, TRUE, pbwp);
  HoldFire();
  StepBy(0.05f);
  ReleaseFire();
  ASSERT_EQ(pen->Shots(), 1);
  ASSERT_EQ(pen->en_wsState, WS_RECOIL);
  EXPECT_EQ(pen->en_tmReloadDesired, WPN_TIME_NONE);
  pen->StartReload();
  EXPECT_EQ(pen->en_wsState, WS_RECOIL);
  EXPECT_EQ(pen->en_tmReloadDesired, Now());
  // The recoil ends in a think, after the colts' step: the next step reloads.
  for (INDEX i = 0; i < 20 && pen->en_wsState == WS_RECOIL; i++) StepBy(0.05f);
  ASSERT_EQ(pen->en_wsState, WS_IDLE);
  StepBy(0.05f);
  EXPECT_EQ(pen->en_wsState, WS_RELOAD);
  EXPECT_EQ(pen->en_tmReloadDesired, WPN_TIME_NONE);
  EXPECT_EQ(pen->en_ctShootsFiredFromRound, 0);
  // The reload plays the charging vibration on the colt's source.
  ASSERT_NE(pen->en_pvsCharging, nullptr);
  EXPECT_EQ(pen->en_pvsCharging->vs_pvcChannel->vc_pvfxPlaying.Get(), pvfx.Get());
  EXPECT_EQ(pen->en_pvsCharging->vs_pvcChannel->vc_ulFlags, WPN_COLT_RELOAD_VIBRATION_FLAGS);
  EXPECT_TRUE(StepUntil(pen, WS_IDLE));
}

TEST_F(DoubleColt, ARightColtReloadsOnlyAfterAShotAndHasTheLeftOneFollow) {
  CTestColt *penRight = NewColt(WI_DOUBLE_COLT, TRUE);
  CTestColt *penLeft = NewColt(WI_DOUBLE_COLT, FALSE);
  ASSERT_EQ(penRight->en_wiWeaponIndex, WI_DOUBLE_COLT);
  // Nothing fired since the last reload: neither reloads.
  penRight->StartReload();
  EXPECT_EQ(penRight->en_wsState, WS_IDLE);
  EXPECT_EQ(penRight->en_tmReloadDesired, WPN_TIME_NONE);
  EXPECT_EQ(penLeft->en_tmReloadDesired, WPN_TIME_NONE);
  StepBy(0.05f);
  EXPECT_EQ(penLeft->en_wsState, WS_IDLE);

  HoldFire();
  StepBy(0.05f);
  ReleaseFire();
  ASSERT_EQ(penRight->Shots(), 1);
  ASSERT_TRUE(StepUntil(penRight, WS_IDLE));
  ASSERT_TRUE(StepUntil(penLeft, WS_IDLE));
  const Time tmAsked = Now();
  penRight->StartReload();
  EXPECT_EQ(penRight->en_wsState, WS_RELOAD);
  EXPECT_EQ(penLeft->en_tmReloadDesired, timAddTime(tmAsked, WPN_LEFT_COLT_RELOAD_DELAY));
  EXPECT_TRUE(penLeft->NeedsReload() == FALSE);
  // The left colt starts its reload on the first step at that time.
  while (Now() + timFromSeconds(0.05f) < penLeft->en_tmReloadDesired) {
    StepBy(0.05f);
    EXPECT_NE(penLeft->en_wsState, WS_RELOAD);
  }
  StepBy(0.05f);
  EXPECT_EQ(penLeft->en_wsState, WS_RELOAD);
  EXPECT_EQ(penLeft->en_tmReloadDesired, WPN_TIME_NONE);
}

TEST_F(DoubleColt, TheLeftColtFiresOnlyInTheRightOnesRecoilAndAfterThePairsDelay) {
  CTestColt *penRight = NewColt(WI_DOUBLE_COLT, TRUE);
  CTestColt *penLeft = NewColt(WI_DOUBLE_COLT, FALSE);
  const FLOAT fDelay = penLeft->GetParams()->bwp_fDoubleWeaponFireDelay;
  HoldFire();
  BOOL bLeftRecoiledWithTheRight = FALSE;
  for (INDEX i = 0; i < 150; i++) {
    StepBy(0.01f);
    if (penRight->en_wsState == WS_RECOIL && penLeft->en_wsState != WS_RECOIL && penLeft->IsInRecoil()) {
      bLeftRecoiledWithTheRight = TRUE;
    }
  }
  ReleaseFire();
  ASSERT_GE(penRight->Shots(), 2);
  ASSERT_GE(penLeft->Shots(), 2);
  EXPECT_TRUE(bLeftRecoiledWithTheRight);
  const FLOAT fRecoil = penRight->GetRecoilDuration();
  for (const Time &tmLeft : penLeft->tkw_atmShots) {
    // The right colt's last shot before it.
    Time tmRight = WPN_TIME_NONE;
    for (const Time &tm : penRight->tkw_atmShots) {
      if (tm <= tmLeft) tmRight = tm;
    }
    ASSERT_NE(tmRight, WPN_TIME_NONE);
    const FLOAT fSince = timToSeconds(tmLeft - tmRight);
    EXPECT_GE(fSince, fDelay - 1e-4f);
    EXPECT_LT(fSince, fRecoil);
  }
}

TEST_F(DoubleColt, TheRightColtDoesNotFireWhileTheLeftOneReloads) {
  CTestColt *penRight = NewColt(WI_DOUBLE_COLT, TRUE);
  CTestColt *penLeft = NewColt(WI_DOUBLE_COLT, FALSE);
  // The left colt reloads whenever asked (0.8 s).
  penLeft->StartReload();
  ASSERT_EQ(penLeft->en_wsState, WS_RELOAD);
  HoldFire();
  for (INDEX i = 0; i < 12; i++) {
    StepBy(0.05f);
    if (penLeft->en_wsState == WS_RELOAD) { EXPECT_EQ(penRight->Shots(), 0) << i; }
  }
  EXPECT_TRUE(StepUntil(penLeft, WS_IDLE));
  StepBy(0.05f);
  ReleaseFire();
  EXPECT_GE(penRight->Shots(), 1);
}

}  // namespace
