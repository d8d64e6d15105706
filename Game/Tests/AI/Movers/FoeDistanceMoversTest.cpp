// The four foe-distance movers: towards the foe (and the shore rule), away
// from it, circling it and keeping a distance.
#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/AI/Movers/MoverNavigation.h"
#include "Game/AI/Behaviors/BehaviorEnums.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include <cmath>

namespace {

class FoeDistanceMovers : public MoverFixture {
protected:
  void SetUp(void) override {
    MoverFixture::SetUp();
    NewWalker(Vector3f(0, 0, 0));
    SetFoeAt(Vector3f(0, 0, -30));
    AddArea("Near", 10.0f);
    AddArea("Mid", 40.0f);
    AddArea("Far", 100.0f);
  }
  // The walker's clone of the template after one step.
  template<class T> T *Run(T *pmcTemplate, MoverReason mr = MR_AREA) {
    mf_pbr->SetMover(pmcTemplate, mr);
    aiDeleteMover(pmcTemplate);
    PrepareStep();
    mf_pen->en_mtMoveType = MT_DESIRED_TEMPO_LOOK;
    // Far from any target, so no target counts as already reached.
    mf_pen->en_vLastReachedGoalPoint = Vector3f(1000, 0, 1000);
    T *pmc = static_cast<T *>(mf_pbr->en_hmcCharacterMover);
    pmc->MoveStep();
    return pmc;
  }
};

// The same with a debug configuration whose flags and mover category are
// put back afterwards.
class FoeDistanceMoversDebug : public FoeDistanceMovers {
protected:
  BOOL fmd_bStartedConfig = FALSE;
  BOOL fmd_bAllowed = FALSE;
  BOOL fmd_bActive = FALSE;

  void SetUp(void) override {
    FoeDistanceMovers::SetUp();
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      fmd_bStartedConfig = TRUE;
    }
    // A fresh configuration knows only the categories registered since.
    dbgRegisterDebugCategory(dbg_idCharacterMovers);
    fmd_bAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
    fmd_bActive = dbgIsCategoryActive(dbg_idCharacterMovers);
    dbgRemoveAllDebugObjects();
  }
  void TearDown(void) override {
    dbgRemoveAllDebugObjects();
    dbgSetCategoryActive(dbg_idCharacterMovers, fmd_bActive);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = fmd_bAllowed;
    if (fmd_bStartedConfig) svcStopDebugConfig();
    FoeDistanceMovers::TearDown();
  }
  CDebugObject *Find(const char *strName) {
    return dbgFindDebugObject(CMetaHandle(mf_pbr, mf_pbr->mdGetDataType()), dbg_idCharacterMovers, strName);
  }
};

}  // namespace

TEST_F(FoeDistanceMoversDebug, CirclingShowsItsRangesAroundTheFoeOnlyWhileTheMoverCategoryIsOn) {
  static const char *const astrNames[] = {"inner core", "outer core", "desired range"};
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  dbgSetCategoryActive(dbg_idCharacterMovers, TRUE);
  CMCCircleAroundFoe *pmc = Run(NewMover<CMCCircleAroundFoe>());
  for (const char *strName : astrNames) {
    SCOPED_TRACE(strName);
    CDebugViewPoint *pdvp = dynamic_cast<CDebugViewPoint *>(Find(strName));
    ASSERT_NE(pdvp, nullptr);
    EXPECT_EQ(pdvp->dvp_vPoint, Vector3f(0, 0, -30));
  }
  // Area "Mid" (10 to 40), the puppet's random number 0.5: the orbit at 25.
  EXPECT_NEAR(static_cast<CDebugViewPoint *>(Find("desired range"))->dvp_fRadius, 25.0f, 1e-3f);
  const Vector3f vGoalShown = mf_pen->en_vGoalPoint;
  // Off: the next step takes them away and moves the same way.
  dbgSetCategoryActive(dbg_idCharacterMovers, FALSE);
  mf_pen->en_mtMoveType = MT_DESIRED_TEMPO_LOOK;
  pmc->MoveStep();
  for (const char *strName : astrNames) EXPECT_EQ(Find(strName), nullptr) << strName;
  EXPECT_EQ(mf_pen->en_vGoalPoint, vGoalShown);
  // With debugging not allowed nothing is made even with the category on.
  dbgGetDebugConfig()->dc_bDebuggingAllowed = FALSE;
  dbgSetCategoryActive(dbg_idCharacterMovers, TRUE);
  pmc->MoveStep();
  for (const char *strName : astrNames) EXPECT_EQ(Find(strName), nullptr) << strName;
}

TEST_F(FoeDistanceMovers, TowardsFoeStopsANonSwimmerWhoseFoeIsInWater) {
  const struct {
    INDEX dcFoe;
    INDEX dcOwn;
    ULONG ulAbilities;
    BOOL bMoves;
  } aCases[] = {
    {DC_LAND, DC_LAND, 0, TRUE},
    {DC_WATER, DC_LAND, 0, FALSE},
    {DC_WATER, DC_LAND, MA_SWIM, TRUE},
    {DC_WATER, DC_WATER, 0, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.dcFoe << "/" << c.dcOwn << "/" << c.ulAbilities);
    mf_penFoe->mp_dcMedium = c.dcFoe;
    mf_pen->mp_dcMedium = c.dcOwn;
    mf_pen->en_maMoveAbilities = c.ulAbilities;
    Run(NewMover<CMCTowardsFoe>());
    EXPECT_EQ(mf_pen->en_mtMoveType, c.bMoves ? MT_GOAL_POINT : MT_NONE);
    if (c.bMoves) {
      EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(0, 0, -30));
      EXPECT_TRUE(mf_pen->en_bPassThroughGoalPoint);
    }
  }
}

TEST_F(FoeDistanceMovers, TowardsFoeGoesToTheLastSeenPlaceOfAnUnseenFoe) {
  FoeManager()->en_bFoeSeenOnLastTest = FALSE;
  FoeManager()->en_vFoeLastSeenPos = Vector3f(5, 0, -20);
  Run(NewMover<CMCTowardsFoe>());
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(5, 0, -20));
  EXPECT_FALSE(mf_pen->en_bPassThroughGoalPoint);
}

TEST_F(FoeDistanceMovers, AwayFromFoeBacksOffToTheOuterAreaDistance) {
  Run(NewMover<CMCAwayFromFoe>());
  // The foe at 30 m is in "Mid": the outer distance is that of "Far".
  EXPECT_NEAR(mf_pen->en_vGoalPoint.z, 100.0f, 1e-3f);
  EXPECT_NEAR(mf_pen->en_vGoalPoint.x, 0.0f, 1e-3f);
  // A foe right on the puppet: the target is the puppet's own position.
  SetFoeAt(Vector3f(0, 0, 0));
  Run(NewMover<CMCAwayFromFoe>());
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(0, 0, 0));
}

TEST_F(FoeDistanceMovers, CirclingStartsAsItsInitialDirectionSays) {
  const struct {
    InitialCirclingDirection icd;
    BOOL bTemplateRight;
    BOOL bRight;
  } aCases[] = {
    {ICD_NOT_ALTERED, TRUE, TRUE},
    {ICD_NOT_ALTERED, FALSE, FALSE},
    {ICD_LEFT, TRUE, FALSE},
    {ICD_RIGHT, FALSE, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.icd);
    CMCCircleAroundFoe *pmcTemplate = NewMover<CMCCircleAroundFoe>();
    pmcTemplate->en_icdInitialDirection = c.icd;
    pmcTemplate->mc_bCircleRight = c.bTemplateRight;
    EXPECT_EQ(Run(pmcTemplate)->mc_bCircleRight, c.bRight);
  }
  EXPECT_TRUE(NewMover<CMCCircleAroundFoe>()->mc_bCircleRight ? TRUE : FALSE);
}

TEST_F(FoeDistanceMovers, CirclingStepsAlongTheOrbitOfTheAreaAndIgnoresTheTacticRangesOutsideATactic) {
  CMCCircleAroundFoe *pmcTemplate = NewMover<CMCCircleAroundFoe>();
  pmcTemplate->en_icdInitialDirection = ICD_NOT_ALTERED;
  pmcTemplate->mc_fInnerRange = 500.0f;
  pmcTemplate->mc_fOuterRange = 600.0f;
  Run(pmcTemplate);
  // Area "Mid" (10 to 40), the puppet's random number 0.5: radius 25; one
  // step of 2 m towards the orbit point, at the foe's height.
  const Vector3f vGoal = mf_pen->en_vGoalPoint;
  EXPECT_NEAR(Length(vGoal), 2.0f, 1e-3f);
  EXPECT_LT(vGoal.z, 0.0f);
  EXPECT_TRUE(mf_pen->en_bPassThroughGoalPoint);
  // The other way round goes to the other side.
  CMCCircleAroundFoe *pmcLeft = NewMover<CMCCircleAroundFoe>();
  pmcLeft->en_icdInitialDirection = ICD_LEFT;
  Run(pmcLeft);
  EXPECT_NEAR(mf_pen->en_vGoalPoint.x, -vGoal.x, 1e-3f);
}

TEST_F(FoeDistanceMovers, CirclingOnAnOrbitOfNoRadiusTurnsByNothing) {
  CMCCircleAroundFoe *pmcTemplate = NewMover<CMCCircleAroundFoe>();
  pmcTemplate->mc_fInnerRange = 0.0f;
  pmcTemplate->mc_fOuterRange = 0.0f;
  Run(pmcTemplate, MR_TACTIC);
  const Vector3f vGoal = mf_pen->en_vGoalPoint;
  EXPECT_TRUE(std::isfinite(vGoal.x) && std::isfinite(vGoal.y) && std::isfinite(vGoal.z));
  EXPECT_NEAR(vGoal.x, 0.0f, 1e-4f);
  EXPECT_NEAR(vGoal.z, -2.0f, 1e-4f);
}

TEST_F(FoeDistanceMovers, CirclingTurnsOnATimerOnlyWithBothTimesAndOnAWallHitAtMostOnceASecond) {
  CMCCircleAroundFoe *pmcTemplate = NewMover<CMCCircleAroundFoe>();
  pmcTemplate->en_icdInitialDirection = ICD_NOT_ALTERED;
  CMCCircleAroundFoe *pmc = Run(pmcTemplate);
  for (INDEX i = 1; i <= 20; i++) {
    SetSeconds(10.0 + i * 5.0);
    pmc->MoveStep();
    ASSERT_TRUE(pmc->mc_bCircleRight);
  }
  SetSeconds(200.0);
  EXPECT_FALSE(pmc->OnWallHit());
  EXPECT_FALSE(pmc->mc_bCircleRight);
  SetSeconds(200.5);
  pmc->OnWallHit();
  EXPECT_FALSE(pmc->mc_bCircleRight);
  SetSeconds(201.6);
  pmc->OnWallHit();
  EXPECT_TRUE(pmc->mc_bCircleRight);
  EXPECT_FALSE(mf_pbr->ReportWallHitToMover());
  // Both times set: it turns once the drawn wait has passed.
  CMCCircleAroundFoe *pmcTimed = NewMover<CMCCircleAroundFoe>();
  pmcTimed->en_icdInitialDirection = ICD_NOT_ALTERED;
  pmcTimed->en_fChangeDirectionTimeMin = 1.0f;
  pmcTimed->en_fChangeDirectionTimeMax = 2.0f;
  SetSeconds(300.0);
  pmc = Run(pmcTimed);
  SetSeconds(300.9);
  pmc->MoveStep();
  EXPECT_TRUE(pmc->mc_bCircleRight);
  SetSeconds(302.1);
  pmc->MoveStep();
  EXPECT_FALSE(pmc->mc_bCircleRight);
}

TEST_F(FoeDistanceMovers, StayInAreaStandsInsideItsShellAndMovesOutsideIt) {
  // Shell ratio, area ratio; whether the puppet is sent.
  const struct {
    FLOAT fShell;
    FLOAT fRatio;
    BOOL bMoves;
  } aCases[] = {
    {0.0f, 0.0f, FALSE}, {0.0f, 0.3f, FALSE}, {0.0f, 1.0f, FALSE},
    {1.0f, 0.0f, TRUE},  {1.0f, 0.49f, TRUE}, {1.0f, 0.5f, FALSE}, {1.0f, 1.0f, TRUE},
    {0.25f, 0.1f, TRUE}, {0.25f, 0.5f, FALSE}, {0.25f, 0.9f, TRUE},
  };
  CMCStayInArea *pmc = Run(NewMover<CMCStayInArea>());
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fShell << " " << c.fRatio);
    mf_ggp.ggp_fStayInAreaShellRatio = c.fShell;
    mf_pbr->en_asd.asd_fAreaRatio = c.fRatio;
    mf_pen->en_mtMoveType = MT_DESIRED_TEMPO_LOOK;
    EXPECT_EQ(pmc->MoveStep(), CMR_OK);
    EXPECT_EQ(mf_pen->en_mtMoveType, c.bMoves ? MT_GOAL_POINT : MT_NONE);
  }
  // Sent, it goes to the desired distance from the foe: "Mid" is 10 to 40.
  EXPECT_NEAR(mf_pen->en_vGoalPoint.z, -30.0f + 25.0f, 1e-3f);
}

TEST_F(FoeDistanceMovers, StayInAreaForATacticMeasuresItsOwnRatio) {
  mf_ggp.ggp_fStayInAreaShellRatio = 0.5f;
  // Inner, outer, foe distance; whether the puppet is sent.
  const struct {
    FLOAT fInner;
    FLOAT fOuter;
    FLOAT fFoe;
    BOOL bMoves;
  } aCases[] = {
    {10.0f, 30.0f, 20.0f, FALSE}, {10.0f, 30.0f, 12.0f, TRUE}, {10.0f, 30.0f, 29.0f, TRUE},
    {10.0f, 10.0f, 10.0f, TRUE},  {10.0f, 10.0f, 15.0f, TRUE}, {10.0f, 5.0f, 8.0f, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fInner << " " << c.fOuter << " " << c.fFoe);
    SetFoeAt(Vector3f(0, 0, -c.fFoe));
    CMCStayInArea *pmcTemplate = NewMover<CMCStayInArea>();
    pmcTemplate->mc_fInnerRange = c.fInner;
    pmcTemplate->mc_fOuterRange = c.fOuter;
    Run(pmcTemplate, MR_TACTIC);
    EXPECT_EQ(mf_pen->en_mtMoveType, c.bMoves ? MT_GOAL_POINT : MT_NONE);
    if (c.bMoves) EXPECT_TRUE(std::isfinite(mf_pen->en_vGoalPoint.z));
  }
}

TEST_F(FoeDistanceMovers, StayInAreaAnswersOkWhenTheStraightWayIsBlocked) {
  CMvtBlockedWorldInfo wi;
  wldSetWorldInfo(&wi);
  gam_bMoversUseNavigation = TRUE;
  mf_ggp.ggp_fStayInAreaShellRatio = 1.0f;
  SetFoeAt(Vector3f(0, 0, -30));
  CMCStayInArea *pmcTemplate = NewMover<CMCStayInArea>();
  mf_pbr->SetMover(pmcTemplate, MR_AREA);
  aiDeleteMover(pmcTemplate);
  PrepareStep();
  SMoveCharacter *pmc = mf_pbr->en_hmcCharacterMover;
  // The prologue itself asks first; past it the kind keeps quiet.
  EXPECT_EQ(pmc->MoveStep(), CMR_NEED_NAVIGATION);
  mf_pbr->en_mcd.mcd_henFoe = nullptr;
  EXPECT_EQ(pmc->MoveStep(), CMR_OK);
  EXPECT_EQ(pmc->MoveToPoint(Vector3f(1, 0, 0), FALSE, TRUE), CMR_NEED_NAVIGATION);
  wldSetWorldInfo(&mf_wi);
}
