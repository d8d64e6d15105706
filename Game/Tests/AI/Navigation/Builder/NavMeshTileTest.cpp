// The tile mesh of the navigation mesh builder over samples set by hand:
// how cells become triangles, which steps join, stacked layers, the
// quadric error, the contraction heap and the simplified floor's shapes.
#include "Game/AI/Navigation/Builder/NavMeshBuilderConstants.h"
#include "Game/AI/Navigation/Builder/NavMeshSimplifier.h"
#include "Game/AI/Navigation/Builder/NavMeshTile.h"
#include "Game/AI/Navigation/Builder/NavMeshTileSource.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// A source whose cells 0..ct-1 along x and z have the heights given.
void FillSquare(CNavMeshTileSource &nts, INDEX ct, const std::function<void(INDEX, INDEX)> &pfCell) {
  // Every cell of the tile is emptied first, so those outside the square stay without a sample.
  // With ct = 0 this is all that happens, which gives an empty source to insert into.
  nts.nts_afSamples.assign((size_t)NMB_TILE_CELLS * NMB_TILE_CELLS * NMB_DEPTH_LEVELS, NMB_NO_SAMPLE);
  for (INDEX z = 0; z < ct; z++) {
    for (INDEX x = 0; x < ct; x++) pfCell(x, z);
  }
}

// The height range of a triangle, 0 when it is level. A vertex position is stored as x, z, height,
// so the height is at index 2.
FLOAT TriangleSpread(const CNavMeshTile &nt, INDEX t) {
  FLOAT fMin = 3e38f, fMax = -3e38f;
  for (INDEX c = 0; c < 3; c++) {
    const FLOAT f = nt.nt_anv[(size_t)nt.nt_aiTriangles[(size_t)t * 3 + (size_t)c]].ntv_afPos[2];
    fMin = std::min(fMin, f);
    fMax = std::max(fMax, f);
  }
  return fMax - fMin;
}

// The cross product of the first two edges over x and z, as the mesh's
// cutting convention measures it.
FLOAT CrossY(const CNavMeshTile &nt, INDEX t) {
  // The result is twice the triangle's area in square cells, and above zero when it is wound the
  // right way.
  const FLOAT *p[3];
  for (INDEX c = 0; c < 3; c++) p[c] = nt.nt_anv[(size_t)nt.nt_aiTriangles[(size_t)t * 3 + (size_t)c]].ntv_afPos;
  const FLOAT e1x = p[1][0] - p[0][0], e1z = p[1][1] - p[0][1], e2x = p[2][0] - p[0][0], e2z = p[2][1] - p[0][1];
  return e1z * e2x - e1x * e2z;
}

// The tile starts at cell 0, 0 of a world just as wide as the samples, so the floor's rim is the
// world's border and none of its vertices is locked.
CNavMeshTile NewTile(INDEX ctWorldCells) { return CNavMeshTile(0, 0, 0, 0, ctWorldCells, ctWorldCells); }

}  // namespace

TEST(NavMeshTile, AFlatFloorIsTwoTrianglesACellSplitFromCornerZero) {
  CNavMeshTileSource nts;
  FillSquare(nts, 40, [&](INDEX x, INDEX z) { nts.InsertSample(x, z, 0.0f); });
  CNavMeshTile nt = NewTile(40);
  nt.BuildFromSource(nts);
  EXPECT_FALSE(nt.nt_bEmpty);
  EXPECT_TRUE(nt.nt_bManifold);
  // One vertex for each of the 40 x 40 samples; triangles fill the 39 x 39 squares between them.
  ASSERT_EQ(nt.nt_anv.size(), 1600u);
  ASSERT_EQ(nt.GetTriangleCount(), 39 * 39 * 2);
  // Cell (1, 1): corner 0 (1, 0) = vertex 1, corner 1 (0, 0) = 0, corner 2
  // (0, 1) = 40, corner 3 (1, 1) = 41; the diagonal runs from corner 0.
  EXPECT_EQ(std::vector<INDEX>(nt.nt_aiTriangles.begin(), nt.nt_aiTriangles.begin() + 6),
            std::vector<INDEX>({1, 0, 40, 1, 40, 41}));
  for (INDEX t = 0; t < nt.GetTriangleCount(); t++) ASSERT_GT(CrossY(nt, t), 0.0f) << t;
  // The world's border is not a tile border inside the world: nothing is a
  // corner but the floor's four corners; the rest of its rim is boundary.
  INDEX ctCorners = 0, ctBoundary = 0;
  for (const SNavTileVertex &nv : nt.nt_anv) {
    ctCorners += (nv.ntv_ulFlags & NTV_CORNER) != 0;
    ctBoundary += (nv.ntv_ulFlags & NTV_BOUNDARY) != 0;
    EXPECT_FALSE(nt.IsLocked(nv));
  }
  // The rim has 1600 - 38 x 38 = 156 vertices. With four of them corners, the other 152 are
  // boundary and none is counted under both flags.
  EXPECT_EQ(ctCorners + ctBoundary, 4 * 39);
  EXPECT_EQ(ctCorners, 4);
}

TEST(NavMeshTile, SimplifyingAFloorKeepsChangedTrianglesShortAndWide) {
  CNavMeshTileSource nts;
  FillSquare(nts, 40, [&](INDEX x, INDEX z) { nts.InsertSample(x, z, 0.0f); });
  CNavMeshTile nt = NewTile(40);
  nt.BuildFromSource(nts);
  CLogLines ll;
  CNavMeshSimplifier ns(nullptr, nt, Matrix34f::Identity());
  ns.Simplify();
  EXPECT_GT(ns.GetContractionCount(), 1000);
  // The log line is put together from the simplifier's own counters, so the message and the two
  // getters have to agree.
  EXPECT_TRUE(ll.HasSubstring("Nav mesh builder contracted " + std::to_string(ns.GetContractionCount()) +
                              ", discarded " + std::to_string(ns.GetDiscardedCount()) + " edges.\n"));
  ASSERT_GT(nt.GetTriangleCount(), 0);
  EXPECT_LT(nt.GetTriangleCount(), 39 * 39 * 2 / 10);
  // Angles are compared by their cosines, which fall as the angle grows: at least 5 degrees means
  // a cosine of at most about 0.996.
  const FLOAT fCos5 = std::cos(5.0f * 3.14159265f / 180.0f);
  FLOAT fArea = 0.0f;
  for (INDEX t = 0; t < nt.GetTriangleCount(); t++) {
    const FLOAT *p[3];
    for (INDEX c = 0; c < 3; c++) p[c] = nt.nt_anv[(size_t)nt.nt_aiTriangles[(size_t)t * 3 + (size_t)c]].ntv_afPos;
    EXPECT_GT(CrossY(nt, t), 0.0f) << t;
    fArea += CrossY(nt, t) * 0.5f;
    for (INDEX c = 0; c < 3; c++) {
      const FLOAT *a = p[c], *b = p[(c + 1) % 3], *d = p[(c + 2) % 3];
      const FLOAT ux = b[0] - a[0], uz = b[1] - a[1], vx = d[0] - a[0], vz = d[1] - a[1];
      // Positions are in cells, four to the metre, so the limit of 5 m is 20 cells.
      EXPECT_LE(std::sqrt(ux * ux + uz * uz) / 4.0f, 5.0f + 1e-4f) << t;
      EXPECT_LE((ux * vx + uz * vz) / (std::sqrt(ux * ux + uz * uz) * std::sqrt(vx * vx + vz * vz)), fCos5 + 1e-5f)
        << t;
    }
  }
  // Still the whole floor: 39 x 39 cells.
  EXPECT_NEAR(fArea, 39.0f * 39.0f, 0.5f);
}

TEST(NavMeshTile, AHalfMetreStepJoinsAndALargerOneDoesNot) {
  const struct {
    FLOAT fStep;
    BOOL bJoined;
  } acase[] = {{0.5f, TRUE}, {0.51f, FALSE}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fStep);
    CNavMeshTileSource nts;
    // Columns 0 to 3 lie at 0 and columns 4 to 7 at the step's height, so only the squares between
    // columns 3 and 4 span it.
    FillSquare(nts, 8, [&](INDEX x, INDEX z) { nts.InsertSample(x, z, x < 4 ? 0.0f : c.fStep); });
    CNavMeshTile nt = NewTile(8);
    nt.BuildFromSource(nts);
    INDEX ctAcross = 0;
    // Level triangles have a spread of 0 and those over the step at least 0.5, so 0.25 tells them
    // apart.
    for (INDEX t = 0; t < nt.GetTriangleCount(); t++) ctAcross += TriangleSpread(nt, t) > 0.25f;
    EXPECT_EQ(ctAcross > 0, c.bJoined);
    // Joined, all 7 x 7 squares are filled, which makes 98 triangles. Otherwise the column of
    // squares over the step is missing and two strips of 3 x 7 squares remain, 84 triangles.
    EXPECT_EQ(nt.GetTriangleCount(), c.bJoined ? 7 * 7 * 2 : 2 * 3 * 7 * 2);
  }
}

TEST(NavMeshTile, TwoFloorsAboveEachOtherGiveTwoLayers) {
  CNavMeshTileSource nts;
  FillSquare(nts, 6, [&](INDEX x, INDEX z) {
    nts.InsertSample(x, z, 0.0f);
    nts.InsertSample(x, z, 3.0f);
  });
  // Highest first.
  EXPECT_EQ(nts.GetSample(2, 2, 0), 3.0f);
  EXPECT_EQ(nts.GetSample(2, 2, 1), 0.0f);
  CNavMeshTile nt = NewTile(6);
  nt.BuildFromSource(nts);
  ASSERT_EQ(nt.GetTriangleCount(), 2 * 5 * 5 * 2);
  INDEX actAt[2] = {0, 0};
  for (INDEX t = 0; t < nt.GetTriangleCount(); t++) {
    EXPECT_EQ(TriangleSpread(nt, t), 0.0f);
    // The comparison picks the counter: 0 for the floor at height 0, 1 for the one at 3.
    actAt[nt.nt_anv[(size_t)nt.nt_aiTriangles[(size_t)t * 3]].ntv_afPos[2] > 1.0f]++;
  }
  EXPECT_EQ(actAt[0], 50);
  EXPECT_EQ(actAt[1], 50);
  // Nothing links the layers.
  nt.ComputeLinks();
  for (INDEX t = 0; t < nt.GetTriangleCount(); t++) {
    for (INDEX j = 0; j < 3; j++) {
      const INDEX tOther = nt.nt_aiLinks[(size_t)t * 3 + (size_t)j];
      // In a tile a negative link means no neighbour, where the finished mesh has NAV_NONE.
      if (tOther < 0) continue;
      EXPECT_EQ(nt.nt_anv[(size_t)nt.nt_aiTriangles[(size_t)t * 3]].ntv_afPos[2],
                nt.nt_anv[(size_t)nt.nt_aiTriangles[(size_t)tOther * 3]].ntv_afPos[2]);
    }
  }
}

TEST(NavMeshTile, ACellKeepsFourLevelsAndJoinsNearHeights) {
  CNavMeshTileSource nts;
  FillSquare(nts, 0, [](INDEX, INDEX) {});
  // The order matters. After 2, 0, 6 and 4 the cell is full; 4.02 is near enough to 4 to take its
  // place and needs no new level. 8 then finds no room: it sets nts_bTooDeep and is dropped,
  // although it is the highest.
  for (const FLOAT f : {2.0f, 0.0f, 6.0f, 4.0f, 4.02f, 8.0f}) nts.InsertSample(3, 5, f);
  EXPECT_TRUE(nts.nts_bTooDeep);
  EXPECT_EQ(nts.GetSample(3, 5, 0), 6.0f);
  EXPECT_EQ(nts.GetSample(3, 5, 1), 4.02f);
  EXPECT_EQ(nts.GetSample(3, 5, 2), 2.0f);
  EXPECT_EQ(nts.GetSample(3, 5, 3), 0.0f);
}

TEST(NavMeshTile, TheQuadricErrorIsTheSquaredPlaneDistanceTimesTheDoubledArea) {
  const FLOAT afA[3] = {1, 2, 3}, afB[3] = {3, 2, 3}, afC[3] = {1, 5, 4};
  // n = (b - a) x (c - a) = (2, 0, 0) x (0, 3, 1) = (0, -2, 6); d = -(n . a).
  const DOUBLE nx = 0, nz = -2, nh = 6, d = -(nz * 2 + nh * 3);
  const SNavQuadric nq = SNavQuadric::FromPlane(afA, afB, afC);
  // The normal (0, -2, 6) has length √40, twice the triangle's area.
  EXPECT_DOUBLE_EQ(nq.nq_area, 0.5 * std::sqrt(40.0));
  for (const FLOAT *pf : {afA, afB, afC}) EXPECT_NEAR(nq.Error(pf[0], pf[1], pf[2]), 0.0, 1e-9);
  const FLOAT aafPoints[][3] = {{0, 0, 0}, {1, 1, 1}, {-3, 7, 2.5f}, {100, -20, 0.25f}};
  for (const auto &p : aafPoints) {
    // The normal is not brought to length 1, so this is the plane distance times the doubled area.
    // At the origin it is -14, and the error is 196.
    const DOUBLE dDistance = nx * p[0] + nz * p[1] + nh * p[2] + d;
    EXPECT_NEAR(nq.Error(p[0], p[1], p[2]), dDistance * dDistance, 1e-6);
    SNavQuadric nqSum = nq;
    nqSum.Add(nq);
    EXPECT_NEAR(nqSum.Error(p[0], p[1], p[2]), 2 * dDistance * dDistance, 1e-6);
    SNavQuadric nqScaled = nq;
    nqScaled.Scale(0.3);
    EXPECT_NEAR(nqScaled.Error(p[0], p[1], p[2]), 0.3 * dDistance * dDistance, 1e-6);
    // Scaling weakens the error but leaves the area as it was, so the area still tells the size of
    // the triangle behind the quadric.
    EXPECT_DOUBLE_EQ(nqScaled.nq_area, nq.nq_area);
  }
}

TEST(NavMeshTile, TheHeapGivesEdgesCheapestFirstAndLetsAnyLeave) {
  CNavMeshTileSource nts;
  FillSquare(nts, 6, [&](INDEX x, INDEX z) { nts.InsertSample(x, z, 0.0f); });
  CNavMeshTile nt = NewTile(6);
  nt.BuildFromSource(nts);
  CNavMeshSimplifier ns(nullptr, nt, Matrix34f::Identity());
  const INDEX ct = (INDEX)nt.nt_ane.size();
  for (INDEX e = 0; e < ct; e++) {
    // Scattered costs from 0 to 10: edges 0, 1, 2 and 3 get 0, 4, 8 and 1. Each cost returns every
    // 11 edges, so the heap has to cope with ties.
    nt.nt_ane[(size_t)e].nte_fCost = (FLOAT)((e * 37) % 11);
    ns.HeapInsert(e);
  }
  ASSERT_EQ(ns.HeapCount(), ct);
  // Each edge knows its own place in the heap. HeapRemove and HeapUpdate are given an edge, not a
  // place, and depend on this being right after every move.
  for (INDEX i = 0; i < ct; i++) EXPECT_EQ(nt.nt_ane[(size_t)ns.HeapEdgeAt(i)].nte_iHeapPlace, i);
  ns.HeapRemove(5);
  // Takes out the top of the heap. Edge 5 costs 9 and edge 7 costs 6 while others cost 0, so this
  // is neither of them and edge 7 is still there for the update below.
  ns.HeapRemove(ns.HeapEdgeAt(0));
  EXPECT_EQ(nt.nt_ane[5].nte_iHeapPlace, -1);
  nt.nt_ane[7].nte_fCost = -1.0f;
  // Changing a cost does not move the edge by itself; the heap has to be told, or its order would
  // no longer hold. At -1 edge 7 is cheaper than all others and must rise to the top.
  ns.HeapUpdate(7);
  EXPECT_EQ(ns.HeapEdgeAt(0), 7);
  FLOAT fLast = -3e38f;
  INDEX ctTaken = 0;
  // An empty heap gives a negative edge, which ends the loop. Costs may repeat but must not fall
  // from one edge to the next.
  for (INDEX e = ns.HeapTakeCheapest(); e >= 0; e = ns.HeapTakeCheapest()) {
    EXPECT_NE(e, 5);
    EXPECT_GE(nt.nt_ane[(size_t)e].nte_fCost, fLast);
    EXPECT_EQ(nt.nt_ane[(size_t)e].nte_iHeapPlace, -1);
    fLast = nt.nt_ane[(size_t)e].nte_fCost;
    ctTaken++;
  }
  // All edges come out but the two removed by hand, so none is lost or given twice in number.
  EXPECT_EQ(ctTaken, ct - 2);
}

TEST(NavMeshTile, EdgesBetweenLockedEndsCostTooMuchToContract) {
  CNavMeshTileSource nts;
  FillSquare(nts, 6, [&](INDEX x, INDEX z) { nts.InsertSample(x, z, 0.0f); });
  // The tile's first row is inside a world that starts further down.
  CNavMeshTile nt(0, 1024, 0, 0, 1024, 4096);
  nt.BuildFromSource(nts);
  CNavMeshSimplifier ns(nullptr, nt, Matrix34f::Identity());
  INDEX ctLockedEdges = 0;
  for (INDEX e = 0; e < (INDEX)nt.nt_ane.size(); e++) {
    const SNavTileEdge &ne = nt.nt_ane[(size_t)e];
    // Costs are computed here edge by edge, without contracting anything, so the mesh is still the
    // full grid when the locked edges are counted.
    ns.ComputeEdgeCost(e);
    if (nt.IsLocked(nt.nt_anv[(size_t)ne.nte_aiVertices[0]]) && nt.IsLocked(nt.nt_anv[(size_t)ne.nte_aiVertices[1]])) {
      EXPECT_EQ(ne.nte_fCost, NMB_COST_LOCKED);
      ctLockedEdges++;
    }
  }
  // The six vertices of the row have five edges between them. Edges that lead off the row have at
  // most one locked end and are not counted.
  EXPECT_EQ(ctLockedEdges, 5);
  // Simplified alone, the locked row keeps every vertex where it was.
  ns.Simplify();
  // Positions count cells from the world's start, so the tile's first row is at 1024. The
  // comparison is exact on purpose: a vertex of this row that moved even slightly would no longer
  // meet the neighbouring tile's.
  INDEX ctOnRow = 0;
  for (const SNavTileVertex &nv : nt.nt_anv) ctOnRow += nv.ntv_afPos[1] == 1024.0f;
  EXPECT_EQ(ctOnRow, 6);
}
