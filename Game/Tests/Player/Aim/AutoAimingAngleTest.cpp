// The aim window the right-hand weapon gives: its own angle curve, else the
// game's, with its widening flags; nothing without a weapon.
#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include <limits>

namespace {

// The test's own params stand in for the game's, so the game's curve gives 4 and the weapon's 7:
// the angle that comes back tells which of the two was read.
class AutoAimingAngle : public PlayerWeaponsFixture {
protected:
  CGlobalGameJorrParams aaa_ggp;
  CGlobalGameJorrParams *aaa_pggpWas = nullptr;

  void SetUp(void) override {
    PlayerWeaponsFixture::SetUp();
    // Kept before the swap. aaa_ggp is a member and dies with the fixture, so TearDown must put
    // this pointer back or the game would go on pointing at a destroyed object.
    aaa_pggpWas = prjGetGlobalGameJorrParams();
    aaa_ggp.ggp_ghAutoAimingAngle.gh_fValue = 4.0f;
    prjSetGlobalGameJorrParams(&aaa_ggp);
  }
  void TearDown(void) override {
    prjSetGlobalGameJorrParams(aaa_pggpWas);
    PlayerWeaponsFixture::TearDown();
  }
};

TEST_F(AutoAimingAngle, TheRightHandWeaponsCurveOrTheGamesGivesTheWindow) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    const char *strCase;
    BOOL bWeapon;
    FLOAT fCurve;  // the weapon's own curve's value; 0: none
    BOOL bH, bV;
    FLOAT fAngle;
  } aCases[] = {
    {"no weapon", FALSE, 0.0f, FALSE, FALSE, 0.0f},
    {"the weapon's curve", TRUE, 7.0f, TRUE, FALSE, 7.0f},
    {"the game's curve", TRUE, 0.0f, FALSE, TRUE, 4.0f},
    {"a curve that gives no number", TRUE, fNaN, TRUE, TRUE, 0.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    if (c.bWeapon) {
      CNotingWeapon *pen = PutNotingWeapon(PH_RIGHT_HAND, WI_TOMMY_GUN);
      Ptr<CBaseWeaponParams> pbwp(new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams);
      pbwp->bwp_bAutoaimingH = c.bH;
      pbwp->bwp_bAutoaimingV = c.bV;
      // A row with 0 makes no curve, which leaves the lookup to the game's. NaN compares unequal
      // to 0, so that row does get a curve, and its expected angle is 0 and not the game's 4.
      if (c.fCurve != 0.0f) pbwp->bwp_pgrAutoAimingAngle = new (mdTypeOf<CValueGraph>()) CValueGraph(c.fCurve);
      pen->en_pbwpWeaponParams = pbwp;
    }
    // No row expects -1, so an output that the call leaves unwritten fails the checks, also in the
    // row without a weapon.
    FLOAT fAngle = -1.0f;
    BOOL bH = -1, bV = -1;
    pw_ppup->GetAutoAimingAngle(20.0f, fAngle, bH, bV);
    EXPECT_FLOAT_EQ(fAngle, c.fAngle);
    EXPECT_EQ(bH, c.bH);
    EXPECT_EQ(bV, c.bV);
    pw_ppup->DeleteHandWeapons();
  }
}

}  // namespace
