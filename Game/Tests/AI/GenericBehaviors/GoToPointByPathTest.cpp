// The go-to-point-by-path behaviour: its path over the mesh from the end to
// the start, the walk down it to the farthest point in straight reach, and
// its end when there is no mesh, no path or no straight move.

#include "Game/Tests/AI/GenericBehaviors/GoToPointTestSupport.h"
#include "Game/AI/GenericBehaviors/GoToPointByPathBehaviorEntity.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {
class GoToPointByPath : public GoToPointFixture {
protected:
  // The brain runs it as a generic action, whose end it drops.
  CGoToPointByPathEntity *NewByPath(const Vector3f &vStart, const Vector3f &vEnd, BOOL bPassThrough = FALSE) {
    mf_pbr->en_bsState = BS_EXECUTING_GENERIC_ACTION;
    mf_pen->StopMoving();
    CGoToPointByPathProperties *pep = new (mdTypeOf<CGoToPointByPathProperties>()) CGoToPointByPathProperties;
    pep->ep_henBrain = mf_pbr;
    pep->ep_vStartPoint = vStart;
    pep->ep_vEndPoint = vEnd;
    pep->ep_bPassThroughGoalPoint = bPassThrough;
    CGoToPointByPathEntity *pen = new (mdTypeOf<CGoToPointByPathEntity>()) CGoToPointByPathEntity;
    wldAddEntity(pen);
    pen->OnCreate(pep);
    obDeleteObject(pep);
    mf_pbr->SetBehaviorEntity(pen);
    return pen;
  }
  void NextStep(void) { StepTo(Now() + ectDelay(0.00001f)); }
  BOOL Finished(void) const { return mf_pbr->en_henBehavior.Get() == nullptr; }
};
}  // namespace

TEST_F(GoToPointByPath, InOneTriangleOneStraightMoveSendsThePuppetToTheEnd) {
  for (const BOOL bPassThrough : {FALSE, TRUE}) {
    SCOPED_TRACE(bPassThrough);
    MakeFloor(1);
    gtp_wi.cwi_ctMoveTests = 0;
    CGoToPointByPathEntity *pen = NewByPath(Vector3f(1, 0, 1), Vector3f(3, 0, 2), bPassThrough);
    EXPECT_EQ(pen->en_vStartPoint, Vector3f(1, 1, 1));
    EXPECT_EQ(pen->en_vEndPoint, Vector3f(3, 1, 2));
    ASSERT_NE(pen->en_ptpfPathFinder, nullptr);
    ASSERT_EQ(pen->en_ptpfPathFinder->GetPathPointCount(), 2);
    // The path runs from the end to the start.
    EXPECT_EQ(pen->en_ptpfPathFinder->GetPathPoint(0), Vector3f(3, 1, 2));
    EXPECT_EQ(pen->en_ptpfPathFinder->GetPathPoint(1), Vector3f(1, 1, 1));
    EXPECT_EQ(pen->en_iCurrentWayPoint, 1);
    EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
    NextStep();
    EXPECT_EQ(gtp_wi.cwi_ctMoveTests, 1);
    EXPECT_EQ(pen->en_ctPointsProcessed, 1);
    EXPECT_EQ(pen->en_iCurrentWayPoint, 0);
    EXPECT_EQ(pen->en_vLastPoint, Vector3f(3, 1, 2));
    EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
    EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(3, 1, 2));
    // The end stops the puppet unless every point is passed through.
    EXPECT_EQ(mf_pen->en_bPassThroughGoalPoint, bPassThrough);
    mf_pen->OnGoalPointReached();
    EXPECT_EQ(pen->en_iCurrentWayPoint, -1);
    EXPECT_EQ(pen->en_ctPointsProcessed, 2);
    EXPECT_TRUE(Finished());
    NextStep();
  }
}

TEST_F(GoToPointByPath, AlongAStripEachMoveGoesToTheFarthestOfTheNextFivePointsInReach) {
  MakeFloor(8);
  CGoToPointByPathEntity *pen = NewByPath(Vector3f(5, 0, 2), Vector3f(5, 0, 78));
  ASSERT_NE(pen->en_ptpfPathFinder, nullptr);
  const INDEX ctPoints = pen->en_ptpfPathFinder->GetPathPointCount();
  ASSERT_GT(ctPoints, 6);
  NextStep();
  // The strip is straight: all five are in reach, the lowest index wins.
  EXPECT_EQ(gtp_wi.cwi_ctMoveTests, 5);
  EXPECT_EQ(pen->en_ctPointsProcessed, 5);
  EXPECT_EQ(pen->en_iCurrentWayPoint, ctPoints - 1 - 5);
  EXPECT_EQ(mf_pen->en_vGoalPoint, pen->en_ptpfPathFinder->GetPathPoint(ctPoints - 1 - 5));
  EXPECT_TRUE(mf_pen->en_bPassThroughGoalPoint);
  // Arrivals walk on until point 0, where the puppet stops.
  for (INDEX i = 0; i < ctPoints && !Finished(); i++) {
    if (pen->en_iCurrentWayPoint == 0) EXPECT_FALSE(mf_pen->en_bPassThroughGoalPoint);
    mf_pen->OnGoalPointReached();
  }
  EXPECT_TRUE(Finished());
  EXPECT_EQ(mf_pen->en_vLastReachedGoalPoint, Vector3f(5, 1, 78));
  NextStep();
}

TEST_F(GoToPointByPath, WithoutAMeshOrAPathItFinishesAtItsFirstThink) {
  const struct {
    const char *strCase;
    INDEX ctSquares;
    INDEX iGap;
  } aCases[] = {{"no mesh", 0, -1}, {"no path", 3, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    if (c.ctSquares > 0) MakeFloor(c.ctSquares, c.iGap);
    else gtp_ptnm->Clear();
    gtp_wi.cwi_ctMoveTests = 0;
    CGoToPointByPathEntity *pen = NewByPath(Vector3f(5, 0, 5), Vector3f(5, 0, 35));
    EXPECT_EQ(pen->en_ptpfPathFinder != nullptr, c.ctSquares > 0);
    if (pen->en_ptpfPathFinder != nullptr) EXPECT_EQ(pen->en_ptpfPathFinder->GetPathPointCount(), 0);
    EXPECT_EQ(pen->en_iCurrentWayPoint, -1);
    EXPECT_FALSE(Finished());
    NextStep();
    EXPECT_TRUE(Finished());
    EXPECT_EQ(gtp_wi.cwi_ctMoveTests, 0);
    EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
    NextStep();
  }
}

TEST_F(GoToPointByPath, WithNoPointInStraightReachThePuppetPassesTheCurrentOneAndTheWalkEnds) {
  MakeFloor(1);
  gtp_wi.cwi_bBlocked = TRUE;
  CGoToPointByPathEntity *pen = NewByPath(Vector3f(1, 0, 1), Vector3f(3, 0, 2));
  NextStep();
  EXPECT_EQ(gtp_wi.cwi_ctMoveTests, 1);
  EXPECT_EQ(pen->en_ctPointsProcessed, 0);
  EXPECT_EQ(pen->en_iCurrentWayPoint, -1);
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(1, 1, 1));
  EXPECT_TRUE(mf_pen->en_bPassThroughGoalPoint);
  EXPECT_FALSE(Finished());
  mf_pen->OnGoalPointReached();
  EXPECT_TRUE(Finished());
  NextStep();
}

// Nothing else would free the path finder of a behaviour whose brain went.
TEST_F(GoToPointByPath, ABehaviourDeletedAfterItsBrainFreesItsPathFinder) {
  MakeFloor(1);
  CGoToPointByPathProperties *pep = new (mdTypeOf<CGoToPointByPathProperties>()) CGoToPointByPathProperties;
  pep->ep_henBrain = mf_pbr;
  pep->ep_vStartPoint = Vector3f(1, 0, 1);
  pep->ep_vEndPoint = Vector3f(3, 0, 2);
  CGoToPointByPathEntity *pen = new (mdTypeOf<CGoToPointByPathEntity>()) CGoToPointByPathEntity;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  obDeleteObject(pep);
  ASSERT_NE(pen->en_ptpfPathFinder, nullptr);
  mf_pen->en_henBrain = nullptr;
  mf_pbr->Delete();
  mf_pbr = nullptr;
  EXPECT_EQ(pen->GetBrain(), nullptr);
  // The leak check of the run finds a path finder left behind.
  pen->Delete();
}
