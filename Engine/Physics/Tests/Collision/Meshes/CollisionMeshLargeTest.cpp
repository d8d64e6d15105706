// Collision meshes of many triangles: a tree the 16-bit node fields cannot
// address is refused rather than wrapped, the check rejects trees that
// wrapped, and a level of 100,000 triangles held by several meshes (and a
// soup of triangles with 32-bit corner indices) gives the gatherer and the
// ray test the same answers as testing every triangle.

#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Rays/SweptSphere.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

// Named, not anonymous: test files share one translation unit.
namespace large_mesh_test {

// A rolling terrain of 250 x 200 cells of 1 m: 100,000 triangles.
void MakeTerrain(std::vector<Vector3f> &av, std::vector<SMeshTestTriangle> &att) {
  phytMakeFloor(250, 200, 125.0f, 100.0f, 0.0f, av, att);
  for (Vector3f &v : av) v.y = 2.0f * std::sin(v.x * 0.3f) * std::cos(v.z * 0.2f);
}

// 25,000 small triangles at random in a 100 m cube, each with its own
// three corners: 75,000 vertices, more than 16-bit indices reach.
void MakeSoup(std::vector<Vector3f> &av, std::vector<SMeshTestTriangle> &att) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<FLOAT> fdPos(-50.0f, 50.0f), fdEdge(-1.5f, 1.5f);
  av.clear();
  att.clear();
  for (INDEX t = 0; t < 25000; t++) {
    const Vector3f v(fdPos(rng), fdPos(rng), fdPos(rng));
    const INDEX i = (INDEX)av.size();
    av.push_back(v);
    av.push_back(v + Vector3f(fdEdge(rng), fdEdge(rng), fdEdge(rng)));
    av.push_back(v + Vector3f(fdEdge(rng), fdEdge(rng), fdEdge(rng)));
    att.push_back({{i, i + 1, i + 2}, 0});
  }
}

typedef std::array<FLOAT, 9> Corners;

struct SLevel {
  std::vector<Vector3f> l_av;
  std::vector<SMeshTestTriangle> l_att;
  std::vector<Ptr<CModelConfiguration>> l_apmc;
  std::vector<CModelInstance *> l_apmi;

  ~SLevel() {
    for (CModelInstance *pmi : l_apmi) mdlDeleteModelInstance(pmi);
  }
  void Hold(const std::vector<CCollisionMesh *> &apcm) {
    for (CCollisionMesh *pcm : apcm) {
      l_apmc.push_back(phytNewMeshConfiguration(pcm));
      l_apmi.push_back(mdlCreateModelInstance());
      l_apmi.back()->SetConfiguration(l_apmc.back());
    }
  }
  void SetStretch(const Vector3f &v) {
    for (CModelInstance *pmi : l_apmi) pmi->SetStretch(v);
  }
};

INDEX Note(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, INDEX, INDEX, INDEX, BOOL,
           CMaterialAttributes *, UBYTE, void *pv) {
  static_cast<std::vector<Corners> *>(pv)->push_back({v0.x, v0.y, v0.z, v1.x, v1.y, v1.z, v2.x, v2.y, v2.z});
  return 0;
}

// The mesh-to-world matrix as the gatherer makes it.
Matrix34f MeshMatrix(const Matrix34f &mHull, const Vector3f &vStretch) {
  const Matrix33f mR = mHull.Rotation();
  return Matrix34f(Matrix33f::FromColumns(mR.Column(0) * vStretch.x, mR.Column(1) * vStretch.y,
                                          mR.Column(2) * vStretch.z),
                   mHull.Translation());
}

struct SExpected {
  std::vector<Corners> e_acMust, e_acMay;
};

// The gatherer walks the tree with the world box taken into mesh space (the
// box around it) and hands out the triangles whose world corners' box meets
// the world box (minimum below its maximum, maximum not below its minimum),
// wound as handed out. Those whose mesh-space box meets the query box must
// come; the others may (a node's list comes whole when the walk passes).
SExpected BruteForceBox(const SLevel &l, const Matrix34f &mHull, const Vector3f &vStretch, const Box3f &box) {
  const Matrix34f m = MeshMatrix(mHull, vStretch);
  const Box3f boxQuery = mthTransformBox(mthInvertAffineMatrix(m), box);
  const BOOL bMirrored = ((vStretch.x < 0) != (vStretch.y < 0)) != (vStretch.z < 0);
  SExpected e;
  for (const SMeshTestTriangle &tt : l.l_att) {
    const Vector3f &p0 = l.l_av[(size_t)tt.mtt_ai[0]], &p1 = l.l_av[(size_t)tt.mtt_ai[1]],
                   &p2 = l.l_av[(size_t)tt.mtt_ai[2]];
    Vector3f v0 = m.TransformPoint(p0), v1 = m.TransformPoint(p1);
    const Vector3f v2 = m.TransformPoint(p2);
    Box3f boxT = Box3f::Empty();
    boxT.Include(v0);
    boxT.Include(v1);
    boxT.Include(v2);
    if (!(boxT.x0 < box.x1 && boxT.y0 < box.y1 && boxT.z0 < box.z1 && boxT.x1 >= box.x0 && boxT.y1 >= box.y0 &&
          boxT.z1 >= box.z0)) {
      continue;
    }
    Box3f boxM = Box3f::Empty();
    boxM.Include(p0);
    boxM.Include(p1);
    boxM.Include(p2);
    const BOOL bMeets = boxM.x0 <= boxQuery.x1 && boxM.y0 <= boxQuery.y1 && boxM.z0 <= boxQuery.z1 &&
                        boxM.x1 >= boxQuery.x0 && boxM.y1 >= boxQuery.y0 && boxM.z1 >= boxQuery.z0;
    if (bMirrored) std::swap(v0, v1);
    const Corners c{v0.x, v0.y, v0.z, v1.x, v1.y, v1.z, v2.x, v2.y, v2.z};
    e.e_acMay.push_back(c);
    if (bMeets) e.e_acMust.push_back(c);
  }
  std::sort(e.e_acMust.begin(), e.e_acMust.end());
  std::sort(e.e_acMay.begin(), e.e_acMay.end());
  return e;
}

class CollisionMeshLargeTest : public ::testing::Test {
protected:
  void SetUp() override { phytDeclareTypes(); }

  // Gives the two-triangle mesh of the configuration a root split of the
  // given offset with the second triangle below it and the first above, and
  // a model instance of it; null when the tree fails its check.
  static CModelInstance *SplitInTwo(const Ptr<CModelConfiguration> &pmc, UWORD uwSplitOffset) {
    CCollisionMesh &cm = *pmc->GetMesh(0)->msh_pcmCollision;
    cm.cm_aNodes.New(3);
    cm.cm_aNodes[0].mnd_uwSplitOffset = uwSplitOffset;
    cm.cm_aNodes[0].mnd_uwFrontNodeIndex = 1;
    cm.cm_aNodes[1].mnd_ctTriCount = 1;
    cm.cm_aNodes[1].mnd_iFirstTri = 0;
    cm.cm_aNodes[2].mnd_ctTriCount = 1;
    cm.cm_aNodes[2].mnd_iFirstTri = 1;
    cm.cm_aiTriangles.New(2);
    cm.cm_aiTriangles[0] = 1;
    cm.cm_aiTriangles[1] = 0;
    CString strFault;
    if (!cm.CheckStructure(strFault)) {
      ADD_FAILURE() << (const char *)strFault;
      return nullptr;
    }
    CModelInstance *pmi = mdlCreateModelInstance();
    pmi->SetConfiguration(pmc);
    return pmi;
  }

  static void ExpectSoundTiles(const std::vector<CCollisionMesh *> &apcm, INDEX ctTriangles) {
    INDEX ctHeld = 0;
    CLogLines ll(LL_WARNING);
    for (CCollisionMesh *pcm : apcm) {
      CString strFault;
      EXPECT_TRUE(pcm->CheckStructure(strFault)) << (const char *)strFault;
      EXPECT_TRUE(pcm->Validate(nullptr));
      EXPECT_LE(pcm->cm_aNodes.Count(), 0x10001);
      ctHeld += pcm->GetTriangleCount();
    }
    EXPECT_TRUE(ll.Lines().empty());
    EXPECT_EQ(ctHeld, ctTriangles);
  }

  static void ExpectGatherAgrees(const SLevel &l, std::mt19937 &rng, const Box3f &boxLevel) {
    const Matrix34f mTurned(mthAxisAngleToMatrix(0.0f, 1.0f, 0.0f, 0.7f), Vector3f(3, -1, 8));
    const struct {
      const char *strName;
      Matrix34f mHull;
      Vector3f vStretch;
    } aPlacements[] = {
      {"in place", Matrix34f::Identity(), Vector3f(1, 1, 1)},
      {"turned, moved, mirrored and stretched", mTurned, Vector3f(-1, 1, 2)},
    };
    CStaticStackArray<INDEX> ai;
    CBitArray ba;
    const Vector3f vMin = boxLevel.Min(), vSize = boxLevel.Size();
    std::uniform_real_distribution<FLOAT> fdUnit(0.0f, 1.0f), fdHalf(0.01f, 12.0f);
    for (const auto &p : aPlacements) {
      SCOPED_TRACE(p.strName);
      const_cast<SLevel &>(l).SetStretch(p.vStretch);
      const Matrix34f m = MeshMatrix(p.mHull, p.vStretch);
      std::vector<Box3f> abox;
      // Boxes at random, some flat, some far out; one around everything.
      for (INDEX i = 0; i < 40; i++) {
        const Vector3f vLocal(vMin.x + vSize.x * (fdUnit(rng) * 1.2f - 0.1f), vMin.y + vSize.y * fdUnit(rng),
                              vMin.z + vSize.z * (fdUnit(rng) * 1.2f - 0.1f));
        const Vector3f vCentre = m.TransformPoint(vLocal);
        const Vector3f vHalf(fdHalf(rng), i % 4 == 0 ? 0.0f : fdHalf(rng), fdHalf(rng));
        abox.push_back(Box3f(vCentre - vHalf, vCentre + vHalf));
      }
      // Boxes whose faces lie on corners of the mesh.
      for (INDEX i = 0; i < 10; i++) {
        const SMeshTestTriangle &tt = l.l_att[(size_t)(rng() % l.l_att.size())];
        const Vector3f v = m.TransformPoint(l.l_av[(size_t)tt.mtt_ai[0]]);
        abox.push_back(i % 2 == 0 ? Box3f(v - Vector3f(2, 2, 2), v) : Box3f(v, v + Vector3f(2, 2, 2)));
      }
      abox.push_back(Box3f(Vector3f(-1000, -1000, -1000), Vector3f(1000, 1000, 1000)));
      for (size_t b = 0; b < abox.size(); b++) {
        SCOPED_TRACE(b);
        std::vector<Corners> acGathered;
        for (CModelInstance *pmi : l.l_apmi) {
          mdlGatherCollisionTriangles(ai, ba, pmi, p.mHull, abox[b], &Note, &acGathered);
          EXPECT_EQ(ba.CountSet(), 0);
        }
        const SExpected e = BruteForceBox(l, p.mHull, p.vStretch, abox[b]);
        std::sort(acGathered.begin(), acGathered.end());
        EXPECT_TRUE(std::adjacent_find(acGathered.begin(), acGathered.end()) == acGathered.end());
        EXPECT_TRUE(std::includes(acGathered.begin(), acGathered.end(), e.e_acMust.begin(), e.e_acMust.end()))
          << acGathered.size() << " gathered, " << e.e_acMust.size() << " expected";
        EXPECT_TRUE(std::includes(e.e_acMay.begin(), e.e_acMay.end(), acGathered.begin(), acGathered.end()));
      }
    }
    const_cast<SLevel &>(l).SetStretch(Vector3f(1, 1, 1));
  }

  // Thin and thick rays from above the level at random: the nearest hit of
  // all meshes against the nearest of all triangles.
  static void ExpectRaysAgree(const SLevel &l, std::mt19937 &rng, const Box3f &boxLevel, FLOAT fHeight) {
    const Vector3f vMin = boxLevel.Min(), vSize = boxLevel.Size();
    std::uniform_real_distribution<FLOAT> fdUnit(0.0f, 1.0f), fdDir(-1.0f, 1.0f);
    const_cast<SLevel &>(l).SetStretch(Vector3f(1, 1, 1));
    CCollisionRayCaster crc;
    INDEX ctHits = 0;
    for (const FLOAT fRadius : {0.0f, 0.3f}) {
      for (INDEX i = 0; i < 300; i++) {
        const Vector3f vOrigin(vMin.x + vSize.x * fdUnit(rng), fHeight, vMin.z + vSize.z * fdUnit(rng));
        // Mostly downwards, some flat, some up and away.
        const Vector3f vDirection =
          Normalize(Vector3f(fdDir(rng), i % 10 == 0 ? 0.0f : fdDir(rng) - 0.5f, fdDir(rng)));
        SCOPED_TRACE(testing::Message() << "radius " << fRadius << " ray " << i);
        const FLOAT fMax = 200.0f;
        crc.Reset();
        crc.SetRay(vOrigin, vDirection);
        crc.SetMaxDistance(fMax);
        crc.SetRadius(fRadius);
        crc.crc_fTestRadius = fRadius;
        BOOL bHit = FALSE;
        for (CModelInstance *pmi : l.l_apmi) bHit |= mdlTestRayCollisionMesh(crc, pmi, Matrix34f::Identity());
        FLOAT fBest = fMax;
        const Ray3f ray(vOrigin, vDirection);
        for (const SMeshTestTriangle &tt : l.l_att) {
          const Vector3f &v0 = l.l_av[(size_t)tt.mtt_ai[0]], &v1 = l.l_av[(size_t)tt.mtt_ai[1]],
                         &v2 = l.l_av[(size_t)tt.mtt_ai[2]];
          FLOAT f;
          if (fRadius == 0.0f) {
            f = mthIntersectRayTriangleFront(ray, v0, v1, v2);
            if (!(f > 0.0f)) continue;
          } else {
            // Touches behind the start are not hits.
            f = mthSweepSphereTriangle(ray, v0, v1, v2, Normalize(Cross(v1 - v0, v2 - v0)), fRadius);
            if (!(f > 0.0f)) continue;
          }
          fBest = std::min(fBest, f);
        }
        EXPECT_EQ(bHit, fBest < fMax);
        if (bHit) {
          ctHits++;
          // The same triangle: the sphere sweep's roots at grazing angles
          // carry rounding of about 1e-5 of the distance.
          EXPECT_NEAR(crc.rca_fHitDistance, fBest, 1e-3f + fBest * 1e-4f);
        }
      }
    }
    // Many rays meet the level.
    EXPECT_GT(ctHits, 100);
  }

  // Möller-Trumbore on the front face, as the mesh's thin ray test does.
  static FLOAT mthIntersectRayTriangleFront(const Ray3f &ray, const Vector3f &c0, const Vector3f &c1,
                                            const Vector3f &c2) {
    const Vector3f e1 = c1 - c0, e2 = c2 - c0;
    if (Dot(Cross(e1, e2), ray.dir) > 0.0f) return 3e38f;
    const Vector3f vP = Cross(ray.dir, e2);
    const FLOAT fDet = Dot(e1, vP);
    if (std::fabs(fDet) < 1e-10f) return 3e38f;
    const Vector3f vS = ray.pos - c0;
    const FLOAT fU = Dot(vS, vP) / fDet;
    if (fU < 0.0f || fU > 1.0f) return 3e38f;
    const Vector3f vQ = Cross(vS, e1);
    const FLOAT fV = Dot(ray.dir, vQ) / fDet;
    if (fV < 0.0f || fU + fV > 1.0f) return 3e38f;
    return Dot(e2, vQ) / fDet;
  }
};

}  // namespace large_mesh_test

using namespace large_mesh_test;

TEST_F(CollisionMeshLargeTest, ATreeThe16BitNodeFieldsCannotAddressIsRefused) {
  std::vector<Vector3f> av;
  std::vector<SMeshTestTriangle> att;
  MakeTerrain(av, att);
  ASSERT_EQ(att.size(), 100000u);
  CExceptionContext ec;
  EXPECT_EQ(phytBuildCollisionMesh_t(ec, av, att), nullptr);
  EXPECT_NE(strstr(ec.GetText(), "16-bit node fields"), nullptr) << ec.GetText();
  // An eighth of it fits: every node's fields hold their true values.
  std::vector<SMeshTestTriangle> attPart(att.begin(), att.begin() + 12500);
  CExceptionContext ecHalf;
  CCollisionMesh *pcm = phytBuildCollisionMesh_t(ecHalf, av, attPart);
  ASSERT_NE(pcm, nullptr) << ecHalf.GetText();
  Ptr<CModelConfiguration> pmc = phytNewMeshConfiguration(pcm);
  CString strFault;
  EXPECT_TRUE(pcm->CheckStructure(strFault)) << (const char *)strFault;
  EXPECT_GT(pcm->cm_aNodes.Count(), 5000);
  EXPECT_GE(pcm->cm_aiTriangles.Count(), 12500);
}

TEST_F(CollisionMeshLargeTest, TheCheckRejectsTreesWhoseNodeFieldsWrapped) {
  std::vector<Vector3f> av;
  std::vector<SMeshTestTriangle> att;
  phytMakeFloor(64, 64, 32.0f, 32.0f, 0.0f, av, att);
  Ptr<CModelConfiguration> pmc = phytNewMeshConfiguration(phytNewCollisionMesh(av, att));
  CCollisionMesh &cm = *pmc->GetMesh(0)->msh_pcmCollision;
  const INDEX ctNodes = cm.cm_aNodes.Count();
  // The last inner node: its children are the last two nodes.
  INDEX iInner = ctNodes - 1;
  while (cm.cm_aNodes[iInner].IsLeaf()) iInner--;
  INDEX iListing = 0;
  while (cm.cm_aNodes[iListing].mnd_ctTriCount == 0) iListing++;
  const struct {
    const char *strWrap;
    INDEX iNode;
    INDEX iField;  // 0 front node index, 1 first listed triangle, 2 count
    INDEX iValue;
    const char *strFault;
  } aCases[] = {
    // A child number past 65,535 wraps onto a node already reached.
    {"children wrapped to the root", iInner, 0, 0, "is reached twice"},
    {"children wrapped onto the inner node itself", iInner, 0, iInner, "is reached twice"},
    {"children past the array", iInner, 0, ctNodes - 1, "lie outside"},
    // A list start or count that wrapped past the list's end.
    {"list start past the list", iListing, 1, cm.cm_aiTriangles.Count(), "outside the triangle list"},
    {"count past the list", iListing, 2, 0xFFFF, "outside the triangle list"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWrap);
    CCollisionMeshNode &nd = cm.cm_aNodes[c.iNode];
    const CCollisionMeshNode ndKept = nd;
    UWORD &uw = c.iField == 0 ? nd.mnd_uwFrontNodeIndex : c.iField == 1 ? nd.mnd_iFirstTri : nd.mnd_ctTriCount;
    uw = (UWORD)c.iValue;
    CString strFault;
    EXPECT_FALSE(cm.CheckStructure(strFault));
    EXPECT_NE(strstr((const char *)strFault, c.strFault), nullptr) << (const char *)strFault;
    EXPECT_FALSE(cm.IsQueryable());
    nd = ndKept;
    EXPECT_TRUE(cm.CheckStructure(strFault)) << (const char *)strFault;
  }
}

TEST_F(CollisionMeshLargeTest, A100000TriangleLevelGathersAndHitsWhatEveryTriangleTestFinds) {
  SLevel l;
  MakeTerrain(l.l_av, l.l_att);
  const std::vector<CCollisionMesh *> apcm = phytNewCollisionMeshTiles(l.l_av, l.l_att);
  ExpectSoundTiles(apcm, 100000);
  EXPECT_GE(apcm.size(), 2u);
  l.Hold(apcm);
  std::mt19937 rng(54);
  const Box3f boxLevel(Vector3f(-125, -2, -100), Vector3f(125, 2, 100));
  ExpectGatherAgrees(l, rng, boxLevel);
  ExpectRaysAgree(l, rng, boxLevel, 10.0f);
}

TEST_F(CollisionMeshLargeTest, ASoupWith32BitCornerIndicesGathersAndHitsWhatEveryTriangleTestFinds) {
  SLevel l;
  MakeSoup(l.l_av, l.l_att);
  const std::vector<CCollisionMesh *> apcm = phytNewCollisionMeshTiles(l.l_av, l.l_att);
  ExpectSoundTiles(apcm, 25000);
  ASSERT_EQ(apcm.size(), 1u);
  EXPECT_EQ(apcm[0]->cm_auwIndices.Count(), 0);
  EXPECT_EQ(apcm[0]->cm_aulIndices.Count(), 75000);
  l.Hold(apcm);
  std::mt19937 rng(55);
  const Box3f boxLevel(Vector3f(-50, -50, -50), Vector3f(50, 50, 50));
  ExpectGatherAgrees(l, rng, boxLevel);
  ExpectRaysAgree(l, rng, boxLevel, 60.0f);
}

TEST_F(CollisionMeshLargeTest, AThickRayCrossingASplitFindsTheFarSidesNearerTouch) {
  // A wall at x = 2 beyond the split at x = 1.95, and a small triangle at
  // x = 1.9 before it, above the path: a sphere of radius 0.5 along +x
  // touches the wall at centre x 1.5 and the small one only at about 1.68.
  Ptr<CModelConfiguration> pmc = phytNewMeshConfiguration(phytNewCollisionMesh(
    {{2, -3, -3}, {2, -3, 3}, {2, 3, 0}, {1.9f, 0.45f, -0.5f}, {1.9f, 0.45f, 0.5f}, {1.9f, 1.2f, 0}},
    {{{0, 1, 2}, 0}, {{3, 4, 5}, 0}}, 10));
  // The root splits x in the middle of the box; each side one triangle.
  CModelInstance *pmi = SplitInTwo(pmc, 8192);
  ASSERT_NE(pmi, nullptr);
  CCollisionRayCaster crc;
  crc.SetRay(Vector3f(-5, 0, 0), Vector3f(1, 0, 0));
  crc.SetMaxDistance(100.0f);
  crc.SetRadius(0.5f);
  crc.crc_fTestRadius = 0.5f;
  EXPECT_TRUE(mdlTestRayCollisionMesh(crc, pmi, Matrix34f::Identity()));
  EXPECT_NEAR(crc.rca_fHitDistance, 6.5f, 1e-4f);
  EXPECT_EQ(crc.crc_iHitTriangle, 0);
  mdlDeleteModelInstance(pmi);
}

TEST_F(CollisionMeshLargeTest, AThickRayAlongASplitReachesAcrossIt) {
  // The split at y 0.2 runs along the ray at y 0; a wall above it (y from
  // 0.3) is in the sphere's way, a triangle far below keeps the lower side.
  Ptr<CModelConfiguration> pmc = phytNewMeshConfiguration(phytNewCollisionMesh(
    {{2, 0.3f, -3}, {2, 0.3f, 3}, {2, 3, 0}, {10, -2, -1}, {10, -2, 1}, {10, -1, 0}},
    {{{0, 1, 2}, 0}, {{3, 4, 5}, 0}}, 10));
  CModelInstance *pmi = SplitInTwo(pmc, (UWORD)((1 << 14) | 7209));
  ASSERT_NE(pmi, nullptr);
  CCollisionRayCaster crc;
  for (const FLOAT fRadius : {0.0f, 0.5f}) {
    SCOPED_TRACE(fRadius);
    crc.Reset();
    crc.SetRay(Vector3f(-5, 0, 0), Vector3f(1, 0, 0));
    crc.SetMaxDistance(100.0f);
    crc.SetRadius(fRadius);
    crc.crc_fTestRadius = fRadius;
    // A thin ray passes below the wall; the sphere touches its lower edge
    // at centre x 1.6.
    EXPECT_EQ(mdlTestRayCollisionMesh(crc, pmi, Matrix34f::Identity()), fRadius > 0.0f);
    if (fRadius > 0.0f) {
      EXPECT_NEAR(crc.rca_fHitDistance, 6.6f, 1e-4f);
    }
  }
  mdlDeleteModelInstance(pmi);
}
