// Primitives against collision meshes: the per-triangle routines' records
// and candidates, the checks of edge, vertex and keyed face candidates
// against the kept triangles, and the contacts the four mesh tests emit on
// a flat floor and on a ridge.

#include "Engine/Physics/Tests/Support/MeshPairFixture.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Tests/Support/PairTestFixture.h"
#include "Engine/Physics/Collision/MeshTests/MeshTests.h"
#include "Engine/Physics/Collision/MeshDispatch.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include <gtest/gtest.h>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr FLOAT PI = 3.14159265f;

class MeshPairTestsTest : public MeshPairFixture {};

const Vector3f DOWN(0, -1, 0);

}  // namespace

TEST_F(MeshPairTestsTest, SphereOnAFloorGetsFaceBorderEdgeAndCornerContactsThatThePassChecksAllow) {
  CModelHull *phuFloor = Floor();
  struct SCase {
    Vector3f c_vCenter;
    INDEX c_ctContacts;
    Vector3f c_vNormal;
    FLOAT c_fDepth;
  };
  const FLOAT fS2 = std::sqrt(0.08f);
  const SCase acases[] = {
    // Middle of a triangle: the face alone.
    {Vector3f(-1, 0.45f, -1), 1, DOWN, 0.05f},
    // Inside, near the border: the border edge's candidate points inward
    // and is dropped.
    {Vector3f(-1.8f, 0.45f, -1), 1, DOWN, 0.05f},
    // Beyond the border: the edge alone.
    {Vector3f(-2.2f, 0.2f, -1), 1, Normalize(Vector3f(0.2f, -0.2f, 0)), 0.5f - fS2},
    // Beyond the corner: the corner alone.
    {Vector3f(-2.2f, 0.1f, -2.2f), 1, Normalize(Vector3f(0.2f, -0.1f, 0.2f)), 0.2f},
    // Above the triangle at its corner: the corner's candidate points into
    // the corner and is dropped, as is the border edge's.
    {Vector3f(-1.9f, 0.2f, -1.9f), 1, DOWN, 0.3f},
    // Above the floor.
    {Vector3f(-1, 0.6f, -1), 0, DOWN, 0.0f},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.c_vCenter.x);
    SCOPED_TRACE(c.c_vCenter.z);
    CPrimitiveHull *phu = Hull(phytSphere(0.5f), c.c_vCenter);
    RunMesh(phu, phuFloor);
    ASSERT_EQ(Count(), c.c_ctContacts);
    for (INDEX i = 0; i < Count(); i++) {
      EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, c.c_vNormal, 1e-4f);
      EXPECT_NEAR(Contact(i).hc_fDepth, c.c_fDepth, 1e-4f);
    }
  }
}

TEST_F(MeshPairTestsTest, EachKindRestingOnAFloorGetsDownwardContactsAtItsDepth) {
  CModelHull *phuFloor = Floor();
  const Quaternion qLying = phytAxisRotation(Vector3f(0, 0, 1), PI / 2);
  struct SCase {
    const char *c_strName;
    CPrimitiveDesc c_pd;
    Vector3f c_vCenter;
    Quaternion c_q;
    INDEX c_ctContacts;
  };
  const SCase acases[] = {
    {"sphere", phytSphere(0.5f), Vector3f(-1, 0.45f, -1), Quaternion::Identity(), 1},
    {"standing cylinder", phytCylinder(0.5f, 1), Vector3f(-1, 0.45f, -1), Quaternion::Identity(), 8},
    {"lying cylinder", phytCylinder(0.5f, 2), Vector3f(-1.2f, 0.45f, -0.8f), qLying, 2},
    {"lying capsule", phytCapsule(0.5f, 3), Vector3f(-0.9f, 0.45f, -0.8f), qLying, 2},
    {"box", phytBox(1, 1, 1), Vector3f(-1, 0.45f, -1), Quaternion::Identity(), 4},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.c_strName);
    CPrimitiveHull *phu = Hull(c.c_pd, c.c_vCenter, c.c_q);
    EXPECT_EQ(RunMesh(phu, phuFloor), 1);
    EXPECT_TRUE(m_ctc.ctc_bTouched);
    ASSERT_EQ(Count(), c.c_ctContacts);
    for (INDEX i = 0; i < Count(); i++) {
      EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, DOWN, 1e-5f);
      EXPECT_NEAR(Contact(i).hc_fDepth, 0.05f, 1e-4f);
      EXPECT_EQ(Contact(i).hc_phuA, phu);
      EXPECT_EQ(Contact(i).hc_phuB, phuFloor);
    }
    // Query-only: touched, nothing emitted.
    m_ctc.ctc_bQueryOnly = TRUE;
    RunMesh(phu, phuFloor);
    EXPECT_TRUE(m_ctc.ctc_bTouched);
    EXPECT_EQ(Count(), 0);
    m_ctc.ctc_bQueryOnly = FALSE;
  }
}

TEST_F(MeshPairTestsTest, EachKindOnARidgeGetsOnlyFaceNormalsOrNormalsBetweenThem) {
  CModelHull *phuRidge = Ridge();
  const Vector3f vLeft = Normalize(Vector3f(-2, 8, 0));
  const Vector3f vRight = Normalize(Vector3f(2, 8, 0));
  const Quaternion qAlongZ = phytAxisRotation(Vector3f(1, 0, 0), PI / 2);
  struct SCase {
    const char *c_strName;
    CPrimitiveDesc c_pd;
    Quaternion c_q;
  };
  const SCase acases[] = {
    {"sphere", phytSphere(0.5f), Quaternion::Identity()},
    {"capsule", phytCapsule(0.5f, 2), qAlongZ},
    {"cylinder", phytCylinder(0.5f, 2), qAlongZ},
    {"box", phytBox(1, 1, 1), Quaternion::Identity()},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.c_strName);
    CPrimitiveHull *phu = Hull(c.c_pd, Vector3f(0, 0.95f, 0), c.c_q);
    RunMesh(phu, phuRidge);
    ASSERT_GE(Count(), 1);
    const Vector3f vWedge = Cross(vLeft, vRight);
    for (INDEX i = 0; i < Count(); i++) {
      const Vector3f vOut = -Contact(i).hc_vNormal;
      // Every normal lies within the wedge of the two face normals.
      EXPECT_GE(Dot(Cross(vLeft, vOut), vWedge), -1e-4f);
      EXPECT_GE(Dot(Cross(vOut, vRight), vWedge), -1e-4f);
      EXPECT_GE(Contact(i).hc_fDepth, -1e-5f);
    }
  }
}

TEST_F(MeshPairTestsTest, QueryOnlyTouchesOnlyWhenACandidateSurvives) {
  // A cylinder lying across the whole floor: each triangle clips its side
  // line at two edges, so both of its candidates carry edge keys; without
  // owned edges they are dropped.
  const Quaternion qLying = phytAxisRotation(Vector3f(0, 0, 1), PI / 2);
  for (const UBYTE ubFlags : {(UBYTE)0x00, (UBYTE)0x3F}) {
    SCOPED_TRACE(ubFlags);
    CModelHull *phuFloor = Floor(ubFlags);
    CPrimitiveHull *phu = Hull(phytCylinder(0.5f, 6), Vector3f(0, 0.45f, -1), qLying);
    m_ctc.ctc_bQueryOnly = TRUE;
    RunMesh(phu, phuFloor);
    EXPECT_EQ(Triangles().Count(), 2);
    EXPECT_EQ(m_ctc.ctc_bTouched, ubFlags != 0);
    EXPECT_EQ(Count(), 0);
    m_ctc.ctc_bQueryOnly = FALSE;
    RunMesh(phu, phuFloor);
    // With owned edges, the four face points and the edges through the
    // side, all pressing straight down.
    EXPECT_EQ(Count() >= 4, ubFlags != 0);
    for (INDEX i = 0; i < Count(); i++) EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, DOWN, 1e-4f);
  }
}

TEST_F(MeshPairTestsTest, FarSphereMakesNoMeshQueryAndAMirroredMeshBoxStillMeetsIt) {
  CModelHull *phuFloor = Floor(0xFF, Vector3f(-1, 1, 1));
  CPrimitiveHull *phuFar = Hull(phytSphere(0.5f), Vector3f(10, 0.4f, 0));
  phuFloor->as_ulFlags &= ~ASF_WASTESTED;
  EXPECT_EQ(RunMesh(phuFar, phuFloor), 0);
  EXPECT_EQ(phuFloor->as_ulFlags & ASF_WASTESTED, 0u);
  EXPECT_EQ(Triangles().Count(), 0);
  CPrimitiveHull *phuNear = Hull(phytSphere(0.5f), Vector3f(1, 0.4f, -1));
  EXPECT_EQ(RunMesh(phuNear, phuFloor), 1);
  EXPECT_NE(phuFloor->as_ulFlags & ASF_WASTESTED, 0u);
  ASSERT_EQ(Count(), 1);
  // The mirrored floor still faces up.
  EXPECT_VECTOR_NEAR(Contact(0).hc_vNormal, DOWN, 1e-5f);
  EXPECT_NEAR(Contact(0).hc_fDepth, 0.1f, 1e-5f);
}

TEST_F(MeshPairTestsTest, ATriangleThroughTheCentreFacesAwayAndAFlippedRecordNamesTheSameEdges) {
  CModelHull *phuFloor = Floor();
  CPrimitiveHull *phu = Hull(phytCylinder(0.5f, 1), Vector3f(0, 0, 0));
  // Facing up, the cylinder's centre on its plane; edge 1-2 and corner 0
  // owned.
  const Vector3f v0(-1, 0, -1), v1(-1, 0, 1), v2(1, 0, -1);
  const UBYTE ubFlags = 0x10 | 0x01;
  struct SCase {
    BOOL c_bTwoSided;
    BOOL c_bQueryOnly;
    BOOL c_bKept;
  };
  for (const SCase &c : {SCase{FALSE, FALSE, FALSE}, SCase{TRUE, FALSE, TRUE}, SCase{FALSE, TRUE, TRUE}}) {
    m_ctc.ctc_bQueryOnly = c.c_bQueryOnly;
    SPrimitiveMeshTest pmt = Record(phu, phuFloor);
    const ULONG ulTwoSided = c.c_bTwoSided | c.c_bQueryOnly;
    EXPECT_EQ(phyCylinderTriangle(v0, v1, v2, 10, 11, 12, ulTwoSided, nullptr, ubFlags, pmt), 0);
    ASSERT_EQ(Triangles().Count(), c.c_bKept ? 1 : 0);
    if (!c.c_bKept) continue;
    const SMeshTriangle &mt = Triangles()[0];
    EXPECT_EQ(mt.mt_aiKeys[0], 11);
    EXPECT_EQ(mt.mt_aiKeys[1], 10);
    EXPECT_EQ(mt.mt_aiKeys[2], 12);
    EXPECT_EQ(mt.mt_avCorners[0], v1);
    EXPECT_EQ(mt.mt_avCorners[1], v0);
    EXPECT_VECTOR_NEAR(mt.mt_vNormal, DOWN, 1e-6f);
    // Corner 0 is now corner 1; edge 1-2 (keys 11-12) is now edge 2-0.
    EXPECT_EQ(mt.mt_ulFlags, 0x20u | 0x02u);
    EXPECT_TRUE(phyCheckMeshFaceCandidate(Triangles(), 11, 12));
    EXPECT_FALSE(phyCheckMeshFaceCandidate(Triangles(), 10, 11));
  }
  m_ctc.ctc_bQueryOnly = FALSE;
}

TEST_F(MeshPairTestsTest, CylinderCandidatesFromSideCapEdgesAndCrossings) {
  CModelHull *phuFloor = Floor();
  const Vector3f v0(-2, 0, -2), v1(-2, 0, 2), v2(2, 0, -2);
  // Standing across the border x = -2 of the triangle: cap points inside
  // plus the crossings of the border's plane, which carry its keys.
  {
    CPrimitiveHull *phu = Hull(phytCylinder(0.5f, 1), Vector3f(-2, 0.45f, -1));
    SPrimitiveMeshTest pmt = Record(phu, phuFloor);
    phyCylinderTriangle(v0, v1, v2, 0, 1, 2, FALSE, nullptr, 0, pmt);
    INDEX ctCrossings = 0;
    for (INDEX i = 0; i < Candidates().Count(); i++) {
      const SContactCandidate &cc = Candidates()[i];
      EXPECT_EQ(cc.cc_iFeature, MCF_FACE);
      EXPECT_GE(cc.cc_vPoint.x, -2.0f - 1e-4f);
      EXPECT_NEAR(cc.cc_fDepth, 0.05f, 1e-5f);
      if (cc.cc_iKey1 != -1) {
        ctCrossings++;
        EXPECT_EQ(cc.cc_iKey1, 0);
        EXPECT_EQ(cc.cc_iKey2, 1);
        EXPECT_NEAR(cc.cc_vPoint.x, -2.0f, 1e-4f);
      }
    }
    EXPECT_EQ(ctCrossings, 2);
    EXPECT_EQ(Candidates().Count(), 4 + 2);
  }
  // Lying just above the plane, its lowest side line wholly in front of
  // it: no face candidate, whatever the triangle owns.
  {
    const Quaternion qLying = phytAxisRotation(Vector3f(1, 0, 0), PI / 2);
    CPrimitiveHull *phu = Hull(phytCylinder(0.5f, 2), Vector3f(-1.8f, 0.55f, -1), qLying);
    SPrimitiveMeshTest pmt = Record(phu, phuFloor);
    phyCylinderTriangle(v0, v1, v2, 0, 1, 2, FALSE, nullptr, 0x3F, pmt);
    for (INDEX i = 0; i < Candidates().Count(); i++) EXPECT_NE(Candidates()[i].cc_iFeature, MCF_FACE);
  }
}

TEST_F(MeshPairTestsTest, ACylinderOnALargeTriangleGivesTwoSideOrEightCapFaceCandidates) {
  CModelHull *phuFloor = Floor();
  const Vector3f v0(-10, 0, -10), v1(-10, 0, 10), v2(10, 0, -10);
  const Vector3f vCenter(-2, 0.45f, -2);
  struct SCase {
    const char *c_strName;
    FLOAT c_fHeight;
    Quaternion c_q;
    INDEX c_ctCandidates;
  };
  for (const SCase &c : {SCase{"lying", 2, phytAxisRotation(Vector3f(0, 0, 1), PI / 2), 2},
                         SCase{"standing", 1, Quaternion::Identity(), 8}}) {
    SCOPED_TRACE(c.c_strName);
    CPrimitiveHull *phu = Hull(phytCylinder(0.5f, c.c_fHeight), vCenter, c.c_q);
    SPrimitiveMeshTest pmt = Record(phu, phuFloor);
    // No edge or corner is owned: the face candidates alone.
    phyCylinderTriangle(v0, v1, v2, 0, 1, 2, FALSE, nullptr, 0, pmt);
    ASSERT_EQ(Candidates().Count(), c.c_ctCandidates);
    for (INDEX i = 0; i < Candidates().Count(); i++) {
      const SContactCandidate &cc = Candidates()[i];
      EXPECT_EQ(cc.cc_iFeature, MCF_FACE);
      EXPECT_EQ(cc.cc_iKey1, -1);
      EXPECT_EQ(cc.cc_iKey2, -1);
      EXPECT_NEAR(cc.cc_fDepth, 0.05f, 1e-5f);
      EXPECT_VECTOR_NEAR(cc.cc_vNormal, DOWN, 1e-6f);
      // Projected onto the triangle's plane.
      EXPECT_NEAR(cc.cc_vPoint.y, 0.0f, 1e-5f);
      const FLOAT fX = cc.cc_vPoint.x - vCenter.x, fZ = cc.cc_vPoint.z - vCenter.z;
      if (c.c_ctCandidates == 2) {
        // The ends of the lowest side line, the top end first.
        EXPECT_NEAR(fX, i == 0 ? -1.0f : 1.0f, 1e-5f);
        EXPECT_NEAR(fZ, 0.0f, 1e-5f);
      } else {
        EXPECT_NEAR(std::sqrt(fX * fX + fZ * fZ), 0.5f, 1e-5f);
      }
    }
  }
}

TEST_F(MeshPairTestsTest, CapsuleCornerCandidates) {
  CModelHull *phuFloor = Floor();
  CPrimitiveHull *phu = Hull(phytCapsule(0.5f, 2), Vector3f(0, 0, 0));
  SPrimitiveMeshTest pmt = Record(phu, phuFloor);
  // A triangle facing up under the centre: corner 0 on the core segment,
  // corner 1 exactly r from it, corner 2 just outside.
  const Vector3f p0(0, -0.2f, 0), p1(0.5f, -0.2f, 0), p2(0.5001f, -0.2f, -0.3f);
  pmt.pmt_avEdges[0] = p1 - p0;
  pmt.pmt_avEdges[1] = p2 - p1;
  pmt.pmt_avEdges[2] = p0 - p2;
  // The plane through the corners must face the centre.
  ASSERT_GT(Dot(Cross(pmt.pmt_avEdges[0], pmt.pmt_avEdges[1]), Vector3f(0, 0.2f, 0)), 0.0f);
  phyCapsuleCornerContacts(p0, p1, p2, 5, 6, 7, 0x07, pmt);
  ASSERT_EQ(Candidates().Count(), 2);
  EXPECT_EQ(Candidates()[0].cc_iKey1, 5);
  EXPECT_VECTOR_NEAR(Candidates()[0].cc_vNormal, Vector3f(0, -1, 0), 1e-6f);
  EXPECT_EQ(Candidates()[0].cc_iFeature, MCF_VERTEX);
  EXPECT_EQ(Candidates()[1].cc_iKey1, 6);
  EXPECT_VECTOR_NEAR(Candidates()[1].cc_vNormal, Vector3f(1, 0, 0), 1e-6f);
}

TEST_F(MeshPairTestsTest, SphereFaceDepthAndAnEdgeChordCentredOnTheFirstCorner) {
  CModelHull *phuFloor = Floor();
  CPrimitiveHull *phu = Hull(phytSphere(0.5f), Vector3f(-2, 0.3f, -1));
  SPrimitiveMeshTest pmt = Record(phu, phuFloor);
  // Edge 0 from (-2, 0, -1) to (-2, 0, 1): the chord's midpoint is its
  // first corner.
  const Vector3f v0(-2, 0, -1), v1(-2, 0, 1), v2(0, 0, -1);
  phySphereTriangle(v0, v1, v2, 0, 1, 2, FALSE, nullptr, MTF_EDGE0, pmt);
  ASSERT_EQ(Candidates().Count(), 2);
  EXPECT_EQ(Candidates()[0].cc_iFeature, MCF_FACE);
  EXPECT_NEAR(Candidates()[0].cc_fDepth, 0.5f - 0.3f, 1e-6f);
  EXPECT_EQ(Candidates()[1].cc_iFeature, MCF_EDGE);
  EXPECT_VECTOR_NEAR(Candidates()[1].cc_vPoint, v0, 1e-5f);
  EXPECT_EQ(pmt.pmt_ctCandidateMark, 2);
}

TEST_F(MeshPairTestsTest, EdgeAndVertexChecksAgainstKeptTriangles) {
  CStaticStackArray<SMeshTriangle> amt;
  SMeshTriangle &mt = amt.Push();
  phytUnitTriangle(mt, 0x3F);
  // A border edge keeps a normal leaving beyond the border only.
  EXPECT_TRUE(phyCheckMeshEdgeCandidate(amt, 0, 1, Normalize(Vector3f(-1, 1, 0))));
  EXPECT_FALSE(phyCheckMeshEdgeCandidate(amt, 0, 1, Normalize(Vector3f(1, 1, 0))));
  // A vertex: into the corner fails, outside it passes, along an owned
  // edge fails.
  EXPECT_FALSE(phyCheckMeshVertexCandidate(amt, 0, Normalize(Vector3f(0.1f, 1, 0.1f))));
  EXPECT_TRUE(phyCheckMeshVertexCandidate(amt, 0, Normalize(Vector3f(-1, 1, -1))));
  EXPECT_FALSE(phyCheckMeshVertexCandidate(amt, 0, Normalize(Vector3f(-1, 1, 1))));
  EXPECT_TRUE(phyCheckMeshVertexCandidate(amt, 9, Vector3f(0, 1, 0)));
  // A second triangle folded down along edge 0-2 (a convex ridge): the
  // normals between the faces pass, others fail.
  SMeshTriangle &mt2 = amt.Push();
  mt2 = SMeshTriangle();
  mt2.mt_aiKeys[0] = 2;
  mt2.mt_aiKeys[1] = 0;
  mt2.mt_aiKeys[2] = 3;
  mt2.mt_avCorners[0] = Vector3f(1, 0, 0);
  mt2.mt_avCorners[1] = Vector3f(0, 0, 0);
  mt2.mt_avCorners[2] = Vector3f(0.5f, -1, -1);
  mt2.mt_vNormal = Normalize(Vector3f(0, 1, -1));
  EXPECT_TRUE(phyCheckMeshEdgeCandidate(amt, 0, 2, Normalize(Vector3f(0, 1, -0.5f))));
  EXPECT_FALSE(phyCheckMeshEdgeCandidate(amt, 0, 2, Normalize(Vector3f(0, 1, 0.5f))));
  // Flat instead: an edge inside a plane keeps every candidate.
  mt2.mt_avCorners[2] = Vector3f(0.5f, 0, -1);
  mt2.mt_vNormal = Vector3f(0, 1, 0);
  for (const Vector3f &vOut : {Vector3f(0, 1, 0), Normalize(Vector3f(0, 1, 0.5f)), Normalize(Vector3f(1, 1, -1))}) {
    EXPECT_TRUE(phyCheckMeshEdgeCandidate(amt, 0, 2, vOut));
  }
}

TEST_F(MeshPairTestsTest, AnEdgeCandidateWithANegativeDepthIsDroppedForCylindersAndEmittedForSpheres) {
  CModelHull *phuFloor = Floor();
  struct SCase {
    CPrimitiveDesc c_pd;
    BOOL c_bDropNegative;
    INDEX c_ctContacts;
  };
  for (const SCase &c : {SCase{phytSphere(0.5f), FALSE, 1}, SCase{phytCylinder(0.5f, 1), TRUE, 0}}) {
    CPrimitiveHull *phu = Hull(c.c_pd, Vector3f(0, 5, 0));
    m_ctc.ctc_ahcContacts.PopAll();
    SPrimitiveMeshTest pmt = Record(phu, phuFloor);
    // Below the primitive, its normal pointing away: the shape lies behind
    // the point along the normal. No kept triangle holds the edge.
    pmt.AddCandidate(0.0f, Vector3f(0, 4, 0), DOWN, MCF_EDGE, 7, 8);
    phyCheckMeshCandidates(pmt, c.c_bDropNegative);
    EXPECT_EQ(phyEmitMeshCandidates(pmt), c.c_ctContacts);
    ASSERT_EQ(Count(), c.c_ctContacts);
    if (Count() > 0) {
      EXPECT_NEAR(Contact(0).hc_fDepth, -0.5f, 1e-5f);
    }
  }
}

TEST_F(MeshPairTestsTest, AWalkingBoxEmitsHeightsAndMarksItsSupportOnlyOnClimbableTriangles) {
  CModelHull *phuFloor = Floor();
  CPrimitiveHull *phu = Hull(phytBox(1, 1, 1), Vector3f(-1, 0.3f, -1));
  phu->hu_bWalkingSupport = TRUE;
  phu->as_ulFlags &= ~ASF_SUPPORT_MASK;
  EXPECT_EQ(RunMesh(phu, phuFloor), 1);
  ASSERT_GT(Count(), 0);
  for (INDEX i = 0; i < Count(); i++) {
    EXPECT_NE(Contact(i).hc_ulFlags & CF_SRC_WALKING, 0u);
    EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, DOWN, 1e-5f);
    EXPECT_NEAR(Contact(i).hc_fDepth, -0.3f, 1e-5f);
  }
  EXPECT_EQ(phu->as_ulFlags & ASF_SUPPORT_MASK, (ULONG)ASF_SUPPORT_MASK);
  // A wall is too steep.
  CModelHull *phuWall = MeshHull({{0, -1, -1}, {0, 1, -1}, {0, -1, 1}}, {{{0, 1, 2}}});
  CPrimitiveHull *phuNear = Hull(phytBox(1, 1, 1), Vector3f(0.3f, -0.5f, -0.5f));
  phuNear->hu_bWalkingSupport = TRUE;
  phuNear->as_ulFlags &= ~ASF_SUPPORT_MASK;
  RunMesh(phuNear, phuWall);
  EXPECT_FALSE(m_ctc.ctc_bTouched);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(phuNear->as_ulFlags & ASF_SUPPORT_MASK, 0u);
}



TEST_F(MeshPairTestsTest, AWalkingBoxGetsNothingFromTriangleSteeperThanItsClimbLimitOrHalf) {
  struct SCase {
    FLOAT c_fNormalY;    // of the slope under the box
    FLOAT c_fClimbCos;   // of the slope's material; negative: none (0.5)
    BOOL c_bContacts;
    BOOL c_bSupport;
  };
  const SCase acases[] = {
    {0.8f, -1.0f, TRUE, TRUE},
    {0.45f, -1.0f, FALSE, FALSE},
    // Contacts from 0.5 up whatever the material says; support from its
    // own limit.
    {0.8f, 0.9f, TRUE, FALSE},
    {0.6f, 0.7f, TRUE, FALSE},
    {0.45f, 0.6f, FALSE, FALSE},
    {0.45f, 0.3f, TRUE, TRUE},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.c_fNormalY);
    SCOPED_TRACE(c.c_fClimbCos);
    // A large triangle turned about z, its plane through the origin.
    const FLOAT fSin = std::sqrt(1.0f - c.c_fNormalY * c.c_fNormalY);
    std::vector<Vector3f> av;
    for (const Vector3f &v : {Vector3f(-6, 0, -6), Vector3f(-6, 0, 10), Vector3f(10, 0, -6)}) {
      av.push_back(Vector3f(v.x * c.c_fNormalY, v.x * fSin, v.z));
    }
    CModelHull *phuSlope = MeshHull(av, {{{0, 1, 2}}});
    Ptr<CMaterialAttributes> pma;
    if (c.c_fClimbCos >= 0.0f) {
      pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
      pma->ma_fClimbSlopeCos = c.c_fClimbCos;
      MeshOf(phuSlope).cm_acmsSurfaces[0].cms_pmaAttributes = pma;
    }
    CPrimitiveHull *phu = Hull(phytBox(1, 1, 1), Vector3f(0, 0.3f, 0));
    phu->hu_bWalkingSupport = TRUE;
    phu->as_ulFlags &= ~ASF_SUPPORT_MASK;
    EXPECT_EQ(RunMesh(phu, phuSlope), c.c_bContacts ? 1 : 0);
    EXPECT_EQ(m_ctc.ctc_bTouched, c.c_bContacts);
    EXPECT_EQ(Count() > 0, c.c_bContacts);
    const Vector3f vNormal(-fSin, c.c_fNormalY, 0);
    for (INDEX i = 0; i < Count(); i++) {
      EXPECT_EQ(Contact(i).hc_ulFlags & (CF_SRC_WALKING | CF_DST_WALKING), (ULONG)CF_SRC_WALKING);
      EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, -vNormal, 1e-5f);
      EXPECT_EQ(Contact(i).hc_pmaB, pma.Get() != nullptr ? pma.Get() : phyGetDefaultMaterial());
    }
    EXPECT_EQ((phu->as_ulFlags & ASF_SUPPORT_CENTER) != 0, c.c_bSupport);
    phu->DeleteSubtree();
    phuSlope->DeleteSubtree();
  }
}

TEST_F(MeshPairTestsTest, AWalkingBoxMarksTheCentreOrCornerThatStandsOverTheTriangle) {
  // The box spans -0.5 to 0.5 in x and z. Each triangle lies under one
  // corner only (right angle beyond it, the hypotenuse |x| + |z| = 0.8 on
  // its side), or under the centre only.
  struct SCase {
    FLOAT c_fX, c_fZ;   // the corner's signs; 0, 0: the centre
    ULONG c_ulMarks;
  };
  const SCase acases[] = {
    {-1, -1, ASF_SUPPORT_X0Z0},
    {-1, 1, ASF_SUPPORT_X0Z1},
    {1, -1, ASF_SUPPORT_X1Z0},
    {1, 1, ASF_SUPPORT_X1Z1},
    {0, 0, ASF_SUPPORT_CENTER},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.c_ulMarks);
    Vector3f av[3] = {Vector3f(-0.2f, 0, -0.2f), Vector3f(-0.2f, 0, 0.3f), Vector3f(0.3f, 0, -0.2f)};
    if (c.c_fX != 0.0f) {
      av[0] = Vector3f(c.c_fX, 0, c.c_fZ);
      av[1] = Vector3f(c.c_fX, 0, -0.2f * c.c_fZ);
      av[2] = Vector3f(-0.2f * c.c_fX, 0, c.c_fZ);
    }
    // Wound to face up.
    if (Cross(av[1] - av[0], av[2] - av[0]).y < 0.0f) std::swap(av[1], av[2]);
    CModelHull *phuFloor = MeshHull({av[0], av[1], av[2]}, {{{0, 1, 2}}});
    CPrimitiveHull *phu = Hull(phytBox(1, 1, 1), Vector3f(0, 0.3f, 0));
    phu->hu_bWalkingSupport = TRUE;
    phu->as_ulFlags &= ~ASF_SUPPORT_MASK;
    EXPECT_EQ(RunMesh(phu, phuFloor), 1);
    EXPECT_GT(Count(), 0);
    EXPECT_EQ(phu->as_ulFlags & ASF_SUPPORT_MASK, c.c_ulMarks);
    phu->DeleteSubtree();
    phuFloor->DeleteSubtree();
  }
}

TEST_F(MeshPairTestsTest, AVertexOrEdgeSharedByTwoTrianglesGivesOneCandidate) {
  // The floor's triangles 0-1-2 and 2-1-3 share the diagonal 1-2 and its
  // ends. The first owns every feature; the second only vertex 3 and its
  // edges 1-3 and 3-2 (slots 1-2 and 2-0). Without ownership bytes every
  // triangle owns all and the shared features come twice.
  const struct {
    Vector3f c_vCenter;
    INDEX c_iFeature, c_iKey1, c_iKey2;
  } acases[] = {
    {Vector3f(0, 0.3f, 0), MCF_EDGE, 1, 2},            // over the diagonal
    {Vector3f(-2.2f, 0.1f, 2.2f), MCF_VERTEX, 1, -1},  // beyond vertex 1
  };
  for (const BOOL bOwnership : {FALSE, TRUE}) {
    CModelHull *phuFloor = Floor();
    if (bOwnership) {
      CStaticStackArray<UBYTE> &aub = MeshOf(phuFloor).cm_aubEdgeVtxBits;
      aub.PopAll();
      aub.Push(0x3F);
      aub.Push(0x04 | 0x10 | 0x20);
    }
    for (const auto &c : acases) {
      SCOPED_TRACE(bOwnership);
      SCOPED_TRACE(c.c_iFeature);
      CPrimitiveHull *phu = Hull(phytSphere(0.5f), c.c_vCenter);
      RunMesh(phu, phuFloor);
      EXPECT_EQ(CountCandidates(c.c_iFeature, c.c_iKey1, c.c_iKey2), bOwnership ? 1 : 2);
      phu->DeleteSubtree();
    }
    phuFloor->DeleteSubtree();
  }
}

TEST_F(MeshPairTestsTest, AModelWithoutACollisionMeshOrWithAnEmptyBoxGetsNoMeshTest) {
  static INDEX _ctCalls;
  _ctCalls = 0;
  const FPrimitivePairTest pfOld = phyGetPrimitiveMeshTest(PRT_SPHERE);
  phyRegisterPrimitiveMeshTest(PRT_SPHERE, [](SCollisionThreadContext &, SHullPair &) -> INDEX {
    _ctCalls++;
    return 1;
  });
  CPrimitiveHull *phu = Hull(phytSphere(0.5f), Vector3f(0, 0.3f, 0));
  CModelHull *phuFloor = Floor();
  EXPECT_EQ(RunMesh(phu, phuFloor), 1);
  EXPECT_EQ(_ctCalls, 1);
  // A box empty on one axis alone is empty.
  Box3f &boxMesh = MeshOf(phuFloor).cm_boxMesh;
  const Box3f boxOld = boxMesh;
  boxMesh.y0 = boxMesh.y1 + 1.0f;
  EXPECT_EQ(RunMesh(phu, phuFloor), 0);
  boxMesh = boxOld;
  // A model hull of no configuration.
  CModelHull *phuBare = new (mdTypeOf<CModelHull>()) CModelHull;
  phuBare->SetAbsolutePlacement(QuatVect::Identity());
  EXPECT_EQ(RunMesh(phu, phuBare), 0);
  EXPECT_EQ(_ctCalls, 1);
  phyRegisterPrimitiveMeshTest(PRT_SPHERE, pfOld);
  phuBare->DeleteSubtree();
}
