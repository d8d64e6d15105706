// The navigation domain's obstacles: registration in the grid of moving
// obstacles, islands formed when a ray hits, cut at the step, and
// dissolved when one of their obstacles moves or goes.
#include "Game/Tests/AI/Navigation/Support/NavObstacleWorldFixture.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <vector>

namespace {

// What the mesh holds, to compare before and after.
struct SMeshState {
  std::vector<Vector3f> av;
  std::vector<UWORD> auwVertices, auwLinks, auwSources, auwFreedTriangles, auwFreedVertices;
  std::vector<BOOL> abVerticesUsed, abTrianglesUsed;
  std::vector<CNavObstacleIsland *> apnoi;

  explicit SMeshState(const CTriangularNavMesh &tnm) {
    for (INDEX i = 0; i < tnm.tnm_avVertices.Count(); i++) av.push_back(tnm.tnm_avVertices[i]);
    auto Copy = [](const CStaticStackArray<UWORD> &a, std::vector<UWORD> &v) {
      for (INDEX i = 0; i < a.Count(); i++) v.push_back(a[i]);
    };
    Copy(tnm.tnm_auwNodeVertices, auwVertices);
    Copy(tnm.tnm_auwNodeLinks, auwLinks);
    Copy(tnm.tnm_auwSrcTriangles, auwSources);
    Copy(tnm.tnm_auwFreedDynTriangles, auwFreedTriangles);
    Copy(tnm.tnm_auwFreedDynVertices, auwFreedVertices);
    for (INDEX i = 0; i < tnm.tnm_abVerticesUsed.Count(); i++) abVerticesUsed.push_back(tnm.tnm_abVerticesUsed.IsSet(i));
    for (INDEX i = 0; i < tnm.tnm_abTrianglesUsed.Count(); i++) {
      abTrianglesUsed.push_back(tnm.tnm_abTrianglesUsed.IsSet(i));
    }
    for (INDEX i = 0; i < tnm.tnm_apnoiTrianglesIslands.Count(); i++) apnoi.push_back(tnm.tnm_apnoiTrianglesIslands[i]);
  }
  bool operator==(const SMeshState &) const = default;
};

class NavObstacleStep : public NavObstacleWorldFixture {
protected:
  void SetUp(void) override {
    NavObstacleWorldFixture::SetUp();
    MakeStrip(4);
  }
  CNavObstacle *Obstacle(CNavObstacleTestEntity *pen) { return pen->noe_pnoObstacle; }
  // A ray along +x at the height of the obstacles, at the depth z.
  CNavObstacle *Hit(FLOAT fZ, FLOAT fFromX = 0.0f, FLOAT fLength = 40.0f) {
    return nowf_pnd->FindObstacleOnRay(Vector3f(fFromX, 0.5f, fZ), Vector3f(1, 0, 0), fLength);
  }
  // Free: in the grid and in the slot of its entry.
  BOOL IsFree(const CNavObstacle *pno) {
    const INDEX iEntry = pno->no_iGridEntry;
    return iEntry >= 0 && iEntry < nowf_pnd->nd_cnoObstacles.Count() && nowf_pnd->nd_cnoObstacles[iEntry] == pno &&
           nowf_pnd->nd_pggDynObstaclesGrid->gg_aglEntries[iEntry].ge_iSubLevel >= 0;
  }
  CNavObstacleIsland *IslandOf(INDEX iTriangle) { return nowf_ptnm->tnm_apnoiTrianglesIslands[iTriangle]; }
  // The domain's islands and the cutter's run side by side.
  void ExpectParallelIslands(void) {
    const CDynamicContainer<CNavMeshCutIsland, true> &cnmci = nowf_ptnm->tnm_nmcCutter.nmc_cnmciCutIslands;
    ASSERT_EQ(cnmci.Count(), nowf_pnd->nd_cnoiObstacleIslands.Count());
    for (INDEX i = 0; i < cnmci.Count(); i++) {
      EXPECT_EQ(cnmci[i]->nmci_pnoiObstacleIsland, nowf_pnd->nd_cnoiObstacleIslands[i]) << i;
    }
  }
  CNavMeshCutIsland *CutIslandOf(CNavObstacleIsland *pnoi) {
    const INDEX i = nowf_ptnm->tnm_nmcCutter.FindCutIsland(pnoi);
    return i >= 0 ? nowf_ptnm->tnm_nmcCutter.nmc_cnmciCutIslands[i] : nullptr;
  }
};

TEST_F(NavObstacleStep, RegistrationPutsTheObstacleInTheSlotOfItsGridEntryOnce) {
  CNavObstacleTestEntity *pen = NewObstacle(Vector3f(5, 0, 3));
  CNavObstacle *pno = Obstacle(pen);
  EXPECT_TRUE(pno->IsRegistered());
  EXPECT_TRUE(IsFree(pno));
  // Its triangles are found at the next step.
  EXPECT_TRUE(pno->as_ulFlags & ASF_MOVED);
  Step();
  EXPECT_FALSE(pno->as_ulFlags & ASF_MOVED);
  EXPECT_EQ(pno->no_auwStaticTriangles.Count(), 2);
  const INDEX ctSlots = nowf_pnd->nd_cnoObstacles.Count();
  nowf_pnd->RegisterObstacle(pno);
  EXPECT_EQ(nowf_pnd->nd_cnoObstacles.Count(), ctSlots);
  EXPECT_TRUE(IsFree(pno));
  // Unregistered, it is nowhere; twice changes nothing.
  nowf_pnd->UnregisterObstacle(pno);
  nowf_pnd->UnregisterObstacle(pno);
  nowf_pnd->UnregisterObstacle(nullptr);
  EXPECT_FALSE(pno->IsRegistered());
  EXPECT_EQ(pno->no_iGridEntry, -1);
  EXPECT_FALSE(nowf_pnd->nd_cnoObstacles.Contains(pno));
  EXPECT_EQ(Hit(3), nullptr);
}

TEST_F(NavObstacleStep, AnObstacleThatNoRayHitsNeverChangesTheMesh) {
  CNavObstacleTestEntity *pen = NewObstacle(Vector3f(5, 0, 3));
  const SMeshState msBefore(*nowf_ptnm);
  for (INDEX i = 0; i < 3; i++) {
    pen->SetPlacement(nowfPlacement(Vector3f(5.0f + i * 10.0f, 0, 3), 0.3f * i));
    Step();
    Step();
    EXPECT_TRUE(SMeshState(*nowf_ptnm) == msBefore) << i;
    EXPECT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 0);
    EXPECT_EQ(nowf_ptnm->tnm_nmcCutter.nmc_cnmciCutIslands.Count(), 0);
    EXPECT_TRUE(IsFree(Obstacle(pen)));
  }
}

TEST_F(NavObstacleStep, ObstaclesOnNeighbouringTrianglesFormOneIslandThatIsCutAfterAHit) {
  // A on triangle 0 claims 0 and 1; B on triangle 1 claims 1, 0 and 2; C
  // far off on triangle 6 claims 6, 5 and 7.
  CNavObstacle *pnoA = Obstacle(NewObstacle(Vector3f(5, 0, 3)));
  CNavObstacle *pnoB = Obstacle(NewObstacle(Vector3f(7, 0, 7)));
  CNavObstacle *pnoC = Obstacle(NewObstacle(Vector3f(35, 0, 3)));
  Step();
  EXPECT_EQ(pnoB->no_auwStaticTriangles.Count(), 3);
  EXPECT_EQ(Hit(3), pnoA);
  EXPECT_TRUE(pnoA->as_ulFlags & ASF_RAY_HIT);
  EXPECT_FALSE(pnoC->as_ulFlags & ASF_RAY_HIT);
  // Nothing happens before the step.
  EXPECT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 0);
  Step();

  ASSERT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 2);
  ExpectParallelIslands();
  CNavObstacleIsland *pnoiAB = IslandOf(0);
  CNavObstacleIsland *pnoiC = IslandOf(6);
  ASSERT_NE(pnoiAB, nullptr);
  ASSERT_NE(pnoiC, nullptr);
  EXPECT_NE(pnoiAB, pnoiC);
  EXPECT_EQ(IslandOf(1), pnoiAB);
  EXPECT_EQ(IslandOf(2), pnoiAB);
  EXPECT_EQ(IslandOf(3), nullptr);
  EXPECT_EQ(pnoiAB->noi_cnoObstacles.Count(), 2);
  EXPECT_TRUE(pnoiAB->noi_cnoObstacles.Contains(pnoA) && pnoiAB->noi_cnoObstacles.Contains(pnoB));
  // The hit island was cut and left the grid; the other stays free, uncut.
  EXPECT_EQ(pnoA->no_iGridEntry, -1);
  EXPECT_EQ(pnoB->no_iGridEntry, -1);
  EXPECT_TRUE(pnoA->IsRegistered() && nowf_pnd->nd_cnoObstacles.Contains(pnoA));
  EXPECT_EQ(CutIslandOf(pnoiAB)->nmci_ptnmMesh, nowf_ptnm);
  EXPECT_TRUE(IsFree(pnoC));
  EXPECT_EQ(CutIslandOf(pnoiC)->nmci_ptnmMesh, nullptr);
  EXPECT_FALSE(pnoA->as_ulFlags & ASF_RAY_HIT);
  // A ray no longer meets what is cut.
  EXPECT_EQ(Hit(3, 0.0f, 10.0f), nullptr);

  // A new hit forms the free ones again: C's old island is merged away.
  EXPECT_EQ(Hit(3, 30.0f, 10.0f), pnoC);
  Step();
  ASSERT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 2);
  ExpectParallelIslands();
  EXPECT_FALSE(nowf_pnd->nd_cnoiObstacleIslands.Contains(pnoiC));
  EXPECT_TRUE(nowf_pnd->nd_cnoiObstacleIslands.Contains(pnoiAB));
  EXPECT_EQ(pnoC->no_iGridEntry, -1);
  EXPECT_EQ(IslandOf(6)->noi_cnoObstacles[0], pnoC);
}

TEST_F(NavObstacleStep, MovingOneObstacleOfACutIslandUncutsItAll) {
  CNavObstacleTestEntity *penA = NewObstacle(Vector3f(5, 0, 3));
  CNavObstacleTestEntity *penB = NewObstacle(Vector3f(7, 0, 7));
  Step();
  Hit(3);
  Step();
  ASSERT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 1);
  ASSERT_EQ(Obstacle(penA)->no_iGridEntry, -1);

  penB->SetPlacement(nowfPlacement(Vector3f(27, 0, 7)));
  EXPECT_TRUE(Obstacle(penB)->as_ulFlags & ASF_MOVED);
  Step();
  EXPECT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 0);
  EXPECT_EQ(nowf_ptnm->tnm_nmcCutter.nmc_cnmciCutIslands.Count(), 0);
  EXPECT_TRUE(IsFree(Obstacle(penA)));
  EXPECT_TRUE(IsFree(Obstacle(penB)));
  for (INDEX i = 0; i < nowf_ptnm->tnm_apnoiTrianglesIslands.Count(); i++) EXPECT_EQ(IslandOf(i), nullptr) << i;
  // Cut again only after a new hit.
  Step();
  EXPECT_TRUE(IsFree(Obstacle(penA)));
  EXPECT_EQ(Hit(3), Obstacle(penA));
  Step();
  EXPECT_EQ(Obstacle(penA)->no_iGridEntry, -1);
  EXPECT_TRUE(IsFree(Obstacle(penB)));
}

TEST_F(NavObstacleStep, DeletingACutObstacleMarksItsIslandDirtyAndTheOthersReturn) {
  CNavObstacleTestEntity *penA = NewObstacle(Vector3f(5, 0, 3));
  CNavObstacleTestEntity *penB = NewObstacle(Vector3f(7, 0, 7));
  Step();
  Hit(3);
  Step();
  CNavObstacleIsland *pnoi = IslandOf(0);
  ASSERT_NE(pnoi, nullptr);
  penB->Delete();
  EXPECT_TRUE(pnoi->noi_bDirty);
  EXPECT_EQ(pnoi->noi_cnoObstacles.Count(), 1);
  // Triangle 2 was only B's: it no longer names the island that goes.
  EXPECT_EQ(IslandOf(2), nullptr);
  Step();
  EXPECT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 0);
  ExpectParallelIslands();
  EXPECT_TRUE(IsFree(Obstacle(penA)));
  for (INDEX i = 0; i < nowf_ptnm->tnm_apnoiTrianglesIslands.Count(); i++) EXPECT_EQ(IslandOf(i), nullptr) << i;
}

TEST_F(NavObstacleStep, AnObstacleTouchingNoStaticTriangleFormsNoIslandEvenWhenHit) {
  CNavObstacle *pno = Obstacle(NewObstacle(Vector3f(5, 0, 30)));
  Step();
  EXPECT_EQ(pno->no_auwStaticTriangles.Count(), 0);
  EXPECT_EQ(Hit(30), pno);
  Step();
  EXPECT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 0);
  EXPECT_EQ(nowf_ptnm->tnm_nmcCutter.nmc_cnmciCutIslands.Count(), 0);
  EXPECT_TRUE(IsFree(pno));
  EXPECT_FALSE(pno->as_ulFlags & ASF_RAY_HIT);
}

TEST_F(NavObstacleStep, ANewObstacleTakingACutOnesEntryKeepsTheCutOneListed) {
  CNavObstacle *pnoA = Obstacle(NewObstacle(Vector3f(5, 0, 3)));
  Step();
  Hit(3);
  Step();
  const INDEX iSlotA = nowf_pnd->nd_cnoObstacles.IndexOf(pnoA);
  ASSERT_EQ(pnoA->no_iGridEntry, -1);
  // The freed entry goes to the next obstacle, which takes A's slot.
  CNavObstacle *pnoB = Obstacle(NewObstacle(Vector3f(35, 0, 3)));
  EXPECT_EQ(pnoB->no_iGridEntry, iSlotA);
  EXPECT_TRUE(IsFree(pnoB));
  EXPECT_TRUE(nowf_pnd->nd_cnoObstacles.Contains(pnoA));
  // A's move is still seen: its island is uncut and it is free again.
  static_cast<CNavObstacleTestEntity *>(pnoA->as_penOwner)->SetPlacement(nowfPlacement(Vector3f(15, 0, 3)));
  Step();
  EXPECT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 0);
  EXPECT_TRUE(IsFree(pnoA));
  EXPECT_TRUE(IsFree(pnoB));
}

TEST_F(NavObstacleStep, AResetGridTakesTheFreeObstaclesAgain) {
  CNavObstacle *pnoA = Obstacle(NewObstacle(Vector3f(5, 0, 3)));
  CNavObstacle *pnoB = Obstacle(NewObstacle(Vector3f(35, 0, 3)));
  nowf_pnd->SetGrid(10, 2048.0f);
  EXPECT_TRUE(IsFree(pnoA));
  EXPECT_TRUE(IsFree(pnoB));
  EXPECT_EQ(Hit(3, 20.0f), pnoB);
  nowf_pnd->Clear();
  EXPECT_TRUE(IsFree(pnoA));
  EXPECT_EQ(Hit(3), pnoA);
}

TEST_F(NavObstacleStep, DeletingTheIslandsFreesEveryObstacleForTheNextMesh) {
  CNavObstacle *pnoA = Obstacle(NewObstacle(Vector3f(5, 0, 3)));
  CNavObstacle *pnoC = Obstacle(NewObstacle(Vector3f(35, 0, 3)));
  Step();
  Hit(3);
  Step();
  ASSERT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 2);
  ASSERT_EQ(pnoA->no_iGridEntry, -1);
  nowf_pnd->DeleteObstacleIslands();
  EXPECT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 0);
  EXPECT_EQ(nowf_ptnm->tnm_nmcCutter.nmc_cnmciCutIslands.Count(), 0);
  for (INDEX i = 0; i < nowf_ptnm->tnm_apnoiTrianglesIslands.Count(); i++) EXPECT_EQ(IslandOf(i), nullptr) << i;
  for (CNavObstacle *pno : {pnoA, pnoC}) {
    EXPECT_TRUE(IsFree(pno));
    EXPECT_TRUE(pno->as_ulFlags & ASF_MOVED);
    EXPECT_EQ(pno->no_auwStaticTriangles.Count(), 0);
  }
  // A smaller mesh: only A stands on it.
  MakeStrip(1);
  Step();
  EXPECT_EQ(pnoA->no_auwStaticTriangles.Count(), 2);
  EXPECT_EQ(pnoC->no_auwStaticTriangles.Count(), 0);
}

TEST_F(NavObstacleStep, StaticTrianglesOlderThanTheMeshAreSkipped) {
  CNavObstacleTestEntity *pen = NewObstacle(Vector3f(5, 0, 3));
  CNavObstacle *pno = Obstacle(pen);
  Step();
  // Indices the mesh does not have (as after a rebuild to a smaller mesh),
  // met when islands are formed and when they are released.
  pno->no_auwStaticTriangles.Push() = 500;
  pno->no_auwStaticTriangles.Push() = NAV_NONE;
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  Hit(3);
  Step();
  EXPECT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 1);
  pen->SetPlacement(nowfPlacement(Vector3f(4, 0, 3)));
  Step();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_EQ(pno->no_auwStaticTriangles.Count(), 2);
  EXPECT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 0);
  EXPECT_TRUE(IsFree(pno));
}

}  // namespace
