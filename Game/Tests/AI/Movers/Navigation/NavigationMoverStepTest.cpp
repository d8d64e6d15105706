// The navigation mover's steps: how it steers along its path, hands back at
// the end, fails and pauses where the mesh leads nowhere, plans anew when
// its destination moves, keeps a forced target and shows its path; and the
// don't-move and dummy movers.
#include "Game/Tests/AI/Movers/Navigation/NavigationMoverSupport.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/Tests/AI/GenericBehaviors/GenericBehaviorTestSupport.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

namespace {

class NavigationMoverStep : public NavigationMoverFixture {
protected:
  void SetUp(void) override {
    NavigationMoverFixture::SetUp();
    NewWalker(Vector3f(1, 0, 1));
  }
  // Moves the foe and lets the mover's record see it.
  void MoveFoe(const Vector3f &vPosition) {
    SetFoeAt(vPosition);
    PrepareStep();
  }
};

}  // namespace

TEST_F(NavigationMoverStep, AnUnreachableDestinationFailsAndTheBrainHoldsThePuppetForOneToThreeSeconds) {
  MakeFloor(3);
  CutAfterSquare(1);
  SetFoeAt(Vector3f(1, 0, 29));
  CMNavigationMovingType *pmc = InstallNavigation();
  EXPECT_EQ(pmc->MoveStep(), CMR_NAVIGATION_FAILED);
  // Through the brain: a navigation area mover fails, "Don't move" holds
  // the puppet for a while.
  mf_pbr->StopMover();
  AddArea("Hunt", 100.0f, NewMover<CMNavigationMovingType>());
  mf_pen->en_mtMoveType = MT_GOAL_POINT;
  const FLOAT fDelay = mf_pbr->MovingStep();
  ASSERT_NE(mf_pbr->en_hmcCharacterMover, nullptr);
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover->mdGetDataType(), mdTypeOf<CMCDontMove>());
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover->GetDisplayName(), CString("Don't move"));
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_NAVIGATION_FAILED);
  EXPECT_GE(fDelay, 1.0f);
  EXPECT_LE(fDelay, 3.0f);
  mf_pbr->MovingStep();
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
}

TEST_F(NavigationMoverStep, AReachableTwoPointPathSendsThePuppetToItsEndAndTheNextStepHandsBack) {
  // Walker and foe in the first triangle of one square.
  MakeFloor(1);
  SetFoeAt(Vector3f(3, 0, 5));
  CMNavigationMovingType *pmc = InstallNavigation();
  EXPECT_EQ(pmc->MoveStep(), CMR_OK);
  ASSERT_NE(pmc->mc_ptpfPathFinder, nullptr);
  ASSERT_EQ(Path(pmc).GetPathPointCount(), 2);
  EXPECT_EQ(pmc->mc_iCurrentWayPoint, 1);
  EXPECT_EQ(pmc->mc_vCurrentWayPoint, Vector3f(3, 0, 5));
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(3, 0, 5));
  EXPECT_TRUE(mf_pen->en_bPassThroughGoalPoint);
  EXPECT_EQ(pmc->MoveStep(), CMR_REPLACE_ME);
}

TEST_F(NavigationMoverStep, TheSteeringLooksSixPointsAheadAndKeepsAPointOnlyTheStartSees) {
  MakeFloor(3);
  SetFoeAt(Vector3f(1, 0, 29));
  CMNavigationMovingType *pmc = InstallNavigation();
  ASSERT_TRUE(pmc->PlanPath());
  ASSERT_EQ(Path(pmc).GetPathPointCount(), 7);
  const struct {
    FLOAT fReach;
    BOOL bSteers;
    INDEX iPoint;
  } aCases[] = {
    {3e38f, TRUE, 5},   // every point in sight: the sixth from the current one
    {0.5f, TRUE, 0},    // only the start: the index stays and nothing is sent
    {-1.0f, FALSE, 0},  // not even the start
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fReach);
    nm_wi.nw_fReach = c.fReach;
    pmc->mc_iCurrentWayPoint = 0;
    mf_pen->StopMoving();
    EXPECT_EQ(pmc->SteerToWayPoint(), c.bSteers);
    EXPECT_EQ(pmc->mc_iCurrentWayPoint, c.iPoint);
    if (c.iPoint > 0) {
      EXPECT_EQ(mf_pen->en_vGoalPoint, Path(pmc).GetPathPoint(c.iPoint));
      EXPECT_EQ(pmc->mc_vCurrentWayPoint, Path(pmc).GetPathPoint(c.iPoint));
    } else {
      EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
    }
  }
  // A path with no point in reach fails the step.
  EXPECT_EQ(pmc->MoveStep(), CMR_NAVIGATION_FAILED);
}

TEST_F(NavigationMoverStep, AReachedPointLeadsOnOrPlansAnewOrStops) {
  MakeFloor(3);
  SetFoeAt(Vector3f(1, 0, 29));
  CMNavigationMovingType *pmc = InstallNavigation();
  ASSERT_TRUE(pmc->PlanPath());
  // Points 1, 2 and 3 are 5.7 m, 9.8 m and 14.5 m from the walker. On
  // from point 1, the puppet is sent through point 2, the farthest in reach.
  nm_wi.nw_fReach = 12.0f;
  pmc->OnGoalReached();
  EXPECT_EQ(pmc->mc_iCurrentWayPoint, 2);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
  EXPECT_EQ(mf_pen->en_vGoalPoint, Path(pmc).GetPathPoint(2));
  // Point 3 beyond reach: from point 1 the index moves on to 2 and nothing
  // is sent.
  pmc->mc_iCurrentWayPoint = 1;
  mf_pen->StopMoving();
  pmc->OnGoalReached();
  EXPECT_EQ(pmc->mc_iCurrentWayPoint, 2);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
  // From point 2 nothing ahead is in reach: a new path is planned and
  // steered into.
  SetSeconds(12.0);
  pmc->OnGoalReached();
  EXPECT_EQ(pmc->mc_tmLastCached, Time{12 * TIM_ONESECOND});
  EXPECT_EQ(pmc->mc_iCurrentWayPoint, 2);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
  // Nothing in reach at all: the new path does not steer either, and the
  // puppet stops.
  nm_wi.nw_fReach = -1.0f;
  SetSeconds(13.0);
  pmc->OnGoalReached();
  ASSERT_NE(pmc->mc_ptpfPathFinder, nullptr);
  EXPECT_EQ(pmc->mc_tmLastCached, Time{13 * TIM_ONESECOND});
  EXPECT_EQ(pmc->mc_iCurrentWayPoint, 0);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
  // Past the last point the puppet stops; without a path too.
  nm_wi.nw_fReach = 3e38f;
  mf_pen->en_mtMoveType = MT_GOAL_POINT;
  pmc->mc_iCurrentWayPoint = Path(pmc).GetPathPointCount() - 1;
  pmc->OnGoalReached();
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
  pmc->DropPath();
  mf_pen->en_mtMoveType = MT_GOAL_POINT;
  pmc->OnGoalReached();
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
}

TEST_F(NavigationMoverStep, ADestinationThatMovedFarEnoughAfterASecondDropsThePath) {
  MakeFloor(4);
  // The foe 28 m away on the walker's line: a move of 0.02 x 28 = 0.56 m counts.
  const struct {
    FLOAT fMoved;
    DOUBLE dSeconds;
    BOOL bDropped;
  } aCases[] = {
    {0.5f, 2.0, FALSE},
    {0.6f, 2.0, TRUE},
    {5.0f, 1.0, FALSE},
    {5.0f, 1.01, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fMoved);
    SCOPED_TRACE(c.dSeconds);
    SetSeconds(10.0);
    nm_wi.nw_fReach = 12.0f;
    MoveFoe(Vector3f(1, 0, 29));
    CMNavigationMovingType *pmc = InstallNavigation();
    ASSERT_EQ(pmc->MoveStep(), CMR_OK);
    ASSERT_NE(pmc->mc_ptpfPathFinder, nullptr);
    SetSeconds(10.0 + c.dSeconds);
    MoveFoe(Vector3f(1, 0, 29 - c.fMoved));
    EXPECT_EQ(pmc->MoveStep(), CMR_OK);
    EXPECT_EQ(pmc->mc_ptpfPathFinder == nullptr, c.bDropped);
    if (c.bDropped) {
      // The next step plans for the new place.
      EXPECT_EQ(pmc->MoveStep(), CMR_OK);
      EXPECT_EQ(pmc->mc_vLastCachedDestination, Vector3f(1, 0, 29 - c.fMoved));
    }
  }
}

TEST_F(NavigationMoverStep, AForcedTargetStaysTheDestinationForTheMoversLife) {
  MakeFloor(4);
  nm_wi.nw_fReach = 12.0f;
  SetFoeAt(Vector3f(1, 0, 39));
  mf_pbr->en_bForcedNavTarget = TRUE;
  mf_pbr->en_vNavTargetPoint = Vector3f(9, 0, 25);
  CMNavigationMovingType *pmc = InstallNavigation();
  EXPECT_EQ(pmc->MoveStep(), CMR_OK);
  EXPECT_FALSE(mf_pbr->en_bForcedNavTarget);
  EXPECT_FALSE(pmc->mc_bUpdateDestinationPeriodically);
  EXPECT_EQ(Path(pmc).GetPathPoint(Path(pmc).GetPathPointCount() - 1), Vector3f(9, 0, 25));
  // The foe runs far off long after: the path stays, and a new one still
  // leads to the target.
  SetSeconds(20.0);
  MoveFoe(Vector3f(1, 0, 5));
  CTriangularPathFinder *ptpf = pmc->mc_ptpfPathFinder;
  EXPECT_EQ(pmc->MoveStep(), CMR_OK);
  EXPECT_EQ(pmc->mc_ptpfPathFinder, ptpf);
  pmc->DropPath();
  EXPECT_EQ(pmc->MoveStep(), CMR_OK);
  ASSERT_NE(pmc->mc_ptpfPathFinder, nullptr);
  EXPECT_EQ(Path(pmc).GetPathPoint(Path(pmc).GetPathPointCount() - 1), Vector3f(9, 0, 25));
  EXPECT_EQ(pmc->GetFoePosition(), Vector3f(9, 0, 25));
}

TEST_F(NavigationMoverStep, ThePathIsShownUnderItsCategoryWithLabelledPointsAndIsReplacedByTheNextPlan) {
  MakeFloor(3);
  SetFoeAt(Vector3f(1, 0, 29));
  CMNavigationMovingType *pmc = InstallNavigation();
  const CMetaHandle mh(mf_pbr, mf_pbr->mdGetDataType());
  auto Find = [&](const char *strName) { return dbgFindDebugObject(mh, dbg_idNavCharacterMovingPath, strName); };
  auto FindVector = [&](const char *strName) {
    return dbgFindDebugObject(mh, CMetaHandle(), IDENT("Vector"), dbg_idNavCharacterMovingPath, strName);
  };
  {
    CGbtDebugging dbg(TRUE, dbg_idNavCharacterMovingPath);
    ASSERT_TRUE(pmc->PlanPath());
    const INDEX ctPoints = Path(pmc).GetPathPointCount();
    for (INDEX i = 0; i < ctPoints; i++) {
      SCOPED_TRACE(i);
      CDebugViewPoint *pdvp = dynamic_cast<CDebugViewPoint *>(Find(CString::PrintF("Path point %1", i).ConstData()));
      ASSERT_NE(pdvp, nullptr);
      EXPECT_EQ(pdvp->dvp_vPoint, Path(pmc).GetPathPoint(i));
      EXPECT_EQ(pdvp->do_strText, CString::FromInt(i));
      EXPECT_TRUE(pdvp->do_bDrawLabel);
      CDebugViewPointVector *pdvpv =
        dynamic_cast<CDebugViewPointVector *>(FindVector(CString::PrintF("Path segment %1", i).ConstData()));
      if (i + 1 == ctPoints) {
        EXPECT_EQ(pdvpv, nullptr);
        continue;
      }
      ASSERT_NE(pdvpv, nullptr);
      EXPECT_EQ(pdvpv->dvpv_vPoint + pdvpv->dvpv_vVector, Path(pmc).GetPathPoint(i + 1));
    }
    // A shorter path leaves none of the longer one's points.
    MoveFoe(Vector3f(3, 0, 5));
    ASSERT_TRUE(pmc->PlanPath());
    ASSERT_EQ(Path(pmc).GetPathPointCount(), 2);
    EXPECT_NE(Find("Path point 1"), nullptr);
    EXPECT_EQ(Find("Path point 2"), nullptr);
    EXPECT_NE(FindVector("Path segment 0"), nullptr);
    EXPECT_EQ(FindVector("Path segment 1"), nullptr);
    dbgRemoveDebugObjects(mh, IDENT(), IDENT());
  }
  // With debugging not allowed nothing is shown.
  CGbtDebugging dbg(FALSE, dbg_idNavCharacterMovingPath);
  ASSERT_TRUE(pmc->PlanPath());
  EXPECT_EQ(Find("Path point 0"), nullptr);
}

TEST_F(NavigationMoverStep, DontMoveStopsThePuppetAndTheDummyOnlySetsTheLookAhead) {
  SetFoeAt(Vector3f(1, 0, 29));
  PrepareStep();
  // Don't move through the brain: the puppet stops and stays stopped.
  CMCDontMove *pmcTemplate = NewMover<CMCDontMove>();
  mf_pbr->SetMover(pmcTemplate, MR_FORCED);
  aiDeleteMover(pmcTemplate);
  mf_pen->en_mtMoveType = MT_GOAL_POINT;
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover->MoveStep(), CMR_OK);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
  EXPECT_FALSE(mf_pbr->en_hmcCharacterMover->CanUseNavigation());

  const struct {
    BOOL bLookAtFoe;
    BOOL bLookAhead;
  } aCases[] = {{TRUE, FALSE}, {FALSE, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bLookAtFoe);
    CMCDummy *pmcDummy = NewMover<CMCDummy>();
    pmcDummy->mc_bLookAtFoe = c.bLookAtFoe;
    pmcDummy->mc_fAutoOffTime = 0.0f;
    mf_pbr->SetMover(pmcDummy, MR_TACTIC);
    aiDeleteMover(pmcDummy);
    SMoveCharacter *pmc = mf_pbr->en_hmcCharacterMover;
    ASSERT_NE(pmc, nullptr);
    EXPECT_TRUE(pmc->CanWorkWithoutFoe());
    EXPECT_EQ(pmc->GetMovingPeriodOverride(30.0f), 0.1f);
    EXPECT_FLOAT_EQ(mf_pbr->GetMovePeriod(), 0.1f);
    // Long past its auto-off time it goes on, and leaves the puppet's goal alone.
    SetSeconds(100.0);
    mf_pen->en_mtMoveType = MT_GOAL_POINT;
    mf_pen->en_bLookAhead = !c.bLookAhead;
    EXPECT_EQ(pmc->MoveStep(), CMR_OK);
    EXPECT_EQ(mf_pen->en_bLookAhead, c.bLookAhead);
    EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
    EXPECT_TRUE(pmc->mc_bFirstTimeExecuted);
  }
  CDataType *pdt = mdFindDataTypeByName("CMCDummy");
  ASSERT_NE(pdt, nullptr);
  EXPECT_EQ(static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName, IDENT("Dummy"));
  EXPECT_EQ(static_cast<CDataType_Struct *>(pdt)->GetBaseStruct(), mdTypeOf<SMoveCharacter>());
}
