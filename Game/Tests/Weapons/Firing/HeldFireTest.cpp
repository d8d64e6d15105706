// A test player holding fire on a test weapon: the cadence does not depend
// on the frame rate, and the weapon stops when the ammunition is gone.
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"

namespace {
class HeldFire : public TestWeaponWorld {};
}  // namespace

TEST_F(HeldFire, FiveShotsInHalfASecondAtAnyRateThenTheLastThreeAndTheWeaponGivesUp) {
  for (const INDEX ctRate : {30, 60, 144}) {
    Carry({WI_TOMMY_GUN}, 0);
    SetAmmo(AI_BULLETS, 8);
    CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN);
    ASSERT_NE(pen, nullptr);
    tww_ppl->twp_ctCantBeUsed = 0;
    HoldFire();
    StepAtRate(ctRate, 0.0f, 0.45f);
    EXPECT_EQ(pen->Shots(), 5) << ctRate;
    EXPECT_EQ(Ammo(AI_BULLETS), 3) << ctRate;
    ReleaseFire();
    StepAtRate(ctRate, 0.5f, 1.0f);
    EXPECT_EQ(pen->en_wsState, WS_IDLE) << ctRate;
    HoldFire();
    StepAtRate(ctRate, 1.5f, 2.5f);
    EXPECT_EQ(pen->Shots(), 8) << ctRate;
    EXPECT_EQ(Ammo(AI_BULLETS), 0) << ctRate;
    EXPECT_EQ(pen->en_wsState, WS_CANT_FIRE) << ctRate;
    EXPECT_EQ(tww_ppl->twp_ctCantBeUsed, 1) << ctRate;
    ReleaseFire();
    pen->Delete();
  }
}
