// The steps of a cut on working polygons: the walk around the footprint's
// corners, the two bridges, and relinking with and without snapping.

#include "Game/Tests/AI/Navigation/Cutting/CutMeshSupport.h"
#include "Game/AI/Navigation/Obstacles/Cutting/CutWork.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

class CutSteps : public ::testing::Test {
protected:
  CTriangularNavMesh *cs_ptnm = nullptr;
  CNavMeshCutIsland cs_nmci;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    cs_ptnm = CutMakeGrid(1, 10.0f);
  }
  void TearDown(void) override {
    cs_nmci.nmci_cscpPolygons.DeleteAll();
    CutDeleteMesh(cs_ptnm);
  }
  // A working polygon of the mesh vertices with the links given.
  INDEX AddPolygon(std::initializer_list<UWORD> auwVertices, std::initializer_list<UWORD> auwInternal,
                   std::initializer_list<UWORD> auwExternal) {
    SCutPolygon *pcp = memNewObject<SCutPolygon>();
    for (UWORD uw : auwVertices) pcp->cp_auwVertices.Push(uw);
    for (UWORD uw : auwInternal) pcp->cp_auwInternalLinks.Push(uw);
    for (UWORD uw : auwExternal) pcp->cp_auwExternalLinks.Push(uw);
    pcp->cp_uwSourceTriangle = 0;
    return cs_nmci.nmci_cscpPolygons.Add(pcp) - 1;
  }
  const SCutPolygon &Polygon(INDEX i) { return *cs_nmci.nmci_cscpPolygons[i]; }
  Vector3f Point(const SCutPolygon &cp, INDEX i) { return cs_ptnm->tnm_avVertices[cp.cp_auwVertices[i]]; }
};

}  // namespace

// Triangle 0 is (0,0) -> (0,10) -> (10,0) in x/z: mesh vertices 0, 1, 2.
TEST_F(CutSteps, AFootprintOverOneEdgeLeavesAPolygonAroundItsCorners) {
  AddPolygon({0, 1, 2}, {NAV_NONE, 7, NAV_NONE}, {11, 1, 13});
  navCutSubtractFootprint(cs_nmci, *cs_ptnm, 0, CutRect(-2, 3, 2, 5).data());
  EXPECT_TRUE(Polygon(0).cp_bRemoved);
  ASSERT_EQ(Polygon(0).cp_auwDerived.Count(), 1);
  const SCutPolygon &cp = Polygon(Polygon(0).cp_auwDerived[0]);
  // From the leaving point (0, 5) along the triangle, in at (0, 3) and
  // round the corners (2, 3) and (2, 5).
  const FLOAT afExpected[7][2] = {{0, 5}, {0, 10}, {10, 0}, {0, 0}, {0, 3}, {2, 3}, {2, 5}};
  ASSERT_EQ(cp.cp_auwVertices.Count(), 7);
  for (INDEX i = 0; i < 7; i++) {
    const Vector3f v = Point(cp, i);
    EXPECT_FLOAT_EQ(v.x, afExpected[i][0]) << i;
    EXPECT_FLOAT_EQ(v.z, afExpected[i][1]) << i;
    EXPECT_NEAR(v.y, CutTestHeight(v.x, v.z), 1e-5f) << i;
  }
  EXPECT_EQ(cp.cp_auwVertices[1], 1);
  EXPECT_EQ(cp.cp_auwVertices[2], 2);
  EXPECT_EQ(cp.cp_auwVertices[3], 0);
  // Each point carries the links of the edge that starts at it; the
  // footprint's edges have none.
  const UWORD auwExternal[7] = {11, 1, 13, 11, NAV_NONE, NAV_NONE, NAV_NONE};
  const UWORD auwInternal[7] = {NAV_NONE, 7, NAV_NONE, NAV_NONE, NAV_NONE, NAV_NONE, NAV_NONE};
  for (INDEX i = 0; i < 7; i++) {
    EXPECT_EQ(cp.cp_auwExternalLinks[i], auwExternal[i]) << i;
    EXPECT_EQ(cp.cp_auwInternalLinks[i], auwInternal[i]) << i;
  }
  EXPECT_EQ(cs_nmci.nmci_auwCreatedVertices.Count(), 4);
}

// A footprint over a corner of the triangle crosses two edges; one over all
// of it leaves nothing; one beside it changes nothing.
TEST_F(CutSteps, SubtractionKeepsWhatLiesOutside) {
  struct {
    const char *strCase;
    std::vector<Vector3f> avFoot;
    BOOL bRemoved;
    INDEX ctDerived, ctVertices;
  } aCases[] = {
      {"over the corner", CutRect(-1, -1, 1, 1), TRUE, 1, 5},
      {"over everything", CutRect(-1, -1, 11, 11), TRUE, 0, 0},
      {"beside it", CutRect(7, 7, 9, 9), FALSE, 0, 0},
  };
  for (const auto &c : aCases) {
    const INDEX i = AddPolygon({0, 1, 2}, {NAV_NONE, NAV_NONE, NAV_NONE}, {NAV_NONE, 1, NAV_NONE});
    navCutSubtractFootprint(cs_nmci, *cs_ptnm, i, c.avFoot.data());
    EXPECT_EQ(Polygon(i).cp_bRemoved, c.bRemoved) << c.strCase;
    ASSERT_EQ(Polygon(i).cp_auwDerived.Count(), c.ctDerived) << c.strCase;
    if (c.ctDerived > 0) EXPECT_EQ(Polygon(Polygon(i).cp_auwDerived[0]).cp_auwVertices.Count(), c.ctVertices);
  }
}

// Two bridges from the first corners that see a vertex: the halves share
// the bridge edges, linked to each other, the footprint's edges carry no
// links and the triangle's edges keep theirs.
TEST_F(CutSteps, AFootprintInsideIsBridgedIntoTwoPolygons) {
  AddPolygon({0, 1, 2}, {5, 6, 7}, {10, 11, 12});
  const std::vector<Vector3f> avFoot = CutRect(1, 1, 3, 3);
  ASSERT_TRUE(navCutBridgeFootprint(cs_nmci, *cs_ptnm, 0, avFoot.data()));
  EXPECT_TRUE(Polygon(0).cp_bRemoved);
  ASSERT_EQ(cs_nmci.nmci_cscpPolygons.Count(), 3);
  EXPECT_EQ(cs_nmci.nmci_auwCreatedVertices.Count(), 4);
  const SCutPolygon &cpA = Polygon(1), &cpB = Polygon(2);
  // Corner 0 (1, 1) bridges to vertex 0 (0, 0); corner 1 (3, 1) to vertex 2
  // (10, 0). A: 0, 1, 2, then corners 1, 2, 3, 0. B: 2, 0, then corners 0, 1.
  ASSERT_EQ(cpA.cp_auwVertices.Count(), 7);
  ASSERT_EQ(cpB.cp_auwVertices.Count(), 4);
  EXPECT_EQ(cpA.cp_auwVertices[0], 0);
  EXPECT_EQ(cpA.cp_auwVertices[2], 2);
  EXPECT_EQ(cpB.cp_auwVertices[0], 2);
  EXPECT_EQ(cpB.cp_auwVertices[1], 0);
  const INDEX aiCornersA[4] = {1, 2, 3, 0};
  for (INDEX i = 0; i < 4; i++) {
    const Vector3f v = Point(cpA, 3 + i);
    EXPECT_EQ(v.x, avFoot[aiCornersA[i]].x);
    EXPECT_EQ(v.z, avFoot[aiCornersA[i]].z);
    EXPECT_NEAR(v.y, CutTestHeight(v.x, v.z), 1e-5f);
  }
  for (INDEX i = 0; i < 2; i++) EXPECT_EQ(cpB.cp_auwVertices[2 + i], cpA.cp_auwVertices[i == 0 ? 6 : 3]);
  // Links of A: edges 0, 1 keep the triangle's, 2 and 6 bridge to B.
  const UWORD auwInternalA[7] = {5, 6, 2, NAV_NONE, NAV_NONE, NAV_NONE, 2};
  const UWORD auwExternalA[7] = {10, 11, NAV_NONE, NAV_NONE, NAV_NONE, NAV_NONE, NAV_NONE};
  for (INDEX i = 0; i < 7; i++) {
    EXPECT_EQ(cpA.cp_auwInternalLinks[i], auwInternalA[i]) << i;
    EXPECT_EQ(cpA.cp_auwExternalLinks[i], auwExternalA[i]) << i;
  }
  const UWORD auwInternalB[4] = {7, 1, NAV_NONE, 1};
  const UWORD auwExternalB[4] = {12, NAV_NONE, NAV_NONE, NAV_NONE};
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_EQ(cpB.cp_auwInternalLinks[i], auwInternalB[i]) << i;
    EXPECT_EQ(cpB.cp_auwExternalLinks[i], auwExternalB[i]) << i;
  }
  EXPECT_TRUE(cs_nmci.IsDerivedFrom(1, 0) && cs_nmci.IsDerivedFrom(2, 0));
  EXPECT_FALSE(cs_nmci.IsDerivedFrom(0, 1));
}

TEST_F(CutSteps, DerivedMembershipGuardsAMissingCandidate) {
  AddPolygon({0, 1, 2}, {NAV_NONE, NAV_NONE, NAV_NONE}, {NAV_NONE, NAV_NONE, NAV_NONE});
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(cs_nmci.IsDerivedFrom(0, -1));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

// Two polygons on either side of the line x = 5 whose copies of the shared
// end points lie a little apart: snapping makes them one vertex when within
// 1e-6; without snapping only the same vertices link.
TEST_F(CutSteps, RelinkingSnapsEndPointsWithinAMillionth) {
  struct {
    FLOAT fOffset;
    BOOL bSnap, bLinked;
  } aCases[] = {
      {0.0f, FALSE, TRUE}, {0.0f, TRUE, TRUE}, {5e-7f, TRUE, TRUE}, {5e-7f, FALSE, FALSE}, {3e-6f, TRUE, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(::testing::Message() << c.fOffset << (c.bSnap ? " snapping" : ""));
    cs_nmci.nmci_cscpPolygons.DeleteAll();
    CStaticStackArray<Vector3f> &av = cs_ptnm->tnm_avVertices;
    av.PopUntil(4);
    auto Add = [&](FLOAT fX, FLOAT fZ) {
      av.Push(Vector3f(fX, CutTestHeight(fX, fZ), fZ));
      return (UWORD)(av.Count() - 1);
    };
    const UWORD uwP = Add(5, 2), uwQ = Add(5, 8);
    UWORD uwP2 = uwP, uwQ2 = uwQ;
    if (c.fOffset != 0.0f || c.bSnap) {
      uwP2 = Add(5 + c.fOffset, 2);
      uwQ2 = Add(5, 8 - c.fOffset);
    }
    const UWORD uwL = Add(0, 5), uwR = Add(10, 5);
    // Left: P -> L -> Q, its edge 2 (Q -> P) towards the right one.
    AddPolygon({uwP, uwL, uwQ}, {NAV_NONE, NAV_NONE, 1}, {NAV_NONE, NAV_NONE, 40});
    // Right: P2 -> Q2 -> R, its edge 0 towards the left one.
    AddPolygon({uwP2, uwQ2, uwR}, {0, NAV_NONE, NAV_NONE}, {41, NAV_NONE, NAV_NONE});
    navCutRelink(cs_nmci, *cs_ptnm, 1, c.bSnap);
    const SCutPolygon &cpLeft = Polygon(0), &cpRight = Polygon(1);
    EXPECT_EQ(cpLeft.cp_auwExternalLinks[2] == NAV_NONE && cpRight.cp_auwExternalLinks[0] == NAV_NONE, c.bLinked);
    if (c.bLinked) {
      EXPECT_EQ(cpLeft.cp_auwInternalLinks[2], 1);
      EXPECT_EQ(cpRight.cp_auwInternalLinks[0], 0);
      EXPECT_EQ(cpLeft.cp_auwVertices[0], cpRight.cp_auwVertices[0]);
      EXPECT_EQ(cpLeft.cp_auwVertices[2], cpRight.cp_auwVertices[1]);
    }
  }
}

// After a split, an edge that named the replaced polygon finds the
// replacement that names it back through the derived list.
TEST_F(CutSteps, RelinkingFollowsTheDerivedPolygons) {
  // 0: triangle 1 of the quad, untouched; 1: triangle 0, replaced by 2.
  AddPolygon({1, 3, 2}, {NAV_NONE, NAV_NONE, 1}, {NAV_NONE, NAV_NONE, 0});
  const INDEX iOld = AddPolygon({0, 1, 2}, {NAV_NONE, 0, NAV_NONE}, {NAV_NONE, 1, NAV_NONE});
  cs_nmci.nmci_cscpPolygons[iOld]->cp_bRemoved = TRUE;
  const INDEX iNew = AddPolygon({0, 1, 2}, {NAV_NONE, 0, NAV_NONE}, {NAV_NONE, 1, NAV_NONE});
  cs_nmci.nmci_cscpPolygons[iOld]->cp_auwDerived.Push((UWORD)iNew);
  navCutRelink(cs_nmci, *cs_ptnm, iNew, FALSE);
  EXPECT_EQ(Polygon(0).cp_auwInternalLinks[2], iNew);
  EXPECT_EQ(Polygon(0).cp_auwExternalLinks[2], NAV_NONE);
  EXPECT_EQ(Polygon(iNew).cp_auwInternalLinks[1], 0);
}
