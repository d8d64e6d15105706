// The navigation mover's path: planned from the brain to the foe over the
// world's mesh, failing where the mesh leads nowhere, and kept to a target
// the brain forces on it.

#include "Game/Tests/AI/Movers/Navigation/NavigationMoverSupport.h"

namespace {
class NavigationMoverPath : public NavigationMoverFixture {
protected:
  void SetUp(void) override {
    NavigationMoverFixture::SetUp();
    NewWalker(Vector3f(1, 0, 1));
    SetFoeAt(Vector3f(1, 0, 29));
  }
  CMNavigationMovingType *Install(void) { return InstallNavigation(); }
};
}  // namespace

TEST_F(NavigationMoverPath, APathToTheFoeIsPlannedOverTheMesh) {
  // The walker's kind has no fall height (-1): it still walks level ground.
  ASSERT_LT(mf_pen->GetFallHeight(), 0.0f);
  MakeFloor(3);
  CMNavigationMovingType *pmc = Install();
  ASSERT_NE(pmc, nullptr);
  EXPECT_TRUE(pmc->PlanPath());
  ASSERT_NE(pmc->mc_ptpfPathFinder, nullptr);
  const CTriangularPathFinder &tpf = *pmc->mc_ptpfPathFinder;
  ASSERT_GE(tpf.GetPathPointCount(), 3);
  EXPECT_EQ(tpf.GetPathPoint(0), Vector3f(1, 0, 1));
  EXPECT_EQ(tpf.GetPathPoint(tpf.GetPathPointCount() - 1), Vector3f(1, 0, 29));
  EXPECT_EQ(pmc->mc_iCurrentWayPoint, 0);
  EXPECT_EQ(pmc->mc_vCurrentWayPoint, tpf.GetPathPoint(1));
  EXPECT_EQ(pmc->mc_vLastCachedDestination, Vector3f(1, 0, 29));
  // Every point is in sight on the open floor: the steering looks six
  // points ahead (0 to 5), the next step on to the last, where the path
  // hands back; the path stays while it is followed, and dropping it
  // forgets it.
  ASSERT_EQ(tpf.GetPathPointCount(), 7);
  CTriangularPathFinder *ptpf = pmc->mc_ptpfPathFinder;
  EXPECT_EQ(pmc->MoveStep(), CMR_OK);
  EXPECT_EQ(pmc->mc_iCurrentWayPoint, 5);
  EXPECT_EQ(pmc->MoveStep(), CMR_REPLACE_ME);
  EXPECT_EQ(pmc->mc_ptpfPathFinder, ptpf);
  EXPECT_EQ(pmc->mc_iCurrentWayPoint, 6);
  pmc->DropPath();
  EXPECT_EQ(pmc->mc_ptpfPathFinder, nullptr);
}

TEST_F(NavigationMoverPath, WithoutAMeshOrAWayNavigationFails) {
  CMNavigationMovingType *pmc = Install();
  EXPECT_EQ(pmc->MoveStep(), CMR_NAVIGATION_FAILED);
  EXPECT_EQ(pmc->mc_ptpfPathFinder, nullptr);
  // The foe stands on a square that is not linked to the walker's.
  MakeFloor(3);
  CutAfterSquare(1);
  pmc = Install();
  EXPECT_EQ(pmc->MoveStep(), CMR_NAVIGATION_FAILED);
  ASSERT_NE(pmc->mc_ptpfPathFinder, nullptr);
  EXPECT_EQ(pmc->mc_ptpfPathFinder->GetPathPointCount(), 0);
}

TEST_F(NavigationMoverPath, AForcedTargetFixesTheDestination) {
  MakeFloor(3);
  mf_pbr->en_bForcedNavTarget = TRUE;
  mf_pbr->en_vNavTargetPoint = Vector3f(9, 0, 15);
  CMNavigationMovingType *pmc = Install();
  EXPECT_EQ(pmc->MoveStep(), CMR_OK);
  EXPECT_FALSE(mf_pbr->en_bForcedNavTarget);
  EXPECT_FALSE(pmc->mc_bUpdateDestinationPeriodically);
  ASSERT_NE(pmc->mc_ptpfPathFinder, nullptr);
  const CTriangularPathFinder &tpf = *pmc->mc_ptpfPathFinder;
  EXPECT_EQ(tpf.GetPathPoint(tpf.GetPathPointCount() - 1), Vector3f(9, 0, 15));
  EXPECT_EQ(pmc->GetFoePosition(), Vector3f(9, 0, 15));
}
