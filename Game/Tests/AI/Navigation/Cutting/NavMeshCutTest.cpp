// Cutting footprints out of a navigation mesh and putting them back: the
// mesh stays consistent and on its surface, loses exactly the footprints'
// area, and an uncut gives back every static link and use bit with the
// created triangles and vertices on the free stacks for the next cut.

#include "Game/Tests/AI/Navigation/Cutting/CutMeshSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <cmath>
#include <set>

namespace {

class NavMeshCut : public ::testing::Test {
protected:
  CTriangularNavMesh *nc_ptnm = nullptr;
  CNavObstacleIsland nc_noi;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    svcStartConsole();
    dbgRearmCodeGuardSites();
  }
  void TearDown(void) override {
    if (nc_ptnm != nullptr) CutDeleteMesh(nc_ptnm);
    svcStopConsole();
  }
  CNavMeshCutIsland &MakeMesh(INDEX ctQuads, FLOAT fX0, FLOAT fZ0, FLOAT fX1, FLOAT fZ1) {
    nc_ptnm = CutMakeGrid(ctQuads, 10.0f);
    CutAssignIsland(*nc_ptnm, &nc_noi, fX0, fZ0, fX1, fZ1);
    return *nc_ptnm->tnm_nmcCutter.AddCutIsland(&nc_noi);
  }
  void Cut(CNavMeshCutIsland &nmci, const std::vector<std::vector<Vector3f>> &aavFootprints) {
    std::vector<Vector3f> av;
    for (const auto &avF : aavFootprints) av.insert(av.end(), avF.begin(), avF.end());
    nmci.CutFootprints(nc_ptnm, (const Vector3f(*)[4])av.data(), (INDEX)aavFootprints.size());
  }
};

FLOAT DistanceToSegment(const Vector3f &v, const Vector3f &v0, const Vector3f &v1) {
  const FLOAT fX = v1.x - v0.x, fZ = v1.z - v0.z;
  FLOAT fT = ((v.x - v0.x) * fX + (v.z - v0.z) * fZ) / (fX * fX + fZ * fZ);
  fT = std::clamp(fT, 0.0f, 1.0f);
  const FLOAT fDX = v0.x + fX * fT - v.x, fDZ = v0.z + fZ * fT - v.z;
  return std::sqrt(fDX * fDX + fDZ * fDZ);
}

// Where a created triangle has no neighbour, the edge lies on a footprint
// or on the mesh's border: inside the cut everything is linked again.
std::string FindUnlinkedEdge(const CTriangularNavMesh &tnm, const CNavMeshCutIsland &nmci,
                             const std::vector<std::vector<Vector3f>> &aavFootprints, FLOAT fBorder) {
  for (INDEX i = 0; i < nmci.nmci_auwCreatedPlgs.Count(); i++) {
    const INDEX t = nmci.nmci_auwCreatedPlgs[i];
    for (INDEX j = 0; j < 3; j++) {
      if (tnm.tnm_auwNodeLinks[t * 3 + j] != NAV_NONE) continue;
      const Vector3f v = (tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[t * 3 + j]] +
                          tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[t * 3 + (j + 1) % 3]]) * 0.5f;
      BOOL bExplained = std::fabs(v.x) < 1e-3f || std::fabs(v.z) < 1e-3f || std::fabs(v.x - fBorder) < 1e-3f ||
                        std::fabs(v.z - fBorder) < 1e-3f;
      for (const auto &avF : aavFootprints) {
        for (INDEX k = 0; k < 4; k++) bExplained |= DistanceToSegment(v, avF[k], avF[(k + 1) % 4]) < 1e-3f;
      }
      if (!bExplained) return "triangle " + std::to_string(t) + " edge " + std::to_string(j) + " is unlinked";
    }
  }
  return "";
}

// What an uncut must give back.
struct SStaticState {
  std::vector<UWORD> ss_auwLinks;
  INDEX ss_ctTrianglesUsed = 0;
  INDEX ss_ctVerticesUsed = 0;

  explicit SStaticState(const CTriangularNavMesh &tnm) {
    ss_auwLinks.assign(&tnm.tnm_auwNodeLinks[0], &tnm.tnm_auwNodeLinks[0] + tnm.tnm_ctStaticTriangles * 3);
    for (INDEX t = 0; t < tnm.tnm_ctStaticTriangles; t++) ss_ctTrianglesUsed += tnm.tnm_abTrianglesUsed.IsSet(t);
    for (INDEX v = 0; v < tnm.tnm_ctStaticVertices; v++) ss_ctVerticesUsed += tnm.tnm_abVerticesUsed.IsSet(v);
  }
  bool operator==(const SStaticState &o) const {
    return ss_auwLinks == o.ss_auwLinks && ss_ctTrianglesUsed == o.ss_ctTrianglesUsed &&
           ss_ctVerticesUsed == o.ss_ctVerticesUsed;
  }
};

std::set<UWORD> AsSet(const CStaticStackArray<UWORD> &auw) {
  std::set<UWORD> suw;
  for (INDEX i = 0; i < auw.Count(); i++) suw.insert(auw[i]);
  return suw;
}

}  // namespace

// A footprint over a whole triangle leaves nothing of it; one over the whole
// island leaves nothing at all.
TEST_F(NavMeshCut, AFootprintCoveringATriangleRemovesIt) {
  CNavMeshCutIsland &nmci = MakeMesh(3, 0, 0, 30, 30);
  // Quad (1, 1) holds triangles 8 and 9.
  Cut(nmci, {CutRect(9.5f, 9.5f, 20.5f, 20.5f)});
  EXPECT_FALSE(nc_ptnm->tnm_abTrianglesUsed.IsSet(8) || nc_ptnm->tnm_abTrianglesUsed.IsSet(9));
  for (INDEX i = 0; i < nmci.nmci_auwCreatedPlgs.Count(); i++) {
    const UWORD uwSource = nc_ptnm->tnm_auwSrcTriangles[nmci.nmci_auwCreatedPlgs[i]];
    EXPECT_TRUE(uwSource != 8 && uwSource != 9) << "a piece of a covered triangle";
  }
  EXPECT_EQ(CutFindFault(*nc_ptnm), "");
  EXPECT_NEAR(CutLiveArea(*nc_ptnm), 900.0 - 11.0 * 11.0, 1e-2);
  EXPECT_EQ(nmci.nmci_cscpPolygons.Count(), 0) << "the working polygons are deleted";

  nmci.Uncut(nc_ptnm);
  CNavMeshCutIsland &nmciAll = *nc_ptnm->tnm_nmcCutter.AddCutIsland(&nc_noi);
  Cut(nmciAll, {CutRect(-1, -1, 31, 31)});
  EXPECT_EQ(nmciAll.nmci_auwCreatedPlgs.Count(), 0);
  EXPECT_EQ(nmciAll.nmci_auwCreatedVertices.Count(), 0);
  EXPECT_EQ(nc_ptnm->tnm_abTrianglesUsed.CountSet(), 0);
}

// A footprint strictly inside a triangle: two bridges split the ring with
// the hole, and the two halves are triangulated, 7 triangles over the
// triangle's 3 and the footprint's 4 corners, which become vertices on the
// triangle's plane. The triangle outside links to the new ones.
TEST_F(NavMeshCut, AFootprintInsideATriangleIsBridgedAndTriangulated) {
  CNavMeshCutIsland &nmci = MakeMesh(1, 0, 0, 5, 5);
  ASSERT_EQ(nc_ptnm->tnm_apnoiTrianglesIslands[0], &nc_noi);
  ASSERT_EQ(nc_ptnm->tnm_apnoiTrianglesIslands[1], nullptr);
  const std::vector<Vector3f> avFoot = CutRect(1, 1, 3, 3);
  Cut(nmci, {avFoot});
  EXPECT_EQ(nmci.nmci_auwCreatedPlgs.Count(), 7);
  ASSERT_EQ(nmci.nmci_auwCreatedVertices.Count(), 4);
  for (INDEX i = 0; i < 4; i++) {
    const Vector3f &v = nc_ptnm->tnm_avVertices[nmci.nmci_auwCreatedVertices[i]];
    BOOL bCorner = FALSE;
    for (const Vector3f &vC : avFoot) bCorner |= v.x == vC.x && v.z == vC.z;
    EXPECT_TRUE(bCorner);
    EXPECT_NEAR(v.y, CutTestHeight(v.x, v.z), 1e-4f);
  }
  EXPECT_EQ(CutFindFault(*nc_ptnm), "");
  EXPECT_NEAR(CutLiveArea(*nc_ptnm), 100.0 - 4.0, 1e-3);
  EXPECT_EQ(FindUnlinkedEdge(*nc_ptnm, nmci, {avFoot}, 10.0f), "");
  // Triangle 1 across the diagonal now links to a created triangle.
  BOOL bLinked = FALSE;
  for (INDEX j = 0; j < 3; j++) {
    const UWORD uw = nc_ptnm->tnm_auwNodeLinks[3 + j];
    bLinked |= uw != NAV_NONE && AsSet(nmci.nmci_auwCreatedPlgs).count(uw) > 0;
  }
  EXPECT_TRUE(bLinked);
}

// A footprint over the border edge of a triangle crosses that edge twice;
// what is left walks around the two footprint corners inside the triangle.
TEST_F(NavMeshCut, AFootprintCrossingOneEdgeTwiceWalksAroundItsCorners) {
  CNavMeshCutIsland &nmci = MakeMesh(1, 0, 0, 5, 5);
  const std::vector<Vector3f> avFoot = CutRect(-2, 3, 2, 5);
  Cut(nmci, {avFoot});
  // L, B, C, A, E and two corners: 7 vertices, 5 triangles, 4 new vertices.
  EXPECT_EQ(nmci.nmci_auwCreatedPlgs.Count(), 5);
  EXPECT_EQ(nmci.nmci_auwCreatedVertices.Count(), 4);
  EXPECT_EQ(CutFindFault(*nc_ptnm), "");
  EXPECT_NEAR(CutLiveArea(*nc_ptnm), 100.0 - 4.0, 1e-3);
}

// Footprints of every kind over a 4 x 4 grid that is wholly one island: the
// cut stays consistent, loses the footprints' area, links everything but
// the footprints' and the mesh's borders, and an uncut gives everything
// back; a second cut reuses what the first one made.
TEST_F(NavMeshCut, CuttingAndUncuttingKeepTheMeshWhole) {
  struct {
    const char *strCase;
    std::vector<std::vector<Vector3f>> aavFootprints;
    DOUBLE dRemoved;
  } aCases[] = {
      {"across several triangles", {CutRect(17, 13, 26, 24)}, 99},
      {"turned", {CutTurnedSquare(20, 20, 3, 0.4f)}, 36},
      {"turned over a vertex", {CutTurnedSquare(10, 10, 2, 0.7f)}, 16},
      {"over the border", {CutRect(-5, -5, 5, 5)}, 25},
      {"overlapping pair", {CutRect(10.5f, 10.5f, 20.5f, 20.5f), CutRect(15.5f, 15.5f, 25.5f, 25.5f)}, 175},
      {"pair in neighbouring triangles", {CutRect(1, 1, 3, 3), CutRect(7, 7, 9, 9)}, 8},
      {"thin across a whole row", {CutRect(-1, 14, 41, 16)}, 80},
      {"through corners of the diagonals", {CutRect(12, 12, 18, 18)}, 36},
      {"on the grid lines", {CutRect(10, 10, 20, 20)}, 100},
      {"one side along a grid line", {CutRect(11, 12, 19, 20)}, 64},
  };
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CNavMeshCutIsland &nmci = MakeMesh(4, 0, 0, 40, 40);
    const SStaticState ssBefore(*nc_ptnm);
    const INDEX ctTriangles = nc_ptnm->GetTriangleCount(), ctVertices = nc_ptnm->GetVertexCount();

    Cut(nmci, c.aavFootprints);
    EXPECT_EQ(CutFindFault(*nc_ptnm), "");
    EXPECT_NEAR(CutLiveArea(*nc_ptnm), 1600.0 - c.dRemoved, 1e-2);
    EXPECT_EQ(FindUnlinkedEdge(*nc_ptnm, nmci, c.aavFootprints, 40.0f), "");
    EXPECT_GT(nmci.nmci_auwCreatedPlgs.Count(), 0);
    const std::set<UWORD> suwCreated = AsSet(nmci.nmci_auwCreatedPlgs);
    const std::set<UWORD> suwVertices = AsSet(nmci.nmci_auwCreatedVertices);
    const INDEX ctCutTriangles = nc_ptnm->GetTriangleCount(), ctCutVertices = nc_ptnm->GetVertexCount();

    nmci.Uncut(nc_ptnm);
    EXPECT_TRUE(SStaticState(*nc_ptnm) == ssBefore);
    EXPECT_EQ(nc_ptnm->tnm_abTrianglesUsed.CountSet(), ctTriangles);
    EXPECT_EQ(nc_ptnm->tnm_abVerticesUsed.CountSet(), ctVertices);
    EXPECT_EQ(AsSet(nc_ptnm->tnm_auwFreedDynTriangles), suwCreated);
    EXPECT_EQ(AsSet(nc_ptnm->tnm_auwFreedDynVertices), suwVertices);
    EXPECT_EQ(nmci.nmci_auwCreatedPlgs.Count(), 0);
    EXPECT_EQ(nmci.nmci_auwCreatedVertices.Count(), 0);
    EXPECT_EQ(CutFindFault(*nc_ptnm), "");

    Cut(nmci, c.aavFootprints);
    EXPECT_EQ(nc_ptnm->GetTriangleCount(), ctCutTriangles) << "the freed triangles are reused";
    EXPECT_EQ(nc_ptnm->GetVertexCount(), ctCutVertices) << "the freed vertices are reused";
    EXPECT_EQ(nc_ptnm->tnm_auwFreedDynTriangles.Count(), 0);
    EXPECT_EQ(nc_ptnm->tnm_auwFreedDynVertices.Count(), 0);
    EXPECT_EQ(CutFindFault(*nc_ptnm), "");
    EXPECT_NEAR(CutLiveArea(*nc_ptnm), 1600.0 - c.dRemoved, 1e-2);
    nmci.Uncut(nc_ptnm);
    EXPECT_TRUE(SStaticState(*nc_ptnm) == ssBefore);
    CutDeleteMesh(nc_ptnm);
    nc_ptnm = nullptr;
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports) << "a sound cut trips no guard";
}

// An island inside the mesh: the static triangles around it link to the cut
// triangles while it is cut and to the static ones again after.
TEST_F(NavMeshCut, TrianglesAroundTheIslandFollowTheCut) {
  CNavMeshCutIsland &nmci = MakeMesh(4, 10, 10, 30, 30);
  const SStaticState ssBefore(*nc_ptnm);
  const std::vector<Vector3f> avFoot = CutRect(17, 17, 23, 23);
  Cut(nmci, {avFoot});
  EXPECT_EQ(nmci.nmci_auwStaticTriangles.Count(), 8);
  EXPECT_EQ(CutFindFault(*nc_ptnm), "");
  EXPECT_NEAR(CutLiveArea(*nc_ptnm), 1600.0 - 36.0, 1e-2);
  // Every static triangle in use links only to triangles in use.
  const std::set<UWORD> suwCreated = AsSet(nmci.nmci_auwCreatedPlgs);
  INDEX ctLinksIntoTheCut = 0;
  for (INDEX t = 0; t < nc_ptnm->tnm_ctStaticTriangles; t++) {
    if (!nc_ptnm->tnm_abTrianglesUsed.IsSet(t)) continue;
    for (INDEX j = 0; j < 3; j++) ctLinksIntoTheCut += suwCreated.count(nc_ptnm->tnm_auwNodeLinks[t * 3 + j]);
  }
  EXPECT_EQ(ctLinksIntoTheCut, 8) << "the island's outer edges";
  nmci.Uncut(nc_ptnm);
  EXPECT_TRUE(SStaticState(*nc_ptnm) == ssBefore);
  EXPECT_EQ(CutFindFault(*nc_ptnm), "");
}

// Two triangles linked across a step, each with its own copy of the edge:
// after one of them is cut, its pieces and the other stay linked both ways.
TEST_F(NavMeshCut, TrianglesLinkedAcrossAStepStayLinked) {
  nc_ptnm = CutMakeGrid(1, 10.0f);
  CTriangularNavMesh &tnm = *nc_ptnm;
  // Triangle 1 (b, d, c) moves onto raised copies of its vertices.
  for (UWORD uw : {1, 3, 2}) {
    tnm.tnm_avVertices.Push(tnm.tnm_avVertices[uw] + Vector3f(0, 0.3f, 0));
    tnm.tnm_auwNodeVertices[3 + (uw == 1 ? 0 : uw == 3 ? 1 : 2)] = (UWORD)(tnm.tnm_avVertices.Count() - 1);
  }
  tnm.MarkCurrentAsStatic();
  ASSERT_EQ(tnm.tnm_auwNodeLinks[1], 1);
  ASSERT_EQ(tnm.tnm_auwNodeLinks[3 + 2], 0);
  CutAssignIsland(tnm, &nc_noi, 0, 0, 10, 10);
  CNavMeshCutIsland &nmci = *tnm.tnm_nmcCutter.AddCutIsland(&nc_noi);
  struct {
    const char *strCase;
    std::vector<Vector3f> avFoot;
  } aCases[] = {
      {"inside the raised triangle", CutRect(6, 6, 8, 8)},
      {"across the step", CutRect(3.5f, 4, 6, 6.5f)},
      {"through two corners on the step", CutRect(4, 4, 6, 6)},
  };
  for (const auto &c : aCases) {
    Cut(nmci, {c.avFoot});
    EXPECT_EQ(CutFindFault(tnm, TRUE), "") << c.strCase;
    INDEX ctAcross = 0;
    for (INDEX i = 0; i < nmci.nmci_auwCreatedPlgs.Count(); i++) {
      const UWORD uw = nmci.nmci_auwCreatedPlgs[i];
      for (INDEX j = 0; j < 3; j++) {
        const UWORD uwLink = tnm.tnm_auwNodeLinks[uw * 3 + j];
        ctAcross += uwLink != NAV_NONE && tnm.tnm_auwSrcTriangles[uwLink] != tnm.tnm_auwSrcTriangles[uw];
      }
    }
    EXPECT_EQ(ctAcross, c.avFoot[0].x == 6 ? 2 : 4) << c.strCase << ": the step's edge, from both sides";
    nmci.Uncut(nc_ptnm);
  }
}

// Without a mesh, for an island the cutter does not know, or cut twice: the
// code guard, and nothing changes.
TEST_F(NavMeshCut, WrongCallsChangeNothing) {
  CNavMeshCutIsland &nmci = MakeMesh(2, 0, 0, 20, 20);
  CNavObstacleIsland noiUnknown;
  CNavMeshCutter &nmc = nc_ptnm->tnm_nmcCutter;
  struct {
    const char *strCase;
    std::function<void()> fCall;
  } aCases[] = {
      {"cut without a mesh", [&]() { nmc.Cut(nullptr, &nc_noi); }},
      {"uncut without a mesh", [&]() { nmc.Uncut(nullptr, &nc_noi); }},
      {"cut of an unknown island", [&]() { nmc.Cut(nc_ptnm, &noiUnknown); }},
      {"uncut of an unknown island", [&]() { nmc.Uncut(nc_ptnm, &noiUnknown); }},
      {"island cut without a mesh", [&]() { nmci.Cut(nullptr); }},
      {"island uncut without a mesh", [&]() { nmci.Uncut(nullptr); }},
  };
  const SStaticState ssBefore(*nc_ptnm);
  const INDEX ctTriangles = nc_ptnm->GetTriangleCount();
  for (const auto &c : aCases) {
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    c.fCall();
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1) << c.strCase;
    EXPECT_TRUE(SStaticState(*nc_ptnm) == ssBefore) << c.strCase;
    EXPECT_EQ(nc_ptnm->GetTriangleCount(), ctTriangles) << c.strCase;
  }
  // A second cut before the uncut would lay new triangles over the first.
  Cut(nmci, {CutRect(4, 4, 6, 6)});
  const INDEX ctCut = nc_ptnm->GetTriangleCount();
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  Cut(nmci, {CutRect(4, 4, 6, 6)});
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(nc_ptnm->GetTriangleCount(), ctCut);
  nmci.Uncut(nc_ptnm);
  EXPECT_TRUE(SStaticState(*nc_ptnm) == ssBefore);
}

// Indices the cut follows that lie outside the arrays end that triangle's
// work with the code guard; the rest is cut, nothing is read outside.
TEST_F(NavMeshCut, IndicesOutsideTheArraysAreNotFollowed) {
  CNavMeshCutIsland &nmci = MakeMesh(2, 0, 0, 20, 20);
  nc_ptnm->tnm_auwNodeVertices[3 * 3 + 1] = 900;  // triangle 3's vertex
  nc_ptnm->tnm_auwNodeLinks[5 * 3 + 2] = 777;     // triangle 5's link
  nc_ptnm->tnm_apnoiTrianglesIslands.PopUntil(6);  // fewer island slots than triangles
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  Cut(nmci, {CutRect(2, 2, 18, 18)});
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_EQ(nmci.nmci_auwStaticTriangles.Count(), 5) << "triangles 0, 1, 2, 4 and 5";
  EXPECT_TRUE(nc_ptnm->tnm_abTrianglesUsed.IsSet(3) && nc_ptnm->tnm_abTrianglesUsed.IsSet(6));
  EXPECT_FALSE(nc_ptnm->tnm_abTrianglesUsed.IsSet(5));
  for (INDEX i = 0; i < nmci.nmci_auwCreatedPlgs.Count(); i++) {
    for (INDEX j = 0; j < 3; j++) EXPECT_NE(nc_ptnm->tnm_auwNodeLinks[nmci.nmci_auwCreatedPlgs[i] * 3 + j], 777);
  }
  EXPECT_GT(nmci.nmci_auwCreatedPlgs.Count(), 0);

  // An uncut whose lists name triangles or vertices that are not there.
  nmci.nmci_auwCreatedPlgs.Push(60000);
  nmci.nmci_auwCreatedVertices.Push(60000);
  dbgRearmCodeGuardSites();
  nmci.Uncut(nc_ptnm);
  EXPECT_EQ(nmci.nmci_auwCreatedPlgs.Count(), 0);
  EXPECT_EQ(AsSet(nc_ptnm->tnm_auwFreedDynTriangles).count(60000), 0u);
  EXPECT_EQ(AsSet(nc_ptnm->tnm_auwFreedDynVertices).count(60000), 0u);
  for (INDEX t = 0; t < nc_ptnm->tnm_ctStaticTriangles; t++) EXPECT_TRUE(nc_ptnm->tnm_abTrianglesUsed.IsSet(t));
}

// Footprints at random places, sizes and turns (a fixed sequence): every
// cut is consistent and loses the footprint's area inside the mesh, and
// every uncut gives the static mesh back.
TEST_F(NavMeshCut, FootprintsAnywhereKeepTheMeshWhole) {
  nc_ptnm = CutMakeGrid(4, 10.0f);
  CutAssignIsland(*nc_ptnm, &nc_noi, 0, 0, 40, 40);
  CNavMeshCutIsland &nmci = *nc_ptnm->tnm_nmcCutter.AddCutIsland(&nc_noi);
  const SStaticState ssBefore(*nc_ptnm);
  ULONG ulSeed = 12345;
  auto Random = [&]() {
    ulSeed = ulSeed * 1664525u + 1013904223u;
    return (FLOAT)(ulSeed >> 8) / (FLOAT)(1 << 24);
  };
  for (INDEX iRun = 0; iRun < 400; iRun++) {
    const INDEX ctFootprints = 1 + iRun % 3;
    std::vector<std::vector<Vector3f>> aav;
    for (INDEX i = 0; i < ctFootprints; i++) {
      // Turned any way, the square stays within its half diagonal.
      const FLOAT fHalf = 0.3f + Random() * 4.0f, fReach = fHalf * 1.415f + 0.01f;
      const FLOAT fX = fReach + Random() * (40.0f - 2 * fReach), fZ = fReach + Random() * (40.0f - 2 * fReach);
      aav.push_back(CutTurnedSquare(fX, fZ, fHalf, Random() * 6.2831853f));
    }
    SCOPED_TRACE(::testing::Message() << "run " << iRun);
    Cut(nmci, aav);
    ASSERT_EQ(CutFindFault(*nc_ptnm), "");
    ASSERT_EQ(FindUnlinkedEdge(*nc_ptnm, nmci, aav, 40.0f), "");
    if (ctFootprints == 1) {
      const FLOAT fSide = Length(aav[0][0] - aav[0][1]);
      ASSERT_NEAR(CutLiveArea(*nc_ptnm), 1600.0 - fSide * fSide, 2e-2);
    }
    nmci.Uncut(nc_ptnm);
    ASSERT_TRUE(SStaticState(*nc_ptnm) == ssBefore);
  }
}
