// The navigation mesh's primitives and its build: the 16-bit limits after
// reading and after building, the static part, reusing freed triangles,
// and the statistics of a build.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// ctTriangles triangles over ctVertices vertices (at least 3), every
// triangle on the first three, no links.
void NmbFill(CTriangularNavMesh &tnm, INDEX ctTriangles, INDEX ctVertices) {
  // The arrays grow in one step to their full size, as 65536 triangles mean 196608 pushes into
  // each index array.
  tnm.tnm_avVertices.SetAllocationStep(std::max<INDEX>(ctVertices, 16));
  tnm.tnm_auwNodeVertices.SetAllocationStep(std::max<INDEX>(ctTriangles * 3, 16));
  tnm.tnm_auwNodeLinks.SetAllocationStep(std::max<INDEX>(ctTriangles * 3, 16));
  // Positions repeat in threes: (0, 0, 0), (1, 0, 0), (0, 0, 1). The first three make a proper
  // triangle and the rest only raise the count.
  for (INDEX i = 0; i < ctVertices; i++) tnm.tnm_avVertices.Push() = Vector3f((FLOAT)(i % 3 == 1), 0.0f, (FLOAT)(i % 3 == 2));
  for (INDEX i = 0; i < ctTriangles; i++) {
    for (INDEX j = 0; j < 3; j++) {
      tnm.tnm_auwNodeVertices.Push() = (UWORD)j;
      tnm.tnm_auwNodeLinks.Push() = NAV_NONE;
    }
  }
}

// A unit square of two linked triangles.
void NmbFillSquare(CTriangularNavMesh &tnm) {
  for (const Vector3f &v : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 1), Vector3f(0, 0, 1)}) {
    tnm.tnm_avVertices.Push() = v;
  }
  for (UWORD uw : {0, 3, 2, 0, 2, 1}) tnm.tnm_auwNodeVertices.Push() = uw;
  // The shared diagonal is edge 2 of triangle 0 (slot 2) and edge 0 of triangle 1 (slot 3).
  for (UWORD uw : {NAV_NONE, NAV_NONE, 1, 0, NAV_NONE, NAV_NONE}) tnm.tnm_auwNodeLinks.Push() = uw;
}

// A build source receives nothing but the mesh, so the sizes reach NmbCountedSource through these
// two globals. Set them before calling Build.
INDEX _ctNmbSourceTriangles = 0;
INDEX _ctNmbSourceVertices = 0;
void NmbCountedSource(CTriangularNavMesh &tnm) { NmbFill(tnm, _ctNmbSourceTriangles, _ctNmbSourceVertices); }
void NmbSquareSource(CTriangularNavMesh &tnm) { NmbFillSquare(tnm); }

// A real-time clock that moves 1.23456 s between its readings.
SQUAD _sqNmbClockReadings = 0;
Time NmbSteppingClock(void) {
  // Time counts in units of 2^-32 seconds, so seconds are multiplied by 4294967296.
  const SQUAD sqStep = (SQUAD)(1.23456 * 4294967296.0);
  // Starts at 1000 s and moves one step with each reading, so two readings in a row differ by
  // 1.23456 s however fast the test runs.
  return Time{((SQUAD)1000 << 32) + sqStep * _sqNmbClockReadings++};
}

class NavigationMeshBuild : public ::testing::Test {
protected:
  CTriangularNavMesh *nmb_ptnm = nullptr;
  void SetUp() override {
    rttDeclareCore("Engine");
    nmb_ptnm = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  }
  void TearDown() override {
    // The build source and the clock are global, and both go back to their defaults so that later
    // tests do not inherit them.
    navSetBuildSource(nullptr);
    timSetRealTimeSource(nullptr);
    obDeleteObject(nmb_ptnm);
  }
};

}  // namespace

TEST_F(NavigationMeshBuild, ReadMeshesUpToTheTriangleLimitAreKept) {
  const struct {
    INDEX ctTriangles;
    // 65535 triangles have indices 0 to 65534 and are the most that is kept; one more is refused.
    BOOL bKept;
  } acases[] = {{65535, TRUE}, {65536, FALSE}};
  for (const auto &c : acases) {
    SCOPED_TRACE(c.ctTriangles);
    nmb_ptnm->Clear();
    NmbFill(*nmb_ptnm, c.ctTriangles, 3);
    CLogLines ll(LL_WARNING | LL_ERROR);
    // Called by hand in place of an actual read. It checks the limit and, for a mesh that passes,
    // marks the triangles as static.
    nmb_ptnm->mdPostRead();
    if (c.bKept) {
      EXPECT_TRUE(ll.Lines().empty());
      EXPECT_EQ(nmb_ptnm->GetTriangleCount(), c.ctTriangles);
      EXPECT_EQ(nmb_ptnm->tnm_ctStaticTriangles, c.ctTriangles);
    } else {
      EXPECT_EQ(ll.Count(LL_ERROR, "Navigation mesh has too many triangles. Mesh is invalid and has been deleted.\n"),
                1);
      // The one error is all that is logged, with no follow-up from the emptied mesh.
      EXPECT_EQ(ll.Lines().size(), 1u);
      EXPECT_EQ(nmb_ptnm->GetTriangleCount(), 0);
      EXPECT_EQ(nmb_ptnm->GetVertexCount(), 0);
    }
  }
}

TEST_F(NavigationMeshBuild, MarkingStaticMakesEveryTriangleItsOwnSourceInUse) {
  NmbFillSquare(*nmb_ptnm);
  // Whatever the arrays held before.
  nmb_ptnm->tnm_auwSrcTriangles.Push() = 7;
  // Stale contents of the wrong size: one entry and one bit for a mesh of two triangles. Marking
  // has to rebuild both arrays and not append, or the counts below would be 3.
  nmb_ptnm->tnm_abTrianglesUsed.SetCount(1);
  nmb_ptnm->MarkCurrentAsStatic();
  EXPECT_EQ(nmb_ptnm->tnm_ctStaticTriangles, 2);
  EXPECT_EQ(nmb_ptnm->tnm_ctStaticVertices, 4);
  ASSERT_EQ(nmb_ptnm->tnm_auwSrcTriangles.Count(), 2);
  ASSERT_EQ(nmb_ptnm->tnm_abTrianglesUsed.Count(), 2);
  ASSERT_EQ(nmb_ptnm->tnm_abVerticesUsed.Count(), 4);
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_EQ(nmb_ptnm->tnm_auwSrcTriangles[i], i);
    EXPECT_TRUE(nmb_ptnm->tnm_abTrianglesUsed.IsSet(i));
  }
  EXPECT_EQ(nmb_ptnm->tnm_abVerticesUsed.CountSet(), 4);
  ASSERT_EQ(nmb_ptnm->tnm_apnoiTrianglesIslands.Count(), 2);
  // A static triangle belongs to no obstacle island.
  EXPECT_EQ(nmb_ptnm->tnm_apnoiTrianglesIslands[1], nullptr);
}

TEST_F(NavigationMeshBuild, ATriangleAddedAfterTwoWereFreedTakesTheLastFreed) {
  NmbFillSquare(*nmb_ptnm);
  nmb_ptnm->FillGrid(12, 4096.0f);
  nmb_ptnm->MarkCurrentAsStatic();
  // The static triangles hold indices 0 and 1, so the first two dynamic ones get 2 and 3.
  const UWORD uwA = nmb_ptnm->AddTriangle(0, 1, 2, 0);
  const UWORD uwB = nmb_ptnm->AddTriangle(0, 2, 3, 1);
  ASSERT_EQ(uwA, 2);
  ASSERT_EQ(uwB, 3);
  // As the cutter frees them.
  for (UWORD uw : {uwA, uwB}) {
    nmb_ptnm->tnm_abTrianglesUsed.Set(uw, FALSE);
    nmb_ptnm->tnm_auwFreedDynTriangles.Push() = uw;
  }
  // A leftover link in the freed slot. Reuse has to reset it, or the new triangle would claim a
  // neighbour it does not have.
  nmb_ptnm->tnm_auwNodeLinks[3 * uwB] = uwA;
  // The freed list is [2, 3] and is used from its end, so 3 comes back first, then 2. Only when it
  // is empty does the mesh grow, to index 4.
  EXPECT_EQ(nmb_ptnm->AddTriangle(1, 2, 3, 1), uwB);
  EXPECT_TRUE(nmb_ptnm->tnm_abTrianglesUsed.IsSet(uwB));
  EXPECT_FALSE(nmb_ptnm->tnm_abTrianglesUsed.IsSet(uwA));
  EXPECT_EQ(nmb_ptnm->tnm_auwNodeVertices[3 * uwB], 1);
  EXPECT_EQ(nmb_ptnm->tnm_auwNodeLinks[3 * uwB], NAV_NONE);
  EXPECT_EQ(nmb_ptnm->tnm_auwSrcTriangles[uwB], 1);
  EXPECT_EQ(nmb_ptnm->AddTriangle(0, 1, 2, 0), uwA);
  EXPECT_EQ(nmb_ptnm->AddTriangle(0, 1, 2, 0), 4);
  EXPECT_EQ(nmb_ptnm->GetTriangleCount(), 5);
}

TEST_F(NavigationMeshBuild, AReadMeshBecomesStaticOnlyWithoutUseBitsAndFreedVertices) {
  const struct {
    const char *strCase;
    BOOL bVertexBits;
    BOOL bFreedVertex;
    BOOL bStatic;
  } acases[] = {
    {"plain static mesh", FALSE, FALSE, TRUE},
    {"with use bits", TRUE, FALSE, FALSE},
    {"with a freed dynamic vertex", FALSE, TRUE, FALSE},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strCase);
    nmb_ptnm->Clear();
    NmbFillSquare(*nmb_ptnm);
    // A fifth vertex that no triangle uses, so that index 4 exists to be listed as freed.
    nmb_ptnm->tnm_avVertices.Push() = Vector3f(5, 0, 5);
    if (c.bVertexBits) {
      nmb_ptnm->tnm_abVerticesUsed.SetCount(5);
      nmb_ptnm->tnm_abVerticesUsed.SetAll(TRUE);
    }
    // Use bits or a freed vertex each tell that the mesh was stored with more than its static
    // part, so either is enough to keep it from being marked static.
    if (c.bFreedVertex) nmb_ptnm->tnm_auwFreedDynVertices.Push() = 4;
    nmb_ptnm->mdPostRead();
    // Unmarked, the mesh has static counts of 0 and no source triangles, even though its geometry
    // is the same in all three cases.
    EXPECT_EQ(nmb_ptnm->tnm_ctStaticVertices, c.bStatic ? 5 : 0);
    EXPECT_EQ(nmb_ptnm->tnm_ctStaticTriangles, c.bStatic ? 2 : 0);
    EXPECT_EQ(nmb_ptnm->tnm_auwSrcTriangles.Count(), c.bStatic ? 2 : 0);
  }
}

TEST_F(NavigationMeshBuild, ABuildWithStatisticsLogsCountsAndTimeToFourDecimals) {
  navSetBuildSource(NmbSquareSource);
  // The count is shared by the whole program, so it starts again at zero here.
  _sqNmbClockReadings = 0;
  timSetRealTimeSource(NmbSteppingClock);
  CLogLines ll;
  nmb_ptnm->Build(TRUE);
  EXPECT_TRUE(ll.Has("  Vertices:  4\n"));
  EXPECT_TRUE(ll.Has("  Triangles: 2\n"));
  // The log keeps the empty line after it as a line of its own.
  const std::vector<std::string> astrLines = ll.Lines();
  // 6 is the number of link slots, 3 for each of the 2 triangles; only 2 of them name a neighbour.
  const auto itLinks = std::find(astrLines.begin(), astrLines.end(), "  Links:     6\n");
  ASSERT_NE(itLinks, astrLines.end());
  // Both iterators are checked before the line after is read, since going past the end would be
  // undefined.
  ASSERT_NE(itLinks + 1, astrLines.end());
  EXPECT_EQ(*(itLinks + 1), "\n");
  // One clock step, 1.23456 s, rounded to four decimals. It holds only while Build reads the clock
  // once at its start and once at its end.
  EXPECT_TRUE(ll.Has("Build time : 1.2346 sec.\n")) << ::testing::PrintToString(ll.Lines());
  // Built: static, and entry t of the grid is triangle t.
  EXPECT_EQ(nmb_ptnm->tnm_ctStaticTriangles, 2);
  ASSERT_EQ(nmb_ptnm->tnm_pggGrid->gg_aglEntries.Count() >= 2, true);
  EXPECT_NE(nmb_ptnm->tnm_pggGrid->gg_aglEntries[1].ge_iSubLevel, -1);

  // On a mesh with vertices nothing is built at all (the code guard);
  // without statistics nothing is logged.
  nmb_ptnm->tnm_avVertices.Push() = Vector3f(9, 9, 9);
  nmb_ptnm->Build(FALSE);
  EXPECT_EQ(nmb_ptnm->GetVertexCount(), 5);
  EXPECT_EQ(nmb_ptnm->GetTriangleCount(), 2);
  nmb_ptnm->Clear();
  // Empties the log, so the check below sees only what the second build writes.
  ll.Take();
  nmb_ptnm->Build(FALSE);
  EXPECT_EQ(nmb_ptnm->GetTriangleCount(), 2);
  EXPECT_TRUE(ll.Lines().empty());
}

// Vertex indices are 16-bit as triangle indices are: a build past either
// limit is refused.
TEST_F(NavigationMeshBuild, ABuildPastTheSixteenBitLimitsIsDeleted) {
  const struct {
    INDEX ctTriangles, ctVertices;
    // The two limits are tried one at a time, each with the other count kept small.
    BOOL bKept;
  } acases[] = {{65535, 3, TRUE}, {65536, 3, FALSE}, {1, 65535, TRUE}, {1, 65536, FALSE}};
  navSetBuildSource(NmbCountedSource);
  for (const auto &c : acases) {
    SCOPED_TRACE(::testing::Message() << c.ctTriangles << " " << c.ctVertices);
    // Needed before each case, because Build does nothing on a mesh that still has vertices.
    nmb_ptnm->Clear();
    _ctNmbSourceTriangles = c.ctTriangles;
    _ctNmbSourceVertices = c.ctVertices;
    CLogLines ll(LL_WARNING | LL_ERROR);
    nmb_ptnm->Build(FALSE);
    if (c.bKept) {
      EXPECT_TRUE(ll.Lines().empty());
      EXPECT_EQ(nmb_ptnm->tnm_ctStaticTriangles, c.ctTriangles);
      EXPECT_EQ(nmb_ptnm->tnm_ctStaticVertices, c.ctVertices);
    } else {
      // Either limit gives this same text, so the case with 65536 triangles and 3 vertices expects
      // it too. The check after reading words its error differently.
      EXPECT_EQ(ll.Count(LL_ERROR, "Navigation mesh has too many vertices. Mesh is invalid and has been deleted.\n"),
                1);
      EXPECT_EQ(nmb_ptnm->GetTriangleCount(), 0);
      EXPECT_EQ(nmb_ptnm->GetVertexCount(), 0);
      // The static count has to go with the arrays, or it would reach past the end of an empty
      // mesh.
      EXPECT_EQ(nmb_ptnm->tnm_ctStaticTriangles, 0);
    }
  }
}
