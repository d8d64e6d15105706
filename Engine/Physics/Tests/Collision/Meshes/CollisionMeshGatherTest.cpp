// Gathering collision triangles near a box: the box's bounds, mirrored
// instances, surfaces out of range, edge flags and stopping early.

#include "Engine/Physics/Tests/Support/MeshInstanceFixture.h"
#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct SGathered {
  Vector3f g_av[3];
  INDEX g_ai[3];
  BOOL g_bDoubleSided;
  CMaterialAttributes *g_pma;
  UBYTE g_ubFlags;
};

struct SGatherLog {
  std::vector<SGathered> gl_ag;
  INDEX gl_iStopAt = -1;  // returns 1 on the triangle with this number in order
};

INDEX Note(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, INDEX i0, INDEX i1, INDEX i2, BOOL bDoubleSided,
           CMaterialAttributes *pma, UBYTE ubFlags, void *pv) {
  SGatherLog &gl = *(SGatherLog *)pv;
  gl.gl_ag.push_back({{v0, v1, v2}, {i0, i1, i2}, bDoubleSided, pma, ubFlags});
  return (INDEX)gl.gl_ag.size() - 1 == gl.gl_iStopAt ? 1 : 0;
}

class CollisionMeshGatherTest : public MeshInstanceFixture {
protected:
  CStaticStackArray<INDEX> m_ai;
  CBitArray m_ba;
  SGatherLog Gather(const Box3f &box, const Matrix34f &mHull = Matrix34f::Identity(), INDEX iStopAt = -1) {
    SGatherLog gl;
    gl.gl_iStopAt = iStopAt;
    mdlGatherCollisionTriangles(m_ai, m_ba, m_pmi, mHull, box, &Note, &gl);
    return gl;
  }
};

// One triangle spanning x 0..1, y 2..3, z 0..1.
CCollisionMesh *NewTriangle(void) {
  return phytNewCollisionMesh({{0, 2, 0}, {0, 3, 1}, {1, 2.5f, 0}}, {{{0, 1, 2}, 0}});
}

}  // namespace

TEST_F(CollisionMeshGatherTest, ABoxTouchingFromBelowMissesAndFromAboveGets) {
  Use(NewTriangle());
  // Its maximum at the triangle's minimum: nothing.
  EXPECT_TRUE(Gather(Box3f(0, 1, 0, 1, 2, 1)).gl_ag.empty());
  // Its minimum at the triangle's maximum: the triangle.
  const SGatherLog gl = Gather(Box3f(0, 3, 0, 1, 4, 1));
  ASSERT_EQ(gl.gl_ag.size(), 1u);
  EXPECT_EQ(gl.gl_ag[0].g_av[1].y, 3.0f);
  EXPECT_EQ(gl.gl_ag[0].g_ubFlags, 0xFF);  // no edge flags stored
  // Every bit is clear again for the next query; one bit per triangle.
  EXPECT_EQ(m_ba.Count(), 1);
  EXPECT_EQ(m_ba.CountSet(), 0);
}

TEST_F(CollisionMeshGatherTest, TheInstanceStretchesAndMovesTheTriangles) {
  Use(NewTriangle());
  m_pmi->SetStretch(Vector3f(2, 1, 1));
  const Matrix34f mHull(Matrix33f::Identity(), Vector3f(10, 0, 0));
  EXPECT_TRUE(Gather(Box3f(-1, 0, -1, 1, 5, 2), mHull).gl_ag.empty());
  const SGatherLog gl = Gather(Box3f(11.5f, 0, -1, 12.5f, 5, 2), mHull);
  ASSERT_EQ(gl.gl_ag.size(), 1u);
  EXPECT_EQ(gl.gl_ag[0].g_av[2].x, 12.0f);
  EXPECT_EQ(gl.gl_ag[0].g_ai[2], 2);
}

TEST_F(CollisionMeshGatherTest, AMirroredMeshHandsOutReversedWindingsAndRemappedFlags) {
  Use(NewTriangle());
  for (const UBYTE ubStored : {(UBYTE)0xFF, (UBYTE)(CMEV_VERTEX0 | CMEV_EDGE12 | CMEV_VERTEX2), (UBYTE)0}) {
    SCOPED_TRACE((INDEX)ubStored);
    m_pcm->cm_aubEdgeVtxBits.PopAll();
    if (ubStored != 0xFF) m_pcm->cm_aubEdgeVtxBits.Push(ubStored);
    m_pmi->SetStretch(Vector3f(-1, 1, 1));
    const SGatherLog gl = Gather(Box3f(-5, -5, -5, 5, 5, 5));
    ASSERT_EQ(gl.gl_ag.size(), 1u);
    const SGathered &g = gl.gl_ag[0];
    // Corners 0 and 1 exchanged, each mirrored in x.
    EXPECT_EQ(g.g_av[0], Vector3f(0, 3, 1));
    EXPECT_EQ(g.g_av[1], Vector3f(0, 2, 0));
    EXPECT_EQ(g.g_av[2], Vector3f(-1, 2.5f, 0));
    EXPECT_EQ(g.g_ai[0], 1);
    EXPECT_EQ(g.g_ai[1], 0);
    const UBYTE ubExpected = ubStored == 0xFF ? (UBYTE)0x3F
                           : ubStored == 0    ? (UBYTE)0
                                              : (UBYTE)(CMEV_VERTEX1 | CMEV_EDGE20 | CMEV_VERTEX2);
    EXPECT_EQ(g.g_ubFlags, ubExpected);
    // The handed-out winding faces where the mirrored face does.
    const Vector3f nStored = Cross(Vector3f(0, 3, 1) - Vector3f(0, 2, 0), Vector3f(1, 2.5f, 0) - Vector3f(0, 2, 0));
    const Vector3f nHanded = Cross(g.g_av[1] - g.g_av[0], g.g_av[2] - g.g_av[0]);
    EXPECT_EQ(nHanded, Vector3f(-nStored.x, nStored.y, nStored.z));
  }
}

TEST_F(CollisionMeshGatherTest, SurfacesFlagsAndOutOfRangeSurfaceNumbers) {
  Use(phytNewFloorMesh(1, 1.0f));
  Ptr<CMaterialAttributes> pmaStone = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  m_pcm->cm_acmsSurfaces.New(2);
  m_pcm->cm_acmsSurfaces[1].cms_bDoubleSided = TRUE;
  m_pcm->cm_acmsSurfaces[1].cms_pmaAttributes = pmaStone;
  m_pcm->cm_aubSurfaceIndices[0] = 0;
  m_pcm->cm_aubSurfaceIndices[1] = 7;
  // A flag array shorter than the triangles: 0xFF for the rest.
  m_pcm->cm_aubEdgeVtxBits.PopAll();
  m_pcm->cm_aubEdgeVtxBits.Push(0x09);
  CLogLines ll(LL_WARNING);
  const SGatherLog gl = Gather(Box3f(-2, -1, -2, 2, 1, 2));
  ASSERT_EQ(gl.gl_ag.size(), 2u);
  for (const SGathered &g : gl.gl_ag) {
    const BOOL bFirst = g.g_ai[0] == 0;
    EXPECT_EQ(g.g_bDoubleSided, !bFirst);
    EXPECT_EQ(g.g_pma, bFirst ? nullptr : pmaStone.Get());
    EXPECT_EQ(g.g_ubFlags, bFirst ? 0x09 : 0xFF);
  }
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Invalid collision mesh in model \"\"; please recreate!\n"});
}

TEST_F(CollisionMeshGatherTest, ACallbackReturningOneEndsTheGathering) {
  Use(phytNewFloorMesh(4, 2.0f));
  // One surface number serves every triangle; the bit set still covers
  // them all (the index count / 3).
  m_pcm->cm_aubSurfaceIndices.New(1);
  m_pcm->cm_aubSurfaceIndices[0] = 0;
  EXPECT_EQ(Gather(Box3f(-3, -1, -3, 3, 1, 3)).gl_ag.size(), 32u);
  EXPECT_EQ(m_ba.Count(), 32);
  EXPECT_EQ(Gather(Box3f(-3, -1, -3, 3, 1, 3), Matrix34f::Identity(), 0).gl_ag.size(), 1u);
  // The bits of the triangles not handed out were cleared too.
  EXPECT_EQ(m_ba.CountSet(), 0);
  EXPECT_EQ(Gather(Box3f(-3, -1, -3, 3, 1, 3)).gl_ag.size(), 32u);
}

TEST_F(CollisionMeshGatherTest, TheNodeWalkReachesOnlyNodesNearTheBox) {
  Use(phytNewFloorMesh(8, 4.0f));
  ASSERT_GT(m_pcm->cm_aNodes.Count(), 7);
  CStaticStackArray<INDEX> ai;
  CBitArray ba;
  ba.SetCount(m_pcm->GetTriangleCount());
  mdlGetCollisionTriangles(*m_pcm, FALSE, Box3f(-3.9f, -1, -3.9f, -3.1f, 1, -3.1f), ai, ba);
  // The far corner's cell comes with what is listed on its way down, far
  // from all of the floor.
  EXPECT_LT(ai.Count(), m_pcm->GetTriangleCount() / 2);
  BOOL bHasCorner = FALSE;
  for (INDEX i = 0; i < ai.Count(); i++) bHasCorner |= ai[i] == 0;
  EXPECT_TRUE(bHasCorner);
  // Each at most once.
  EXPECT_EQ(ba.CountSet(), ai.Count());
}

TEST(CollisionMeshTree, SplitsAreMeasuredInTheMeshBoxAndReachedWithinTheSlack) {
  // Three triangles (where they lie does not matter to the walk) under a
  // hand-made tree over the mesh box 0..10: the root splits Y at the
  // middle (0x6000), the lower leaf lists triangles 0 and 2, the upper 1
  // and 2; node 3 names children but ends the descent (0xC000).
  CCollisionMesh *pcm = phytNewCollisionMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                             {{{0, 1, 2}, 0}, {{0, 2, 1}, 0}, {{1, 0, 2}, 0}}, 100);
  ASSERT_NE(pcm, nullptr);
  pcm->cm_boxMesh = Box3f(0, 0, 0, 10, 10, 10);
  pcm->cm_aNodes.New(4);
  pcm->cm_aNodes[0] = {0x6000, 1, 0, 0};
  pcm->cm_aNodes[1] = {0xFFFF, 0, 2, 0};
  pcm->cm_aNodes[2] = {0xFFFF, 0, 2, 2};
  pcm->cm_aNodes[3] = {0xC000, 1, 0, 0};
  pcm->cm_aiTriangles.New(4);
  const INDEX aiListed[4] = {0, 2, 1, 2};
  for (INDEX i = 0; i < 4; i++) pcm->cm_aiTriangles[i] = aiListed[i];

  const struct {
    FLOAT fY0, fY1;
    std::vector<INDEX> aiExpected;
  } atc[] = {
    {1, 2, {0, 2}},
    {7, 8, {1, 2}},
    // Within 0.01 of the split on either side: both children, the shared
    // triangle once.
    {5.005f, 6, {0, 2, 1}},
    {4, 4.995f, {0, 2, 1}},
    {5.02f, 6, {1, 2}},
    {4, 4.98f, {0, 2}},
  };
  CBitArray ba;
  ba.SetCount(pcm->GetTriangleCount());
  for (const auto &tc : atc) {
    SCOPED_TRACE(tc.fY0);
    CStaticStackArray<INDEX> ai;
    mdlCollectNodeTriangles(*pcm, 0, Box3f(0, tc.fY0, 0, 10, tc.fY1, 10), ai, ba);
    ASSERT_EQ(ai.Count(), (INDEX)tc.aiExpected.size());
    for (INDEX i = 0; i < ai.Count(); i++) {
      EXPECT_EQ(ai[i], tc.aiExpected[i]);
      ba.Set(ai[i], FALSE);
    }
  }
  // A value from 0xC000 on ends the walk at the node: nothing below it.
  CStaticStackArray<INDEX> ai;
  mdlCollectNodeTriangles(*pcm, 3, Box3f(0, 0, 0, 10, 10, 10), ai, ba);
  EXPECT_EQ(ai.Count(), 0);
  memDeleteTypedObject(pcm, mdTypeOf<CCollisionMesh>());
}
