// Thin and thick rays against collision meshes: the triangle hit, its
// distance and normal, back faces, the node walk's pruning, the thick tie
// rule and mirrored instances.

#include "Engine/Physics/Tests/Support/MeshInstanceFixture.h"
#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Rays/SweptSphere.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

void ExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-4f) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance);
  EXPECT_NEAR(v.y, vExpected.y, fTolerance);
  EXPECT_NEAR(v.z, vExpected.z, fTolerance);
}

class CollisionMeshRayTest : public MeshInstanceFixture {
protected:
  CCollisionRayCaster m_crc;
  BOOL Cast(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fRadius = 0.0f,
            const Matrix34f &mHull = Matrix34f::Identity()) {
    m_crc.Reset();
    m_crc.SetRay(vOrigin, vDirection);
    m_crc.SetRadius(fRadius);
    m_crc.crc_fTestRadius = fRadius;
    return mdlTestRayCollisionMesh(m_crc, m_pmi, mHull);
  }
};

// The triangle of a floor grid under a point, from its corners.
BOOL Holds(const CCollisionRayCaster &crc, FLOAT fX, FLOAT fZ) {
  const Vector3f *av = crc.crc_avHitTriangle;
  const Vector3f n = Cross(av[1] - av[0], av[2] - av[0]);
  for (INDEX i = 0; i < 3; i++) {
    const Vector3f vEdge = av[(i + 1) % 3] - av[i];
    const Vector3f vTo = Vector3f(fX, av[i].y, fZ) - av[i];
    if (Dot(Cross(vEdge, vTo), n) < 0.0f) return FALSE;
  }
  return TRUE;
}

}  // namespace

TEST_F(CollisionMeshRayTest, ThinAndThickRaysHitTheTriangleUnderThemWithItsNormalAndDistance) {
  Use(phytNewFloorMesh(8, 4.0f));
  Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  m_pcm->cm_acmsSurfaces[0].cms_pmaAttributes = pma;
  m_pcm->cm_acmsSurfaces[0].cms_bDoubleSided = TRUE;
  struct SCase {
    Vector3f c_vOrigin;
    FLOAT c_fRadius;
    FLOAT c_fDistance;
  };
  for (const SCase &c : {SCase{{1.3f, 5, -2.2f}, 0.0f, 5.0f}, SCase{{-3.7f, 2, 3.1f}, 0.0f, 2.0f},
                         SCase{{0.1f, 5, 0.2f}, 0.5f, 4.5f}, SCase{{-2.6f, 3, -0.4f}, 1.0f, 2.0f}}) {
    SCOPED_TRACE(c.c_fRadius);
    ASSERT_TRUE(Cast(c.c_vOrigin, Vector3f(0, -1, 0), c.c_fRadius));
    EXPECT_NEAR(m_crc.rca_fHitDistance, c.c_fDistance, 1e-4f);
    ExpectNear(m_crc.crc_vHitNormal, Vector3f(0, 1, 0));
    EXPECT_EQ(m_crc.crc_psmHitMaterial, pma.Get());
    EXPECT_TRUE(m_crc.crc_bHitDoubleSided);
    EXPECT_TRUE(Holds(m_crc, c.c_vOrigin.x, c.c_vOrigin.z));
    for (INDEX i = 0; i < 3; i++) {
      EXPECT_EQ(m_crc.crc_aiHitVertices[i], m_pcm->GetCorner(m_crc.crc_iHitTriangle * 3 + i));
    }
  }
  // Beside the floor: nothing, and the caster keeps its distance.
  EXPECT_FALSE(Cast(Vector3f(4.5f, 5, 0), Vector3f(0, -1, 0)));
  EXPECT_EQ(m_crc.rca_fHitDistance, 3e38f);
}

TEST_F(CollisionMeshRayTest, ThePlacementAndStretchOfTheHullMoveTheMesh) {
  Use(phytNewFloorMesh(4, 1.0f));
  m_pmi->SetStretch(Vector3f(3, 1, 3));
  // Stood on its side: the floor's up is the world's +x, at x = 10.
  const Matrix34f mHull(Matrix33f::FromColumns(Vector3f(0, -1, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1)),
                        Vector3f(10, 0, 0));
  ASSERT_TRUE(Cast(Vector3f(20, 2.5f, -2.5f), Vector3f(-1, 0, 0), 0.0f, mHull));
  EXPECT_NEAR(m_crc.rca_fHitDistance, 10.0f, 1e-4f);
  ExpectNear(m_crc.crc_vHitNormal, Vector3f(1, 0, 0));
  for (const Vector3f &v : m_crc.crc_avHitTriangle) EXPECT_NEAR(v.x, 10.0f, 1e-4f);
  // Beyond the stretched floor.
  EXPECT_FALSE(Cast(Vector3f(20, 3.5f, 0), Vector3f(-1, 0, 0), 0.0f, mHull));
}

TEST_F(CollisionMeshRayTest, ABackFaceIsHitOnlyWhenAskedAndKeepsTheFaceNormal) {
  Use(phytNewFloorMesh(2, 1.0f));
  EXPECT_FALSE(Cast(Vector3f(0.3f, -2, 0.4f), Vector3f(0, 1, 0)));
  m_crc.Reset();
  m_crc.SetRay(Vector3f(0.3f, -2, 0.4f), Vector3f(0, 1, 0));
  m_crc.SetCheckBackfaces(TRUE);
  ASSERT_TRUE(mdlTestRayCollisionMesh(m_crc, m_pmi, Matrix34f::Identity()));
  EXPECT_TRUE(m_crc.rca_bHitBackface);
  EXPECT_NEAR(m_crc.rca_fHitDistance, 2.0f, 1e-5f);
  ExpectNear(m_crc.crc_vHitNormal, Vector3f(0, 1, 0));
  EXPECT_FALSE(m_crc.crc_bHitDoubleSided);
}

TEST_F(CollisionMeshRayTest, ARayParallelToASplitEntersOnlyTheChildOnItsOriginsSide) {
  // The mesh box is x 0..4, split at x = 2. The triangle spans x 0..4 but is
  // listed only in the upper child, so only a walk into that child finds it.
  Use(phytNewCollisionMesh({{0, 0, 0}, {0, 0, 1}, {4, 0, 0}, {4, -1, 1}}, {{{0, 1, 2}, 0}}, 10));
  m_pcm->cm_aNodes.New(3);
  m_pcm->cm_aNodes[0].mnd_uwSplitOffset = (UWORD)((0 << 14) | 8192);
  m_pcm->cm_aNodes[0].mnd_uwFrontNodeIndex = 1;
  m_pcm->cm_aNodes[0].mnd_ctTriCount = 0;
  m_pcm->cm_aNodes[2].mnd_ctTriCount = 1;
  CString strFault;
  ASSERT_TRUE(m_pcm->CheckStructure(strFault)) << (const char *)strFault;
  EXPECT_FALSE(Cast(Vector3f(1, 3, 0.25f), Vector3f(0, -1, 0)));
  EXPECT_TRUE(Cast(Vector3f(3, 3, 0.1f), Vector3f(0, -1, 0)));
  EXPECT_NEAR(m_crc.rca_fHitDistance, 3.0f, 1e-5f);
}

TEST_F(CollisionMeshRayTest, AMeshBoxBeyondTheBestHitTestsNoTriangle) {
  // The stored box lies below the triangle it should hold.
  Use(phytNewFloorMesh(1, 1.0f, -1.0f, 10));
  m_pcm->cm_boxMesh = Box3f(-1, -10, -1, 1, -5, 1);
  m_crc.Reset();
  m_crc.SetRay(Vector3f(0.2f, 0, 0.3f), Vector3f(0, -1, 0));
  m_crc.SetMaxDistance(3.0f);
  EXPECT_FALSE(mdlTestRayCollisionMesh(m_crc, m_pmi, Matrix34f::Identity()));
  EXPECT_EQ(m_crc.rca_fHitDistance, 3.0f);
  // Once the box is within reach the triangle is tested (and hit).
  m_crc.SetMaxDistance(20.0f);
  EXPECT_TRUE(mdlTestRayCollisionMesh(m_crc, m_pmi, Matrix34f::Identity()));
  EXPECT_NEAR(m_crc.rca_fHitDistance, 1.0f, 1e-5f);
}

TEST_F(CollisionMeshRayTest, OnAThickTieTheTriangleFacingTheRayMoreSquarelyWins) {
  const FLOAT s = std::sqrt(0.5f);
  const Vector3f vN(s, s, 0);
  const Vector3f vU1(0, 0, 1), vU2(-s, s, 0);
  // The tilted plane that a sphere of radius 0.5 falling along the y axis
  // touches when its centre is at y = 0.5, where it also touches y = 0.
  const Vector3f vQ = Vector3f(0, 0.5f, 0) - vN * 0.5f;
  const Vector3f vP0 = vQ - vU2 * 2.0f - vU1 * 3.0f, vP1 = vQ - vU2 * 2.0f + vU1 * 3.0f, vP2 = vQ + vU2 * 2.0f;
  const std::vector<Vector3f> av = {{-1, 0, -1}, {-1, 0, 2}, {2, 0, -1}, vP1, vP0, vP2};
  for (const BOOL bLevelFirst : {TRUE, FALSE}) {
    SCOPED_TRACE(bLevelFirst);
    const SMeshTestTriangle ttLevel{{0, 1, 2}, 0}, ttTilted{{3, 4, 5}, 0};
    mdlDeleteModelInstance(m_pmi);
    Use(phytNewCollisionMesh(av, bLevelFirst ? std::vector<SMeshTestTriangle>{ttLevel, ttTilted}
                                             : std::vector<SMeshTestTriangle>{ttTilted, ttLevel}, 10));
    ASSERT_TRUE(Cast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 0.5f));
    EXPECT_NEAR(m_crc.rca_fHitDistance, 4.5f, 1e-4f);
    EXPECT_EQ(m_crc.crc_iHitTriangle, bLevelFirst ? 0 : 1);
    ExpectNear(m_crc.crc_vHitNormal, Vector3f(0, 1, 0));
  }
}

TEST_F(CollisionMeshRayTest, AMirroredInstanceReportsNormalsOutOfTheMirroredMesh) {
  // A slope facing (0.6, 0.8, 0).
  Use(phytNewCollisionMesh({{-4, 3, -1}, {-4, 3, 1}, {4, -3, -1}, {4, -3, 1}}, {{{0, 1, 2}, 0}, {{2, 1, 3}, 0}}));
  ASSERT_TRUE(Cast(Vector3f(0, 10, 0), Vector3f(0, -1, 0)));
  ExpectNear(m_crc.crc_vHitNormal, Vector3f(0.6f, 0.8f, 0));
  m_pmi->SetStretch(Vector3f(-1, 1, 1));
  for (const FLOAT fRadius : {0.0f, 0.25f}) {
    SCOPED_TRACE(fRadius);
    ASSERT_TRUE(Cast(Vector3f(1, 10, 0), Vector3f(0, -1, 0), fRadius));
    ExpectNear(m_crc.crc_vHitNormal, Vector3f(-0.6f, 0.8f, 0));
    // The mirrored slope at x = 1 lies at y = 0.75.
    if (fRadius == 0.0f) {
      EXPECT_NEAR(m_crc.rca_fHitDistance, 9.25f, 1e-4f);
    }
  }
}

TEST(SweptSphere, TouchesAtTheStartInsideAndNeverWhenMovingAway) {
  const Vector3f v0(-1, 0, -1), v1(-1, 0, 2), v2(2, 0, -1), n(0, 1, 0);
  EXPECT_EQ(mthSweepSphereTriangle(Ray3f(Vector3f(0, 0.25f, 0), Vector3f(0, -1, 0)), v0, v1, v2, n, 0.5f), 0.0f);
  EXPECT_EQ(mthSweepSphereTriangle(Ray3f(Vector3f(0, 2, 0), Vector3f(0, 1, 0)), v0, v1, v2, n, 0.5f), 3e38f);
  // Past an edge the sphere meets the edge's cylinder.
  const FLOAT f = mthSweepSphereTriangle(Ray3f(Vector3f(-1.3f, 2, 0), Vector3f(0, -1, 0)), v0, v1, v2, n, 0.5f);
  EXPECT_NEAR(f, 2.0f - std::sqrt(0.25f - 0.09f), 1e-4f);
}
