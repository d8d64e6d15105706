// The navigation mover's path: planned from the brain to the foe over the
// world's mesh, failing where the mesh leads nowhere, and kept to a target
// the brain forces on it.

#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/World/Worlds/CurrentWorld.h"

namespace {
class NavigationMoverPath : public MoverFixture {
protected:
  CTriangularNavMesh *nmp_ptnm = nullptr;

  void SetUp(void) override {
    MoverFixture::SetUp();
    nmp_ptnm = wldGetNavigationMesh(wldGetCurrentWorld());
    ASSERT_NE(nmp_ptnm, nullptr);
    NewWalker(Vector3f(1, 0, 1));
    SetFoeAt(Vector3f(1, 0, 29));
  }
  void TearDown(void) override {
    nmp_ptnm->Clear();
    MoverFixture::TearDown();
  }
  // A floor of 10 m squares along z, linked where they meet; none beyond
  // the count.
  void MakeFloor(INDEX ctSquares) {
    nmp_ptnm->Clear();
    for (INDEX i = 0; i <= ctSquares; i++) {
      nmp_ptnm->tnm_avVertices.Push() = Vector3f(0, 0, i * 10.0f);
      nmp_ptnm->tnm_avVertices.Push() = Vector3f(10, 0, i * 10.0f);
    }
    // Square i: (a, b, c) and (b, d, c) with a = (0, 10i), b = (0, 10i + 10),
    // c = (10, 10i), d = (10, 10i + 10).
    for (INDEX i = 0; i < ctSquares; i++) {
      const UWORD uwA = (UWORD)(2 * i), uwC = uwA + 1, uwB = uwA + 2, uwD = uwA + 3;
      for (UWORD uw : {uwA, uwB, uwC, uwB, uwD, uwC}) nmp_ptnm->tnm_auwNodeVertices.Push() = uw;
      const UWORD uwT0 = (UWORD)(2 * i), uwT1 = uwT0 + 1;
      const UWORD uwBefore = i > 0 ? (UWORD)(uwT0 - 1) : (UWORD)NAV_NONE;
      const UWORD uwAfter = i + 1 < ctSquares ? (UWORD)(uwT1 + 1) : (UWORD)NAV_NONE;
      for (UWORD uw : {(UWORD)NAV_NONE, uwT1, uwBefore, uwAfter, (UWORD)NAV_NONE, uwT0}) {
        nmp_ptnm->tnm_auwNodeLinks.Push() = uw;
      }
    }
    nmp_ptnm->FillGrid(12, 4096.0f);
    nmp_ptnm->MarkStatic();
  }
  CMNavigationMovingType *Install(void) {
    CMNavigationMovingType *pmcTemplate = NewMover<CMNavigationMovingType>();
    mf_pbr->SetMover(pmcTemplate, MR_AREA);
    aiDeleteMover(pmcTemplate);
    PrepareStep();
    return static_cast<CMNavigationMovingType *>(mf_pbr->en_hmcCharacterMover);
  }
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
  nmp_ptnm->tnm_auwNodeLinks[3 * 3 + 0] = NAV_NONE;
  nmp_ptnm->tnm_auwNodeLinks[4 * 3 + 2] = NAV_NONE;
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
