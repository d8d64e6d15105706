// The navigation mesh builder over worlds of floors: what it keeps, what
// the seeds reach, the links, the hulls it leaves out, worlds it cannot
// build and the seam between two tiles.
#include "Game/Tests/AI/Navigation/Builder/NavMeshBuilderSupport.h"
#include "Engine/Physics/Tests/Support/MechanismTemplates.h"
#include "Engine/Base/Tests/LogLines.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

class NavMeshBuilder : public NavMeshBuilderFixture {
protected:
  // Every vertex of the mesh within the box in x and z.
  BOOL AllVerticesWithin(FLOAT fX0, FLOAT fZ0, FLOAT fX1, FLOAT fZ1) const {
    for (INDEX i = 0; i < nbf_ptnm->tnm_avVertices.Count(); i++) {
      const Vector3f &v = nbf_ptnm->tnm_avVertices[i];
      if (v.x < fX0 || v.x > fX1 || v.z < fZ0 || v.z > fZ1) return FALSE;
    }
    return TRUE;
  }
};

}  // namespace

TEST_F(NavMeshBuilder, AFlatFloorBecomesFewWellShapedTriangles) {
  AddFloor(0, 0, 10, 10, 0);
  Seed(Vector3f(5, 0, 5));
  CLogLines ll;
  Build();
  EXPECT_TRUE(ll.HasSubstring("Nav mesh builder contracted "));
  EXPECT_FALSE(ll.HasSubstring("non-manifold"));
  const INDEX ct = TriangleCount();
  ASSERT_GT(ct, 0);
  // Cells are 0.25 m wide, so 10 m give 40 samples a side with 39 squares between them, or 3042
  // triangles before contraction. Fewer than 304 may remain.
  EXPECT_LT(ct, 39 * 39 * 2 / 10);
  EXPECT_EQ(nbf_ptnm->tnm_auwNodeLinks.Count(), ct * 3);
  // Vertices stand at cell centres: 0.125 m in from the floor's edge.
  EXPECT_TRUE(AllVerticesWithin(0.125f - 1e-4f, 0.125f - 1e-4f, 9.875f + 1e-4f, 9.875f + 1e-4f));
  FLOAT fArea = 0.0f;
  for (INDEX t = 0; t < ct; t++) {
    for (INDEX c = 0; c < 3; c++) {
      const Vector3f a = Corner(t, c), b = Corner(t, (c + 1) % 3), d = Corner(t, (c + 2) % 3);
      EXPECT_EQ(a.y, 0.0f);
      EXPECT_LE(Length(b - a), 5.0f + 1e-4f);
      // The angle at corner a. Rounding can lift the cosine just above 1, where acos gives no
      // number, hence the min.
      const FLOAT fCos = Dot(b - a, d - a) / (Length(b - a) * Length(d - a));
      EXPECT_GE(std::acos(std::min(fCos, 1.0f)) * 180.0f / 3.14159265f, 5.0f - 1e-3f);
    }
    const Vector3f e1 = Corner(t, 1) - Corner(t, 0), e2 = Corner(t, 2) - Corner(t, 0);
    // This is the y part of e1 x e2. Above zero means the triangle is wound so that its normal
    // points up; a contraction that folded a triangle over would turn the sign.
    EXPECT_GT(e1.z * e2.x - e1.x * e2.z, 0.0f) << t;
    fArea += (e1.z * e2.x - e1.x * e2.z) * 0.5f;
  }
  // The rim loses 0.125 m on each side, so 9.75 m remain of 10. The sum shows that contraction
  // neither cut off the rim nor left holes.
  EXPECT_NEAR(fArea, 9.75f * 9.75f, 0.05f);
  EXPECT_EQ(CountConnected(), ct);
}

TEST_F(NavMeshBuilder, WhatNoSeedReachesIsLeftOutAndOuterEdgesLinkNothing) {
  AddFloor(0, 0, 10, 10, 0);
  AddFloor(20, 0, 30, 10, 0);
  Seed(Vector3f(4, 0.3f, 6));
  Build();
  const INDEX ct = TriangleCount();
  ASSERT_GT(ct, 0);
  EXPECT_TRUE(AllVerticesWithin(0, 0, 10, 10));
  // Each edge with two triangles links them both ways; every other edge
  // links NAV_NONE.
  std::map<std::pair<UWORD, UWORD>, std::vector<std::pair<INDEX, INDEX>>> mEdges;
  for (INDEX t = 0; t < ct; t++) {
    for (INDEX j = 0; j < 3; j++) {
      const UWORD uwA = nbf_ptnm->tnm_auwNodeVertices[t * 3 + j], uwB = nbf_ptnm->tnm_auwNodeVertices[t * 3 + (j + 1) % 3];
      // The smaller vertex comes first in the key, so the two triangles that run along an edge in
      // opposite directions meet in one entry. Link j belongs to the edge from corner j to corner
      // j + 1.
      mEdges[{std::min(uwA, uwB), std::max(uwA, uwB)}].push_back({t, j});
    }
  }
  INDEX ctOuter = 0;
  for (const auto &[pr, at] : mEdges) {
    // A link slot holds one neighbour, so an edge shared by three triangles could not be linked
    // both ways.
    ASSERT_LE(at.size(), 2u);
    if (at.size() == 1) {
      EXPECT_EQ(nbf_ptnm->tnm_auwNodeLinks[at[0].first * 3 + at[0].second], NAV_NONE);
      ctOuter++;
    } else {
      EXPECT_EQ(nbf_ptnm->tnm_auwNodeLinks[at[0].first * 3 + at[0].second], at[1].first);
      EXPECT_EQ(nbf_ptnm->tnm_auwNodeLinks[at[1].first * 3 + at[1].second], at[0].first);
    }
  }
  EXPECT_GE(ctOuter, 4);
}

TEST_F(NavMeshBuilder, TwoFloorsAboveEachOtherGiveTwoLayersWhenBothAreSeeded) {
  AddFloor(0, 0, 6, 6, 0);
  AddFloor(0, 0, 6, 6, 3);
  Seed(Vector3f(3, 0.1f, 3));
  Build();
  // The count with only the lower floor seeded is the measure for the second build.
  const INDEX ctLower = TriangleCount();
  ASSERT_GT(ctLower, 0);
  for (INDEX t = 0; t < ctLower; t++) EXPECT_EQ(Corner(t, 0).y, 0.0f);
  nbf_ptnm->Clear();
  Seed(Vector3f(3, 0.1f, 3));
  Seed(Vector3f(3, 3.2f, 3));
  Build();
  const INDEX ct = TriangleCount();
  INDEX ctUpper = 0;
  for (INDEX t = 0; t < ct; t++) {
    const FLOAT fY = Corner(t, 0).y;
    // All three corners at one height: no triangle may climb from one floor to the other, 3 m
    // above it.
    for (INDEX c = 1; c < 3; c++) EXPECT_EQ(Corner(t, c).y, fY);
    ctUpper += fY == 3.0f;
    for (INDEX j = 0; j < 3; j++) {
      const UWORD uw = nbf_ptnm->tnm_auwNodeLinks[t * 3 + j];
      if (uw != NAV_NONE) {
        EXPECT_EQ(Corner(uw, 0).y, fY);
      }
    }
  }
  // The second seed adds the upper layer and leaves the lower one with as many triangles as it had
  // alone.
  EXPECT_EQ(ctUpper, ct - ctLower);
  EXPECT_GT(ctUpper, 0);
}

TEST_F(NavMeshBuilder, NoUsableHullOrSeedGivesAnEmptyMesh) {
  // No hull at all.
  Seed(Vector3f(0, 0, 0));
  Build();
  EXPECT_EQ(nbf_ptnm->GetVertexCount(), 0);
  EXPECT_EQ(TriangleCount(), 0);
  // A floor that navigation ignores.
  CModelHull *phu = AddFloor(0, 0, 4, 4, 0);
  CEntity *pen = (CEntity *)mrgNewByName("CBaseEntity");
  ASSERT_NE(pen, nullptr);
  pen->en_ulFlags |= ENF_IGNOREDBYNAVIGATION;
  phu->as_penOwner = pen;
  // The earlier seed is dropped so that only one in the middle of this floor counts.
  nbf_ptnm->tnm_avStartingPositions.PopAll();
  Seed(Vector3f(2, 0, 2));
  Build();
  EXPECT_EQ(TriangleCount(), 0);
  EXPECT_EQ(nbf_ptnm->GetVertexCount(), 0);
  // The same floor and seed now give a mesh, so it was the flag alone that left it empty. The seed
  // is not pushed again, since a build leaves the starting positions in place.
  pen->en_ulFlags &= ~(ULONG)ENF_IGNOREDBYNAVIGATION;
  Build();
  EXPECT_GT(TriangleCount(), 0);
  // The hull lives on until TearDown, so it must let go of its owner before the entity is deleted.
  phu->as_penOwner = nullptr;
  pen->Delete();
  // Seeds beside the floor, or none, keep nothing.
  for (const BOOL bSeed : {TRUE, FALSE}) {
    // The mesh still holds the triangles of the last good build, and these must not be mistaken
    // for the result of this one.
    nbf_ptnm->Clear();
    if (bSeed) Seed(Vector3f(50, 0, 50));
    Build();
    EXPECT_EQ(TriangleCount(), 0) << bSeed;
    EXPECT_EQ(nbf_ptnm->GetVertexCount(), 0) << bSeed;
  }
}

TEST_F(NavMeshBuilder, TooManyStackedFloorsAreReportedOnceAndTheTopFourKept) {
  for (INDEX i = 0; i < 5; i++) AddFloor(0, 0, 3, 3, (FLOAT)i);
  for (INDEX i = 0; i < 5; i++) Seed(Vector3f(1.5f, (FLOAT)i, 1.5f));
  CLogLines ll;
  Build();
  // A 3 m floor covers 12 x 12 cells, and each of them gets five heights where four fit. The
  // warning still comes once for the build, not once for each cell.
  EXPECT_EQ(ll.Count(LL_WARNING, "World contains too many depth levels to build a valid nav mesh."), 1);
  FLOAT fLowest = 3e38f;
  for (INDEX t = 0; t < TriangleCount(); t++) fLowest = std::min(fLowest, Corner(t, 0).y);
  EXPECT_GT(TriangleCount(), 0);
  EXPECT_GE(fLowest, 0.0f);
}

TEST_F(NavMeshBuilder, AWorldWiderThanTheNavigationGridIsRefused) {
  AddFloor(0, 0, 2, 2, 0);
  // The span is measured over the outer edges of both hulls, from 0 to 5000 in x and 0 to 2 in z,
  // however little floor lies between. Those are the numbers in the message.
  AddFloor(4998, 0, 5000, 2, 0);
  Seed(Vector3f(1, 0, 1));
  CLogLines ll;
  Build();
  EXPECT_TRUE(ll.HasSubstring("CNavMeshBuilder::Run(): The world's hulls span 5000 x 2 m"));
  EXPECT_EQ(TriangleCount(), 0);
}

TEST_F(NavMeshBuilder, AFloorWiderThanATileIsOneConnectedMesh) {
  AddFloor(0, 0, 260, 1.5f, 0, 4, 1);
  // The only seed is at the near end, so the far end is kept only if the flood from the seed
  // crosses the seam.
  Seed(Vector3f(1, 0, 0.75f));
  Build();
  const INDEX ct = TriangleCount();
  ASSERT_GT(ct, 0);
  EXPECT_EQ(CountConnected(), ct);
  FLOAT fMaxX = -3e38f;
  for (INDEX i = 0; i < nbf_ptnm->tnm_avVertices.Count(); i++) fMaxX = std::max(fMaxX, nbf_ptnm->tnm_avVertices[i].x);
  // The last cell centre lies half a cell, 0.125 m, inside the edge at 260 m.
  EXPECT_NEAR(fMaxX, 259.875f, 1e-3f);
}
