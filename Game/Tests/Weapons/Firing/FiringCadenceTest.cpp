// How many shots are due: one per recoil with the unused part of a period
// carried over, the first of a run at once, refusals of a recoil or delta
// that cannot time anything, and the cap on shots fired in one call.
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Tests/LogLines.h"
#include <limits>

namespace {

class FiringCadence : public TestWeaponWorld {
protected:
  CTestWeaponEntity *fc_pen = nullptr;

  void SetUp(void) override {
    TestWeaponWorld::SetUp();
    fc_pen = NewWeapon(WI_TOMMY_GUN);
    ASSERT_NE(fc_pen, nullptr);
  }
  // The weapon inside a run: its last shot at fLastShot seconds, recoiling
  // fRecoil seconds.
  void InRun(FLOAT fLastShot, FLOAT fRecoil) {
    fc_pen->en_wsState = WS_RECOIL;
    fc_pen->en_bFirstInARawFiring = FALSE;
    fc_pen->en_tmLastFire = tww_tmStart + timFromSeconds(fLastShot);
    fc_pen->en_fRecoilDuration = fRecoil;
  }
  FLOAT SecondsSinceLastFire(void) const { return timToSeconds(Now() - fc_pen->en_tmLastFire); }
  void Fire(void) {
    BOOL bStop = FALSE;
    fc_pen->FireDueShots(0.0f, &bStop);
    EXPECT_FALSE(bStop);
  }
};

}  // namespace

TEST_F(FiringCadence, ShotsComeOnePerRecoilAndTheRestOfAPeriodCarriesOver) {
  InRun(0.0f, 0.1f);
  SetSeconds(0.35f);
  Fire();
  EXPECT_EQ(fc_pen->Shots(), 3);
  EXPECT_NEAR(SecondsSinceLastFire(), 0.05f, 1e-5f);
  EXPECT_EQ(fc_pen->en_wsState, WS_RECOIL);
  SetSeconds(0.41f);
  Fire();
  EXPECT_EQ(fc_pen->Shots(), 4);
  EXPECT_NEAR(SecondsSinceLastFire(), 0.01f, 1e-5f);
  // Less than a period since: nothing, and the last fire stays.
  const Time tmLast = fc_pen->en_tmLastFire;
  SetSeconds(0.45f);
  Fire();
  EXPECT_EQ(fc_pen->Shots(), 4);
  EXPECT_EQ(fc_pen->en_tmLastFire, tmLast);
}

TEST_F(FiringCadence, TheFirstShotAfterAPressGoesInTheSameStep) {
  // The last run ended long ago, and a moment ago: the press fires at once.
  for (const FLOAT fLastShot : {-50.0f, -0.01f}) {
    fc_pen->en_tmLastFire = tww_tmStart + timFromSeconds(fLastShot);
    const INDEX ctBefore = fc_pen->Shots();
    SetSeconds(0.0f);
    HoldFire();
    StepBy(1.0f / 60.0f);
    EXPECT_EQ(fc_pen->Shots(), ctBefore + 1) << fLastShot;
    ASSERT_FALSE(fc_pen->tw_atmShots.empty());
    EXPECT_EQ(fc_pen->tw_atmShots.back(), Now()) << fLastShot;
    EXPECT_EQ(fc_pen->en_tmLastFire, Now()) << fLastShot;
    ReleaseFire();
    StepBy(1.0f);
    EXPECT_EQ(fc_pen->en_wsState, WS_IDLE) << fLastShot;
  }
}

TEST_F(FiringCadence, ARecoilThatTimesNothingRefusesWithTheWeaponsName) {
  fc_pen->en_wiWeaponIndex = WI_COLT;
  Carry({WI_COLT}, 50);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (const FLOAT fRecoil : {0.0f, -0.1f, fNaN, fInf}) {
    InRun(0.0f, fRecoil);
    const Time tmLast = fc_pen->en_tmLastFire;
    SetSeconds(0.5f);
    CLogLines ll;
    Fire();
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Invalid recoil duration for weapon WI_COLT\n"}) << fRecoil;
    EXPECT_EQ(fc_pen->Shots(), 0) << fRecoil;
    EXPECT_EQ(fc_pen->en_wsState, WS_RECOIL) << fRecoil;
    EXPECT_EQ(fc_pen->en_tmLastFire, tmLast) << fRecoil;
  }
  // The first shot of a run needs no recoil.
  fc_pen->en_bFirstInARawFiring = TRUE;
  Fire();
  EXPECT_EQ(fc_pen->Shots(), 1);
}

TEST_F(FiringCadence, NoTimeSinceTheLastShotRefusesWithTheWeaponsName) {
  InRun(0.2f, 0.1f);
  SetSeconds(0.2f);
  CLogLines ll;
  Fire();
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Invalid 'delta from last fire time' for weapon WI_TOMMY_GUN\n"});
  EXPECT_EQ(fc_pen->Shots(), 0);
  EXPECT_EQ(fc_pen->en_wsState, WS_RECOIL);
}

TEST_F(FiringCadence, OneCallFiresAThousandShotsAtMostAndDropsTheBacklog) {
  Carry({WI_TOMMY_GUN}, 999);
  tww_ppl->en_ulCheatFlags |= PCF_INFINITE_AMMO;
  InRun(0.0f, 1e-6f);
  SetSeconds(1.0f);
  Fire();
  EXPECT_EQ(fc_pen->Shots(), 1000);
  // What remains is less than one period.
  EXPECT_LT(SecondsSinceLastFire(), 1e-5f);
}
