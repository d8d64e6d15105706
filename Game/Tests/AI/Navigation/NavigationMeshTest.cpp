// What a navigation mesh and domain do after reading: bad meshes are
// cleared with a message naming the fault, the triangles' grid is checked
// and filled again from the triangles, and an unused mesh becomes static.

#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/Cutting/NavMeshCutter.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// A strip of n quads along x (2n triangles), linked to each other.
CTriangularNavMesh *NavMakeStrip(INDEX ctQuads) {
  CTriangularNavMesh *ptnm = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  for (INDEX i = 0; i <= ctQuads; i++) {
    ptnm->tnm_avVertices.Push() = Vector3f(i * 10.0f, 0.0f, 0.0f);
    ptnm->tnm_avVertices.Push() = Vector3f(i * 10.0f, 0.0f, 10.0f);
  }
  for (INDEX i = 0; i < ctQuads; i++) {
    const UWORD uw = (UWORD)(i * 2);
    for (UWORD uwv : {uw, (UWORD)(uw + 1), (UWORD)(uw + 2), (UWORD)(uw + 1), (UWORD)(uw + 3), (UWORD)(uw + 2)}) {
      ptnm->tnm_auwNodeVertices.Push() = uwv;
    }
    for (INDEX j = 0; j < 6; j++) ptnm->tnm_auwNodeLinks.Push() = NAV_NONE;
  }
  return ptnm;
}

INDEX NavLiveEntries(const CGenericGrid2D &gg) {
  INDEX ct = 0;
  for (INDEX i = 0; i < gg.gg_aglEntries.Count(); i++) ct += gg.gg_aglEntries[i].ge_iSubLevel != -1;
  return ct;
}

}  // namespace

TEST(NavigationMesh, AReadMeshFillsItsGridAndBecomesStatic) {
  rttDeclareCore("Engine");
  CTriangularNavMesh *ptnm = NavMakeStrip(3);
  CLogLines ll(LL_WARNING | LL_ERROR);
  ptnm->mdPostRead();
  EXPECT_TRUE(ll.Lines().empty());
  // A grid without nodes: 12 levels, 4096, entry t is triangle t.
  EXPECT_EQ(ptnm->tnm_pggGrid->gg_iGridLevels, 12);
  EXPECT_EQ(ptnm->tnm_pggGrid->gg_fGridWorldSize, 4096.0f);
  EXPECT_EQ(NavLiveEntries(*ptnm->tnm_pggGrid), 6);
  CStaticStackArray<INDEX> aiFound;
  ptnm->tnm_pggGrid->FindItemsInBox(aiFound, Box2f(25.0f, 1.0f, 26.0f, 2.0f));
  // By cells: the third quad's triangles and maybe their neighbours.
  std::set<INDEX> siFound;
  for (INDEX i = 0; i < aiFound.Count(); i++) siFound.insert(aiFound[i]);
  EXPECT_TRUE(siFound.count(4) && siFound.count(5));
  aiFound.PopAll();
  ptnm->tnm_pggGrid->FindItemsInBox(aiFound, Box2f(-900.0f, -900.0f, -800.0f, -800.0f));
  EXPECT_EQ(aiFound.Count(), 0);
  EXPECT_EQ(ptnm->tnm_ctStaticTriangles, 6);
  EXPECT_EQ(ptnm->tnm_ctStaticVertices, 8);
  EXPECT_EQ(ptnm->tnm_abTrianglesUsed.CountSet(), 6);
  EXPECT_EQ(ptnm->tnm_abVerticesUsed.CountSet(), 8);
  ASSERT_EQ(ptnm->tnm_auwSrcTriangles.Count(), 6);
  EXPECT_EQ(ptnm->tnm_auwSrcTriangles[5], 5);
  obDeleteObject(ptnm);
}

// Marking takes whatever the mesh holds now, dynamic triangles and freed
// slots included, as its static part.
TEST(NavigationMesh, MarkingTheCurrentMeshStaticMakesEveryElementStaticUsedAndItsOwnSource) {
  rttDeclareCore("Engine");
  CTriangularNavMesh *ptnm = NavMakeStrip(3);
  ptnm->FillGrid(12, 4096.0f);
  ptnm->MarkCurrentAsStatic();
  CLogLines ll(LL_WARNING | LL_ERROR);
  const UWORD uwA = ptnm->AddVertex(Vector3f(40.0f, 0.0f, 0.0f));
  ptnm->AddTriangle(6, 7, uwA, 5);
  // A cut left a freed triangle and vertex and an island behind.
  ptnm->tnm_abTrianglesUsed.Set(2, FALSE);
  ptnm->tnm_abVerticesUsed.Set(1, FALSE);
  ptnm->tnm_auwFreedDynTriangles.Push() = 2;
  ptnm->tnm_auwFreedDynVertices.Push() = 1;
  ptnm->tnm_apnoiTrianglesIslands.Push() = nullptr;
  ptnm->tnm_auwSrcTriangles[6] = 5;

  ptnm->MarkCurrentAsStatic();
  EXPECT_EQ(ptnm->tnm_ctStaticTriangles, 7);
  EXPECT_EQ(ptnm->tnm_ctStaticVertices, 9);
  EXPECT_EQ(ptnm->tnm_abTrianglesUsed.Count(), 7);
  EXPECT_EQ(ptnm->tnm_abTrianglesUsed.CountSet(), 7);
  EXPECT_EQ(ptnm->tnm_abVerticesUsed.Count(), 9);
  EXPECT_EQ(ptnm->tnm_abVerticesUsed.CountSet(), 9);
  ASSERT_EQ(ptnm->tnm_auwSrcTriangles.Count(), 7);
  for (INDEX i = 0; i < 7; i++) EXPECT_EQ(ptnm->tnm_auwSrcTriangles[i], i);
  EXPECT_EQ(ptnm->tnm_apnoiTrianglesIslands.Count(), 7);
  // No slot is free for reuse: the next vertex is a new one.
  EXPECT_EQ(ptnm->tnm_auwFreedDynTriangles.Count(), 0);
  EXPECT_EQ(ptnm->tnm_auwFreedDynVertices.Count(), 0);
  EXPECT_EQ(ptnm->AddVertex(Vector3f(50.0f, 0.0f, 0.0f)), 9);
  EXPECT_TRUE(ll.Lines().empty());
  obDeleteObject(ptnm);
}

TEST(NavigationMesh, TheCutterClearsItsIslands) {
  rttDeclareCore("Engine");
  CNavMeshCutter nmc;
  nmc.AddCutIsland(nullptr);
  nmc.AddCutIsland(nullptr);
  ASSERT_EQ(nmc.nmc_cnmciCutIslands.Count(), 2);
  nmc.Clear();
  EXPECT_EQ(nmc.nmc_cnmciCutIslands.Count(), 0);
  // A cutter that goes with islands deletes them first.
  nmc.AddCutIsland(nullptr);
}

// A damaged grid is reset with one warning and filled again from the
// triangles, keeping its own levels and extent.
TEST(NavigationMesh, ADamagedGridIsFilledAgainFromTheTriangles) {
  rttDeclareCore("Engine");
  CTriangularNavMesh *ptnm = NavMakeStrip(2);
  ptnm->FillGrid(10, 1000.0f);
  ptnm->tnm_pggGrid->gg_aglEntries[2].ge_ix0 = 5000;
  ptnm->tnm_pggGrid->mdPostRead();
  CLogLines ll(LL_WARNING | LL_ERROR);
  ptnm->mdPostRead();
  EXPECT_EQ(ll.Count(LL_WARNING, "The grid of CTriangularNavMesh::tnm_pggGrid is damaged"), 1);
  EXPECT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(ptnm->tnm_pggGrid->gg_iGridLevels, 10);
  EXPECT_EQ(ptnm->tnm_pggGrid->gg_fGridWorldSize, 1000.0f);
  EXPECT_EQ(NavLiveEntries(*ptnm->tnm_pggGrid), 4);
  CString strReason;
  EXPECT_TRUE(ptnm->tnm_pggGrid->IsConsistent(strReason)) << strReason.ConstData();

  // A sound grid with an entry past the last triangle does not fit either.
  ptnm->tnm_pggGrid->AddItem(Box2f(0.0f, 0.0f, 1.0f, 1.0f));
  ll.Take();
  ptnm->mdPostRead();
  EXPECT_EQ(ll.Count(LL_WARNING, "does not match its triangles"), 1);
  EXPECT_EQ(NavLiveEntries(*ptnm->tnm_pggGrid), 4);
  obDeleteObject(ptnm);
}

TEST(NavigationMesh, AMeshThatDoesNotFitIsClearedNamingTheFault) {
  rttDeclareCore("Engine");
  struct SNavBreak {
    const char *strMessage;
    void (*pfBreak)(CTriangularNavMesh &tnm);
  };
  const SNavBreak abreaks[] = {
    {"Navigation mesh has too many triangles. Mesh is invalid and has been deleted.\n",
     [](CTriangularNavMesh &tnm) {
       // Every array fits the others; only the count is too large.
       tnm.tnm_auwNodeVertices.SetAllocationStep(65536 * 3);
       tnm.tnm_auwNodeLinks.SetAllocationStep(65536 * 3);
       while (tnm.GetTriangleCount() < 65536) tnm.tnm_auwNodeVertices.Push() = 0;
       while (tnm.tnm_auwNodeLinks.Count() < 65536 * 3) tnm.tnm_auwNodeLinks.Push() = NAV_NONE;
     }},
    {"Navigation mesh has a triangle vertex index beyond its vertex count. Mesh is invalid and has been deleted.\n",
     [](CTriangularNavMesh &tnm) { tnm.tnm_auwNodeVertices[4] = 6; }},
    {"Navigation mesh has a triangle link beyond its triangle count. Mesh is invalid and has been deleted.\n",
     [](CTriangularNavMesh &tnm) { tnm.tnm_auwNodeLinks[0] = 4; }},
    {"Navigation mesh has a link list that is not three per triangle. Mesh is invalid and has been deleted.\n",
     [](CTriangularNavMesh &tnm) { tnm.tnm_auwNodeLinks.Pop(); }},
    {"Navigation mesh has a vertex index list that is not three per triangle. Mesh is invalid and has been "
     "deleted.\n",
     [](CTriangularNavMesh &tnm) { tnm.tnm_auwNodeVertices.Push() = 0; }},
    {"Navigation mesh has a static part larger than the mesh. Mesh is invalid and has been deleted.\n",
     [](CTriangularNavMesh &tnm) { tnm.tnm_ctStaticTriangles = 5; }},
  };
  for (const SNavBreak &b : abreaks) {
    CTriangularNavMesh *ptnm = NavMakeStrip(2);
    ptnm->FillGrid(7, 512.0f);
    b.pfBreak(*ptnm);
    CLogLines ll(LL_WARNING | LL_ERROR);
    ptnm->mdPostRead();
    EXPECT_TRUE(ll.Has(b.strMessage)) << b.strMessage;
    EXPECT_EQ(ll.Lines().size(), 1u) << b.strMessage;
    EXPECT_EQ(ptnm->GetTriangleCount(), 0);
    EXPECT_EQ(ptnm->GetVertexCount(), 0);
    EXPECT_EQ(ptnm->tnm_auwNodeLinks.Count(), 0);
    // Cleared with the grid's own sizes.
    EXPECT_EQ(ptnm->tnm_pggGrid->gg_iGridLevels, 7);
    EXPECT_EQ(ptnm->tnm_pggGrid->gg_fGridWorldSize, 512.0f);
    EXPECT_EQ(NavLiveEntries(*ptnm->tnm_pggGrid), 0);
    obDeleteObject(ptnm);
  }
}

TEST(NavigationMesh, TheDomainMakesItsGridsAndChecksTheReadObstacleGrid) {
  rttDeclareCore("Engine");
  CNavigationDomain *pnd = new (mdTypeOf<CNavigationDomain>()) CNavigationDomain;
  ASSERT_NE(pnd->nd_ptnmTriNavMesh, nullptr);
  ASSERT_NE(pnd->nd_pggDynObstaclesGrid, nullptr);
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_agnNodes.Count(), 0);   // not yet reset
  // A read domain whose obstacle grid has no nodes gets the defaults.
  pnd->mdPostRead();
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_iGridLevels, 12);
  EXPECT_GT(pnd->nd_pggDynObstaclesGrid->gg_agnNodes.Count(), 0);
  pnd->Initialize(6, 800.0f);
  EXPECT_EQ(pnd->nd_ptnmTriNavMesh->tnm_pggGrid->gg_iGridLevels, 6);
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_fGridWorldSize, 800.0f);
  // A damaged one is reset with a warning naming it.
  pnd->nd_pggDynObstaclesGrid->AddItem(Box2f(1.0f, 1.0f, 2.0f, 2.0f));
  pnd->nd_pggDynObstaclesGrid->gg_aiFreeLinks.Push(-7);
  pnd->nd_pggDynObstaclesGrid->mdPostRead();
  CLogLines ll(LL_WARNING);
  pnd->mdPostRead();
  EXPECT_EQ(ll.Count(LL_WARNING, "The grid of CNavigationDomain::nd_pggDynObstaclesGrid is damaged"), 1);
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_iGridLevels, 6);
  EXPECT_EQ(NavLiveEntries(*pnd->nd_pggDynObstaclesGrid), 0);
  obDeleteObject(pnd);
}
