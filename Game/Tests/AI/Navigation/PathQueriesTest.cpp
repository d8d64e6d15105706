// Path queries over a world's navigation mesh: the step across an edge,
// whether the mesh is ready, the walk along a line with its step limits,
// the obstacles in the way, and points off the mesh or not finite.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <limits>
#include <vector>

namespace {

class PathQueries : public WorldInfoFixture {
protected:
  CWitWorldInfo *pq_pwie = nullptr;
  CTriangularNavMesh *pq_ptnm = nullptr;

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    pq_pwie = NewWorldInfo();
    pq_ptnm = wldGetNavigationMesh(wldGetCurrentWorld());
    ASSERT_NE(pq_ptnm, nullptr);
  }
  void TearDown(void) override {
    pq_ptnm->Clear();
    WorldInfoFixture::TearDown();
  }
  // A strip of 10 x 10 quads along x, quad i at height afHeights[i], each
  // of two triangles: (a, b, c) and (b, d, c), with a = (x, 0), b = (x, 10),
  // c = (x + 10, 0), d = (x + 10, 10) in x/z; the quads are linked.
  void MakeStrip(const std::vector<FLOAT> &afHeights) {
    pq_ptnm->Clear();
    const INDEX ctQuads = (INDEX)afHeights.size();
    for (INDEX i = 0; i < ctQuads; i++) {
      const FLOAT fX = i * 10.0f, fY = afHeights[i];
      pq_ptnm->tnm_avVertices.Push() = Vector3f(fX, fY, 0.0f);
      pq_ptnm->tnm_avVertices.Push() = Vector3f(fX, fY, 10.0f);
      pq_ptnm->tnm_avVertices.Push() = Vector3f(fX + 10.0f, fY, 0.0f);
      pq_ptnm->tnm_avVertices.Push() = Vector3f(fX + 10.0f, fY, 10.0f);
      const UWORD uwA = (UWORD)(i * 4), uwB = uwA + 1, uwC = uwA + 2, uwD = uwA + 3;
      for (UWORD uw : {uwA, uwB, uwC, uwB, uwD, uwC}) pq_ptnm->tnm_auwNodeVertices.Push() = uw;
      const UWORD uwT0 = (UWORD)(i * 2), uwT1 = uwT0 + 1;
      const UWORD uwLeft = i > 0 ? (UWORD)(uwT0 - 1) : (UWORD)NAV_NONE;
      const UWORD uwRight = i + 1 < ctQuads ? (UWORD)(uwT1 + 1) : (UWORD)NAV_NONE;
      for (UWORD uw : {uwLeft, uwT1, (UWORD)NAV_NONE, (UWORD)NAV_NONE, uwRight, uwT0}) {
        pq_ptnm->tnm_auwNodeLinks.Push() = uw;
      }
      pq_ptnm->tnm_auwSrcTriangles.Push() = uwT0;
      pq_ptnm->tnm_auwSrcTriangles.Push() = uwT1;
    }
    pq_ptnm->AddAllTrianglesToGrid();
  }
  BOOL CanMove(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fUp = 1.0f, FLOAT fDown = 1.0f) {
    return pq_pwie->CanMoveDirectly(vFrom, vTo, fDown, fUp);
  }
  FLOAT Cast(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fUp = 1.0f, FLOAT fDown = 1.0f) {
    return pq_pwie->NavigationRayCast(vFrom.x, vFrom.y, vFrom.z, vTo.x, vTo.y, vTo.z, fDown, fUp);
  }
};

}  // namespace

TEST_F(PathQueries, TheEdgeStepIsTheLargerSignedHeightDifference) {
  MakeStrip({0.0f, 0.5f});
  EXPECT_EQ(pq_ptnm->GetEdgeStep(0, 2), -3e38f);   // the strip's front border
  EXPECT_EQ(pq_ptnm->GetEdgeStep(0, 0), -3e38f);   // its start
  EXPECT_EQ(pq_ptnm->GetEdgeStep(0, 1), 0.0f);     // the flat diagonal
  EXPECT_EQ(pq_ptnm->GetEdgeStep(1, 1), 0.5f);     // up into the next quad
  EXPECT_EQ(pq_ptnm->GetEdgeStep(2, 0), -0.5f);    // and down back
  // What does not exist.
  EXPECT_EQ(pq_ptnm->GetEdgeStep(NAV_NONE, 0), 3e38f);
  EXPECT_EQ(pq_ptnm->GetEdgeStep(0, 3), 3e38f);
  EXPECT_EQ(pq_ptnm->GetEdgeStep(9, 0), 3e38f);
  // A neighbour that does not link back is no passage.
  pq_ptnm->tnm_auwNodeLinks[2 * 3 + 0] = NAV_NONE;
  EXPECT_EQ(pq_ptnm->GetEdgeStep(1, 1), -3e38f);
}

TEST_F(PathQueries, NavigationIsReadyOnlyWithABuiltMesh) {
  EXPECT_FALSE(pq_pwie->IsNavigationReady());
  MakeStrip({0.0f});
  EXPECT_TRUE(pq_pwie->IsNavigationReady());
  pq_ptnm->tnm_auwNodeLinks.PopAll();
  EXPECT_FALSE(pq_pwie->IsNavigationReady());
}

class PathQueriesWithoutWorld : public GameTypesFixture {};

TEST_F(PathQueriesWithoutWorld, NothingIsReadyAndNoWayLeadsAnywhere) {
  wldSetCurrentWorld(nullptr, FALSE);
  CTestWorldInfo wi;
  EXPECT_FALSE(wi.IsNavigationReady());
  EXPECT_FALSE(wi.CanMoveDirectly(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 1.0f, 1.0f));
  EXPECT_EQ(wi.NavigationRayCast(0, 0, 0, 1, 0, 1, 1.0f, 1.0f), -3e38f);
}

TEST_F(PathQueries, EqualPointsAnswerTheRayCastAlone) {
  MakeStrip({0.0f});
  const Vector3f vOn(3, 0, 3), vOff(30, 0, 3);
  EXPECT_TRUE(CanMove(vOn, vOn));
  EXPECT_EQ(Cast(vOn, vOn), 0.0f);
  EXPECT_FALSE(CanMove(vOff, vOff));
  EXPECT_EQ(Cast(vOff, vOff), -3e38f);
}

TEST_F(PathQueries, TheWalkStopsAtBordersStepsAndObstacles) {
  MakeStrip({0.0f, 0.0f, 0.5f});
  // Flat and straight over two quads and their diagonals.
  EXPECT_TRUE(CanMove(Vector3f(1, 0, 5), Vector3f(19, 0, 2)));
  EXPECT_NEAR(Cast(Vector3f(1, 0, 5), Vector3f(19, 0, 5)), 18.0f, 1e-4f);
  // Out over the border: walked up to it.
  EXPECT_FALSE(CanMove(Vector3f(1, 0, 5), Vector3f(1, 0, 15)));
  EXPECT_NEAR(Cast(Vector3f(1, 0, 5), Vector3f(1, 0, 15)), 5.0f, 1e-4f);
  // A step of 0.5 up: too high for 0.3, fine for 0.6; down needs the
  // down limit.
  EXPECT_FALSE(CanMove(Vector3f(15, 0, 5), Vector3f(25, 0.5f, 5), 0.3f, 1.0f));
  EXPECT_NEAR(Cast(Vector3f(15, 0, 5), Vector3f(25, 0.5f, 5), 0.3f, 1.0f), 5.0f, 1e-4f);
  EXPECT_TRUE(CanMove(Vector3f(15, 0, 5), Vector3f(25, 0.5f, 5), 0.6f, 0.0f));
  EXPECT_FALSE(CanMove(Vector3f(25, 0.5f, 5), Vector3f(15, 0, 5), 0.6f, 0.3f));
  EXPECT_TRUE(CanMove(Vector3f(25, 0.5f, 5), Vector3f(15, 0, 5), 0.0f, 0.6f));
}

TEST_F(PathQueries, PointsOffTheMeshOrNotFiniteHaveNoWay) {
  MakeStrip({0.0f});
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  const struct {
    Vector3f vFrom, vTo;
  } atc[] = {
    {Vector3f(-5, 0, 5), Vector3f(5, 0, 5)},
    {Vector3f(fNaN, 0, 5), Vector3f(5, 0, 5)},
    {Vector3f(5, 0, 5), Vector3f(5, fNaN, 5)},
    {Vector3f(5, 0, 5), Vector3f(fInf, 0, 5)},
    {Vector3f(5, -fInf, 5), Vector3f(6, 0, 5)},
  };
  for (const auto &tc : atc) {
    EXPECT_FALSE(CanMove(tc.vFrom, tc.vTo));
    EXPECT_EQ(Cast(tc.vFrom, tc.vTo), -3e38f);
  }
  // Limits that are not numbers block every crossing, the flat one too.
  EXPECT_FALSE(CanMove(Vector3f(1, 0, 5), Vector3f(9, 0, 5), fNaN, fNaN));
}

// The service the test bot asks: the nearest point of the mesh under a
// position, and a path, with nothing for points off the mesh, not finite,
// or without a mesh.
TEST_F(PathQueries, TheServiceFindsTheNearestMeshPointAndAPathAndNothingOffIt) {
  const CPathFindingService &pfs = pq_pwie->en_pfsPathFindingService;
  EXPECT_FALSE(pfs.IsAvailable());
  Vector3f vFound(7, 7, 7);
  EXPECT_FALSE(pfs.FindNearestNavigationPoint(Vector3f(5, 0, 5), 5.0f, 1.0f, vFound));
  EXPECT_EQ(pfs.FindPath(Vector3f(5, 0, 5), Vector3f(25, 0, 5), 5.0f, 1.0f), nullptr);
  MakeStrip({0.0f, 0.5f, 0.5f});
  EXPECT_TRUE(pfs.IsAvailable());
  ASSERT_TRUE(pfs.FindNearestNavigationPoint(Vector3f(15, 1.0f, 5), 5.0f, 1.0f, vFound));
  EXPECT_FLOAT_EQ(vFound.x, 15.0f);
  EXPECT_FLOAT_EQ(vFound.z, 5.0f);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  vFound = Vector3f(7, 7, 7);
  for (const Vector3f &v : {Vector3f(50, 0, 5), Vector3f(5, 0, 50), Vector3f(fNaN, 0, 5)}) {
    EXPECT_FALSE(pfs.FindNearestNavigationPoint(v, 5.0f, 1.0f, vFound));
    EXPECT_EQ(pfs.FindPath(Vector3f(5, 0, 5), v, 5.0f, 1.0f), nullptr);
  }
  EXPECT_EQ(vFound, Vector3f(7, 7, 7));
  CTriangularPathFinder *ptpf = pfs.FindPath(Vector3f(5, 0, 5), Vector3f(25, 0.5f, 5), 5.0f, 1.0f);
  ASSERT_NE(ptpf, nullptr);
  ASSERT_GE(ptpf->GetPathPointCount(), 2);
  EXPECT_EQ(ptpf->GetPathPoint(0), Vector3f(5, 0, 5));
  EXPECT_EQ(ptpf->GetPathPoint(ptpf->GetPathPointCount() - 1), Vector3f(25, 0.5f, 5));
  EXPECT_GE(ptpf->GetPathLength(), 20.0f);
  obDeleteObject(ptpf);
}
