// What the movement shows while its debug categories are on, and that it
// takes it away once they are off.
#include "Game/Tests/Puppet/Support/MovementFixture.h"
#include "Game/Puppet/Movement/MovementDebug.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"

namespace {

// Switches on one puppet debug category at a time, runs the steering or the ratio calculation, and
// looks up by name the debug objects that this leaves behind. SetUp makes sure a debug
// configuration exists and knows both categories, then saves the flags the test will change and
// clears the old objects. TearDown works in reverse: the flags go back while the configuration
// still exists, and it is stopped only if SetUp started it.
class PuppetMovementDebug : public MovementFixture {
protected:
  BOOL md_bStartedConfig = FALSE;
  BOOL md_bAllowed = FALSE;
  BOOL md_abActive[2] = {};

  void SetUp(void) override {
    MovementFixture::SetUp();
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      md_bStartedConfig = TRUE;
    }
    // A fresh configuration knows only the categories registered since.
    dbgRegisterDebugCategory(dbg_idPuppetMinSteeringRadius);
    dbgRegisterDebugCategory(dbg_idPuppetMoveRotateRatios);
    md_bAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
    md_abActive[0] = dbgIsCategoryActive(dbg_idPuppetMinSteeringRadius);
    md_abActive[1] = dbgIsCategoryActive(dbg_idPuppetMoveRotateRatios);
    dbgRemoveAllDebugObjects();
  }
  void TearDown(void) override {
    dbgRemoveAllDebugObjects();
    dbgSetCategoryActive(dbg_idPuppetMinSteeringRadius, md_abActive[0]);
    dbgSetCategoryActive(dbg_idPuppetMoveRotateRatios, md_abActive[1]);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = md_bAllowed;
    if (md_bStartedConfig) svcStopDebugConfig();
    MovementFixture::TearDown();
  }
  // Turns debugging on as a whole and sets each of the two categories by comparison, so choosing
  // one always switches the other off.
  void ShowOnly(IDENT idCategory) {
    dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
    dbgSetCategoryActive(dbg_idPuppetMinSteeringRadius, idCategory == dbg_idPuppetMinSteeringRadius);
    dbgSetCategoryActive(dbg_idPuppetMoveRotateRatios, idCategory == dbg_idPuppetMoveRotateRatios);
  }
  CDebugObject *Find(IDENT idKind, IDENT idCategory, const char *strName) {
    return dbgFindDebugObject(CMetaHandle(mf_pen, mf_pen->mdGetDataType()), CMetaHandle(), idKind, idCategory, strName);
  }
};

TEST_F(PuppetMovementDebug, TheSteeringCirclesAndRatiosShowWhileTheirCategoriesAreOn) {
  mf_pen->en_fMinSteerR = 2.0f;
  mf_pen->en_bMovingForward = TRUE;
  mf_pen->SetDesiredTempo(Vector3f(0, 0, -1));
  ShowOnly(dbg_idPuppetMinSteeringRadius);
  mf_pen->SteerTowardsGoalPoint();
  for (const char *strName : {"left", "right"}) {
    CDebugViewPoint *pdvp = dynamic_cast<CDebugViewPoint *>(Find(mov_idSteeringCircleKind, dbg_idPuppetMinSteeringRadius, strName));
    ASSERT_NE(pdvp, nullptr) << strName;
    // A minimum steering radius of 2 shows as a circle of 2.3. The centres lie 3.3 to either side,
    // 1 more than that radius, with left on negative x.
    EXPECT_FLOAT_EQ(pdvp->dvp_fRadius, 2.3f);
    EXPECT_NEAR(pdvp->dvp_vPoint.x, strName[0] == 'l' ? -3.3f : 3.3f, 1e-5f);
  }
  CDebugFloat *pdf = dynamic_cast<CDebugFloat *>(
      dbgFindDebugObject(CMetaHandle(mf_pen, mf_pen->mdGetDataType()), dbg_idPuppetMinSteeringRadius, "Min steering R"));
  ASSERT_NE(pdf, nullptr);
  EXPECT_FLOAT_EQ(pdf->df_fValue, 2.3f);

  ShowOnly(dbg_idPuppetMoveRotateRatios);
  Vector3f vMoving, vRotating;
  mf_pen->CalculateMovingAndRotatingRatios(vMoving, vRotating);
  // Steering runs again with its category off because the circles and the radius value are
  // expected to go during that call, not when the flag changes.
  mf_pen->SteerTowardsGoalPoint();
  EXPECT_EQ(Find(mov_idSteeringCircleKind, dbg_idPuppetMinSteeringRadius, "left"), nullptr);
  EXPECT_EQ(dbgFindDebugObject(CMetaHandle(mf_pen, mf_pen->mdGetDataType()), dbg_idPuppetMinSteeringRadius, "Min steering R"),
            nullptr);
  EXPECT_NE(Find(IDENT("Vector"), dbg_idPuppetMoveRotateRatios, "MovingRatio"), nullptr);
  EXPECT_NE(Find(IDENT("Vector"), dbg_idPuppetMoveRotateRatios, "RotatingRatio"), nullptr);

  // Neither category is chosen here while debugging as a whole stays allowed, so it is the
  // category flag that must take the ratio away.
  ShowOnly(IDENT());
  mf_pen->CalculateMovingAndRotatingRatios(vMoving, vRotating);
  EXPECT_EQ(Find(IDENT("Vector"), dbg_idPuppetMoveRotateRatios, "MovingRatio"), nullptr);
}

}  // namespace
