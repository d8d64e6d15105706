// A mesh written while an island was cut out of it reads back whole: its
// static triangles in use and linked as before, no cut islands, no island
// slots, and the triangles the cut made free for the next one.
#include "Game/AI/Fuzz/NavMeshFuzzing.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <vector>

namespace {

class NavMeshCutStorage : public GameTypesFixture {};

}  // namespace

TEST_F(NavMeshCutStorage, AMeshSavedWithACutReadsBackWhole) {
  const std::string strGrid = aiFuzzNavGridSeed(4, 4);
  CTriangularNavMesh *ptnm =
    filFuzzReadObject<CTriangularNavMesh>(reinterpret_cast<const uint8_t *>(strGrid.data()), strGrid.size());
  ASSERT_NE(ptnm, nullptr);
  const INDEX ctStatic = ptnm->tnm_ctStaticTriangles;
  ASSERT_EQ(ctStatic, 32);
  const std::vector<UWORD> auwLinks(&ptnm->tnm_auwNodeLinks[0], &ptnm->tnm_auwNodeLinks[0] + ctStatic * 3);
  // A 1 m square footprint in the middle of the grid, turned the way
  // footprints turn.
  const Vector3f avFootprint[1][4] = {
    {Vector3f(3.5f, 0, 3.5f), Vector3f(3.5f, 0, 4.5f), Vector3f(4.5f, 0, 4.5f), Vector3f(4.5f, 0, 3.5f)}};
  CNavObstacleIsland *pnoi = new (mdTypeOf<CNavObstacleIsland>()) CNavObstacleIsland;
  CNavMeshCutIsland *pnmci = ptnm->tnm_nmcCutter.AddCutIsland(pnoi);
  for (INDEX t = 0; t < ctStatic; t++) {
    Vector3f av[3];
    for (INDEX j = 0; j < 3; j++) av[j] = ptnm->tnm_avVertices[ptnm->tnm_auwNodeVertices[t * 3 + j]];
    if (navDoesPolygonTouchFootprint(av, 3, avFootprint[0])) ptnm->tnm_apnoiTrianglesIslands[t] = pnoi;
  }
  pnmci->CutFootprints(ptnm, avFootprint, 1);
  const INDEX ctCreated = pnmci->nmci_auwCreatedPlgs.Count();
  ASSERT_GT(ctCreated, 0);
  ASSERT_FALSE(ptnm->IsTriangleInUse(pnmci->nmci_auwStaticTriangles[0]));

  const std::string strCut = filFuzzObjectBytes(ptnm->mdGetDataType(), ptnm);
  ptnm->tnm_nmcCutter.Clear();
  obDeleteObject(pnoi);
  obDeleteObject(ptnm);
  ASSERT_FALSE(strCut.empty());
  CTriangularNavMesh *ptnmRead =
    filFuzzReadObject<CTriangularNavMesh>(reinterpret_cast<const uint8_t *>(strCut.data()), strCut.size());
  ASSERT_NE(ptnmRead, nullptr);
  EXPECT_EQ(ptnmRead->tnm_nmcCutter.nmc_cnmciCutIslands.Count(), 0);
  ASSERT_EQ(ptnmRead->tnm_ctStaticTriangles, ctStatic);
  for (INDEX t = 0; t < ctStatic; t++) {
    EXPECT_TRUE(ptnmRead->IsTriangleInUse(t)) << t;
    EXPECT_EQ(ptnmRead->tnm_apnoiTrianglesIslands[t], nullptr) << t;
  }
  for (INDEX i = 0; i < ctStatic * 3; i++) EXPECT_EQ(ptnmRead->tnm_auwNodeLinks[i], auwLinks[(size_t)i]) << i;
  EXPECT_EQ(ptnmRead->tnm_auwFreedDynTriangles.Count(), ctCreated);
  for (INDEX t = ctStatic; t < ptnmRead->GetTriangleCount(); t++) EXPECT_FALSE(ptnmRead->IsTriangleInUse(t)) << t;
  obDeleteObject(ptnmRead);
}
