// Paths over the navigation mesh: two-point paths, the search through a
// maze, the step limits on links, the points and length of a path, the
// report, and meshes whose indices lead off the arrays.

#include "Game/Tests/AI/Navigation/Paths/NavPathsSupport.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include <memory>
#include <queue>
#include <vector>

namespace {

struct FinderDeleter {
  void operator()(CTriangularPathFinder *ptpf) const { obDeleteObject(ptpf); }
};
using FinderPtr = std::unique_ptr<CTriangularPathFinder, FinderDeleter>;

class PathFinder : public NavPathsFixture {
protected:
  FinderPtr Find(const Vector3f &vStart, const Vector3f &vEnd, FLOAT fDown = 4.0f, FLOAT fUp = 2.0f) {
    return FinderPtr(CreatePathFinder(vStart, vEnd, fDown, fUp));
  }
  // Whether some point of the path lies in the x/z rectangle.
  static bool PassesThrough(const CTriangularPathFinder &tpf, FLOAT fX0, FLOAT fZ0, FLOAT fX1, FLOAT fZ1) {
    for (INDEX i = 0; i < tpf.GetPathPointCount(); i++) {
      const Vector3f v = tpf.GetPathPoint(i);
      if (v.x >= fX0 && v.x <= fX1 && v.z >= fZ0 && v.z <= fZ1) return true;
    }
    return false;
  }
};

// The length of the shortest way from the start to the end over the middle
// of the crossed edges (a flat mesh: every link is followed), by a plain
// Dijkstra over those points: the start and the end, and the middle of
// every linked edge, each joined to the others of its triangles.
FLOAT ShortestWayOverEdgeMiddles(const CTriangularNavMesh &tnm, const Vector3f &vStart, UWORD uwStart,
                                 const Vector3f &vEnd, UWORD uwEnd) {
  const INDEX ct = tnm.GetTriangleCount();
  std::vector<Vector3f> av = {vStart, vEnd};
  std::vector<std::vector<INDEX>> aaiOfTriangle(ct);
  aaiOfTriangle[uwStart].push_back(0);
  aaiOfTriangle[uwEnd].push_back(1);
  for (INDEX t = 0; t < ct; t++) {
    for (INDEX e = 0; e < 3; e++) {
      const UWORD uwNext = tnm.tnm_auwNodeLinks[t * 3 + e];
      if (uwNext == NAV_NONE || uwNext < t) continue;
      av.push_back(tnm.GetSharedEdgeCenter((UWORD)t, uwNext));
      aaiOfTriangle[t].push_back((INDEX)av.size() - 1);
      aaiOfTriangle[uwNext].push_back((INDEX)av.size() - 1);
    }
  }
  std::vector<std::vector<INDEX>> aaiTriangles(av.size());
  for (INDEX t = 0; t < ct; t++) {
    for (INDEX i : aaiOfTriangle[t]) aaiTriangles[i].push_back(t);
  }
  std::vector<FLOAT> afCost(av.size(), 3e38f);
  using SEntry = std::pair<FLOAT, INDEX>;
  std::priority_queue<SEntry, std::vector<SEntry>, std::greater<SEntry>> q;
  afCost[0] = 0.0f;
  q.push({0.0f, 0});
  while (!q.empty()) {
    const auto [fCost, i] = q.top();
    q.pop();
    if (fCost > afCost[i]) continue;
    for (INDEX t : aaiTriangles[i]) {
      for (INDEX j : aaiOfTriangle[t]) {
        const FLOAT fNext = fCost + Length(av[j] - av[i]);
        if (fNext < afCost[j]) {
          afCost[j] = fNext;
          q.push({fNext, j});
        }
      }
    }
  }
  return afCost[1];
}

}  // namespace

TEST_F(PathFinder, AStartAndEndInOneTriangleOrOffTheMeshGiveTwoPoints) {
  MakeField({"...", "..."});
  const struct {
    Vector3f vStart, vEnd;
  } atc[] = {
    {Vector3f(0.2f, 0, 0.2f), Vector3f(0.3f, 0, 0.5f)},   // one triangle
    {Vector3f(0.2f, 0, 0.2f), Vector3f(30.0f, 0, 0.5f)},  // the end off the mesh
    {Vector3f(-9.0f, 0, 0.2f), Vector3f(2.5f, 0, 1.5f)},  // the start off the mesh
  };
  for (const auto &tc : atc) {
    FinderPtr ptpf = Find(tc.vStart, tc.vEnd);
    ASSERT_NE(ptpf, nullptr);
    ASSERT_EQ(ptpf->GetPathPointCount(), 2);
    EXPECT_EQ(ptpf->GetPathPoint(0), tc.vStart);
    EXPECT_EQ(ptpf->GetPathPoint(1), tc.vEnd);
  }
}

TEST_F(PathFinder, TheSearchGoesThroughTheNearerGapOfAWall) {
  // A wall along x = 5 with gaps at z = 1 and z = 8.
  MakeField({
    ".....#.....",
    "...........",
    ".....#.....",
    ".....#.....",
    ".....#.....",
    ".....#.....",
    ".....#.....",
    ".....#.....",
    "...........",
    ".....#.....",
  });
  FinderPtr ptpf = Find(CellCentre(1, 2), CellCentre(9, 2));
  ASSERT_NE(ptpf, nullptr);
  ASSERT_GE(ptpf->GetPathPointCount(), 3);
  EXPECT_EQ(ptpf->GetPathPoint(0), CellCentre(1, 2));
  EXPECT_EQ(ptpf->GetPathPoint(ptpf->GetPathPointCount() - 1), CellCentre(9, 2));
  EXPECT_TRUE(PassesThrough(*ptpf, 5.0f, 1.0f, 6.0f, 2.0f));
  EXPECT_FALSE(PassesThrough(*ptpf, 5.0f, 8.0f, 6.0f, 9.0f));
  // The inner points are midpoints of the crossed edges: every one of them
  // lies on the mesh, and the way is not much longer than the detour.
  for (INDEX i = 1; i + 1 < ptpf->GetPathPointCount(); i++) {
    Vector3f vAdjusted;
    EXPECT_GE(np_ptnm->FindTriangle(ptpf->GetPathPoint(i), 0.1f, 0.1f, vAdjusted), 0) << i;
  }
  EXPECT_GT(ptpf->GetPathLength(), 8.0f);
  EXPECT_LT(ptpf->GetPathLength(), 12.0f);
  EXPECT_EQ(ptpf->tpf_uwStartNode, CellTriangle(1, 2) + 1);
  EXPECT_EQ(ptpf->tpf_uwEndNode, CellTriangle(9, 2) + 1);

  // The other way round, near the other gap.
  ptpf = Find(CellCentre(9, 7), CellCentre(0, 9));
  ASSERT_GE(ptpf->GetPathPointCount(), 3);
  EXPECT_TRUE(PassesThrough(*ptpf, 5.0f, 8.0f, 6.0f, 9.0f));
  EXPECT_FALSE(PassesThrough(*ptpf, 5.0f, 1.0f, 6.0f, 2.0f));
}

TEST_F(PathFinder, AWallWithOneGapIsPassedByTheShortestWay) {
  // A wall along x = 10 from the top down to z = 10, the gap below it. A
  // search drawn straight at the end walks down along the wall and keeps
  // that longer way; the shortest one runs diagonally to the gap and back.
  std::vector<std::string> astrPlan(12, std::string(20, '.'));
  for (INDEX iZ = 0; iZ < 10; iZ++) astrPlan[iZ][10] = '#';
  MakeField(astrPlan);
  const struct {
    Vector3f vStart, vEnd;
  } atc[] = {
    {CellCentre(2, 2), CellCentre(17, 2)},
    {CellCentre(8, 0), CellCentre(12, 0)},
    {CellCentre(19, 3), CellCentre(0, 5)},
  };
  for (const auto &tc : atc) {
    FinderPtr ptpf = Find(tc.vStart, tc.vEnd);
    ASSERT_NE(ptpf, nullptr);
    ASSERT_GE(ptpf->GetPathPointCount(), 3);
    EXPECT_TRUE(PassesThrough(*ptpf, 10.0f, 10.0f, 11.0f, 12.0f));
    const FLOAT fShortest = ShortestWayOverEdgeMiddles(*np_ptnm, ptpf->tpf_vPosStart, ptpf->tpf_uwStartNode,
                                                       ptpf->tpf_vPosEnd, ptpf->tpf_uwEndNode);
    EXPECT_NEAR(ptpf->GetPathLength(), fShortest, fShortest * 1e-4f) << tc.vStart.x;
  }
  // The first way is the diagonal's, not the one down along the wall and
  // back up (more than 30 m).
  FinderPtr ptpf = Find(CellCentre(2, 2), CellCentre(17, 2));
  EXPECT_LT(ptpf->GetPathLength(), 28.0f);
}

TEST_F(PathFinder, AWideFieldOverflowsTheCheapListAndStillFindsItsWay) {
  std::vector<std::string> astrPlan(30, std::string(30, '.'));
  for (INDEX iZ = 0; iZ < 28; iZ++) astrPlan[iZ][15] = '#';
  MakeField(astrPlan);
  FinderPtr ptpf = Find(CellCentre(2, 2), CellCentre(28, 2));
  ASSERT_GE(ptpf->GetPathPointCount(), 3);
  EXPECT_TRUE(PassesThrough(*ptpf, 15.0f, 28.0f, 16.0f, 30.0f));
  EXPECT_GT(ptpf->tpf_ctClosedCount, 15u);
  EXPECT_LE(ptpf->tpf_ctCheapCount, 15u);
  EXPECT_LT(ptpf->GetPathLength(), 90.0f);
}

TEST_F(PathFinder, AStepIsFollowedUpAndDownOnlyWithinItsLimit) {
  // Three cells in a row; the middle one a metre higher, linked as a step.
  MakeField({"010"});
  LinkToNextInX(0, 0);
  LinkToNextInX(1, 0);
  const struct {
    Vector3f vStart, vEnd;
    FLOAT fDown, fUp;
    bool bFound;
  } atc[] = {
    {CellCentre(0, 0), CellCentre(1, 0, 1.0f), 4.0f, 0.5f, false},  // up too high
    {CellCentre(0, 0), CellCentre(1, 0, 1.0f), 4.0f, 1.0f, true},   // up within the limit
    {CellCentre(1, 0, 1.0f), CellCentre(2, 0), 1.5f, 0.5f, true},   // down within the drop
    {CellCentre(1, 0, 1.0f), CellCentre(2, 0), 0.5f, 4.0f, false},  // down too deep
    {CellCentre(0, 0), CellCentre(2, 0), 4.0f, 0.5f, false},        // only over the top
  };
  for (const auto &tc : atc) {
    FinderPtr ptpf = Find(tc.vStart, tc.vEnd, tc.fDown, tc.fUp);
    ASSERT_NE(ptpf, nullptr);
    EXPECT_EQ(ptpf->GetPathPointCount() >= 2, tc.bFound) << tc.fDown << " " << tc.fUp;
    if (!tc.bFound) EXPECT_EQ(ptpf->GetPathPointCount(), 0);
    EXPECT_EQ(ptpf->tpf_fAllowedStepDown, tc.fDown);
    EXPECT_EQ(ptpf->tpf_fAllowedStepUp, tc.fUp);
  }
  // Up and over with room for both.
  FinderPtr ptpf = Find(CellCentre(0, 0), CellCentre(2, 0), 1.0f, 1.0f);
  ASSERT_GE(ptpf->GetPathPointCount(), 3);
  EXPECT_TRUE(PassesThrough(*ptpf, 1.0f, 0.0f, 2.0f, 1.0f));
}

TEST_F(PathFinder, PointsPastTheEndAreZeroAndShortPathsHaveNoLength) {
  CTriangularPathFinder tpf;
  EXPECT_EQ(tpf.tpf_uwStartNode, NAV_NONE);
  EXPECT_EQ(tpf.tpf_uwCheapListFirst, NAV_NONE);
  EXPECT_EQ(tpf.tpf_fAllowedStepDown, 4.0f);
  EXPECT_EQ(tpf.tpf_fAllowedStepUp, 2.0f);
  EXPECT_EQ(tpf.GetPathLength(), 0.0f);
  // Without a mesh nothing happens.
  tpf.FindPath(Vector3f(1, 2, 3), Vector3f(4, 5, 6), 1.0f, 1.0f);
  EXPECT_EQ(tpf.GetPathPointCount(), 0);
  EXPECT_EQ(tpf.tpf_fAllowedStepDown, 4.0f);
  tpf.tpf_avPath.Push(Vector3f(1, 2, 3));
  EXPECT_EQ(tpf.GetPathLength(), 0.0f);
  tpf.tpf_avPath.Push(Vector3f(4, 6, 3));
  EXPECT_FLOAT_EQ(tpf.GetPathLength(), 5.0f);
  EXPECT_EQ(tpf.GetPathPoint(1), Vector3f(4, 6, 3));
  for (INDEX i : {2, 0xFFFF, -1}) EXPECT_EQ(tpf.GetPathPoint(i), Vector3f(0, 0, 0)) << i;
  tpf.Clear();
  EXPECT_EQ(tpf.GetPathPointCount(), 0);
}

TEST_F(PathFinder, AnEmptyMeshGivesNoPathFinder) {
  EXPECT_EQ(Find(Vector3f(0, 0, 0), Vector3f(1, 0, 1)), nullptr);
  MakeField({".."});
  np_ptnm->tnm_auwNodeLinks.PopAll();
  EXPECT_EQ(Find(Vector3f(0, 0, 0), Vector3f(1, 0, 1)), nullptr);
}

TEST_F(PathFinder, TheReportIsWrittenOnlyWithItsCategoryWhileDebuggingIsAllowed) {
  MakeField({"...."});
  const BOOL bStartedConfig = dbgGetDebugConfig() == nullptr;
  if (bStartedConfig) svcStartDebugConfig();
  CDebugConfig *pdc = dbgGetDebugConfig();
  const BOOL bAllowedWas = pdc->dc_bDebuggingAllowed;
  // A fresh configuration knows only the categories registered since.
  const IDENT idCategory = dbgRegisterDebugCategory(IDENT::FromString("Path finding (log)"));
  const BOOL bActiveWas = dbgIsCategoryActive(idCategory);
  for (const BOOL bAllowed : {FALSE, TRUE}) {
    for (const BOOL bActive : {FALSE, TRUE}) {
      pdc->dc_bDebuggingAllowed = bAllowed;
      ASSERT_TRUE(dbgSetCategoryActive(idCategory, bActive));
      CLogLines ll;
      FinderPtr ptpf = Find(CellCentre(0, 0), CellCentre(3, 0));
      ASSERT_GE(ptpf->GetPathPointCount(), 3);
      EXPECT_EQ(ll.Has("Path found.\n"), bAllowed && bActive);
      EXPECT_EQ(ll.HasPrefix("Path lenght = 3"), bAllowed && bActive);
      EXPECT_EQ(ll.HasPrefix("Path built in "), bAllowed && bActive);
      ptpf = Find(CellCentre(0, 0), Vector3f(30, 0, 0.5f));
      EXPECT_FALSE(ll.Has("Path not found.\n"));   // two points: no search
    }
  }
  // An unreachable end.
  pdc->dc_bDebuggingAllowed = TRUE;
  np_ptnm->tnm_auwNodeLinks[3 * 3 + 1] = NAV_NONE;
  np_ptnm->tnm_auwNodeLinks[4 * 3 + 0] = NAV_NONE;
  {
    CLogLines ll;
    FinderPtr ptpf = Find(CellCentre(0, 0), CellCentre(3, 0));
    EXPECT_EQ(ptpf->GetPathPointCount(), 0);
    EXPECT_TRUE(ll.Has("Path not found.\n"));
    EXPECT_TRUE(ll.Has("Path lenght = 0 [m] \n"));
    EXPECT_TRUE(ll.HasPrefix("Path built in "));
    EXPECT_TRUE(ll.Has(" Open list = 0 waypoints, Closed list = 4 waypoints,  Path = 0 waypoints \n"));
  }
  dbgSetCategoryActive(idCategory, bActiveWas);
  pdc->dc_bDebuggingAllowed = bAllowedWas;
  if (bStartedConfig) svcStopDebugConfig();
}

TEST_F(PathFinder, IndicesOffTheArraysEndTheSearchWithoutReadingThere) {
  MakeField({"...."});
  // A link past the triangles, a link to a triangle whose vertex is past
  // the vertices: neither is followed.
  np_ptnm->tnm_auwNodeLinks[1 * 3 + 1] = 999;
  FinderPtr ptpf = Find(CellCentre(0, 0), CellCentre(3, 0));
  EXPECT_EQ(ptpf->GetPathPointCount(), 0);
  MakeField({"...."});
  np_ptnm->tnm_auwNodeVertices[2 * 3 + 2] = 999;
  ptpf = Find(CellCentre(0, 0), CellCentre(3, 0));
  EXPECT_EQ(ptpf->GetPathPointCount(), 0);
  // A grid entry past the triangles is no triangle to start on.
  MakeField({"...."});
  np_ptnm->tnm_auwNodeVertices.PopAll();
  for (UWORD uw : {0, 1, 2}) np_ptnm->tnm_auwNodeVertices.Push() = uw;
  ptpf = Find(CellCentre(2, 0), CellCentre(3, 0));
  ASSERT_NE(ptpf, nullptr);
  EXPECT_EQ(ptpf->GetPathPointCount(), 2);
  EXPECT_EQ(ptpf->tpf_uwStartNode, NAV_NONE);
}

class PathFinderWithoutWorld : public GameTypesFixture {};

TEST_F(PathFinderWithoutWorld, NoWorldGivesNoPathFinder) {
  CWorld *pwoWas = wldGetCurrentWorld();
  wldSetCurrentWorld(nullptr, FALSE);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(CreatePathFinder(Vector3f(0, 0, 0), Vector3f(1, 0, 1), 1.0f, 1.0f), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  wldSetCurrentWorld(pwoWas, FALSE);
}
