// Rays against precached models: nearest and first triangle, the minimum
// distance, triangles whose indices leave the surface, the cube of models
// without render meshes, stretched children, skinned poses and the hit
// record with its clean-up; rays through the surfaces' trees against
// deforming and testing every triangle for each ray.
#include "Engine/Model/Precache/PrecachedRayTest.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Precache/SurfaceDeform.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Meshes/TriangleRayTree.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Engine/Model/Tests/Resources/ModelConfigTestSupport.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Rays/RayCleanup.h"
#include "Engine/Base/Time/Time.h"
#include <cstring>
#include <random>
#include <vector>

namespace {

// A mesh of one surface over the positions and 16-bit indices given.
Ptr<CMesh> prtMesh(const std::vector<Vector3f> &av, const std::vector<UWORD> &auw) {
  Ptr<CMesh> pmesh = mdlNewMesh();
  pmesh->NewLODs(1);
  pmesh->NewSurfaces(0, 1, 3.0e38f, Box3f(-10, -10, -10, 10, 10, 10));
  const INDEX iIndices = pmesh->AddIndexBuffer(GFX_UWORD, auw.data(), (INDEX)(auw.size() * 2));
  const INDEX iVertices = pmesh->AddVertexBuffer(av.data(), (INDEX)(av.size() * 12));
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  rms.rms_idName = IDENT("Plate");
  rms.rms_ctTriangles = (INDEX)auw.size() / 3;
  rms.rms_ctVertices = (INDEX)av.size();
  rms.rms_rmepIndices.Set(RMET_UWORD, iIndices, 0);
  rms.rms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
  pmesh->GetRenderMesh()->rm_fMaxDistance = 3.0e38f;
  pmesh->Finish();
  return pmesh;
}

// Vertices 0..2: a triangle off to the side; 3..5 and 6..8: two triangles
// in the plane z = 0 facing +z, both under the origin.
const std::vector<Vector3f> _avPlates = {
  {5, 5, 0},  {6, 5, 0},  {5, 6, 0},  {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {-2, -1, 0}, {2, -1, 0}, {0, 2, 0},
};

class PrecachedRays : public CModelConfigTest {
protected:
  std::vector<CModelInstance *> pr_apmi;

  void TearDown() override {
    mdlClearPrecacheTables();
    for (CModelInstance *pmi : pr_apmi) mdlDeleteModelInstance(pmi);
    phyRunRayCleanups();
    CModelConfigTest::TearDown();
  }
  CModelInstance *Instance(CModelConfiguration *pmc) {
    CModelInstance *pmi = mdlCreateModelInstance();
    pmi->SetConfiguration(pmc);
    pr_apmi.push_back(pmi);
    return pmi;
  }
  Ptr<CModelConfiguration> Config(const Ptr<CMesh> &pmesh) {
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    if (pmesh.Get() != nullptr) pmc->AddMesh(pmesh);
    return pmc;
  }
  // Precaches at the identity and tests the ray between the distances.
  BOOL Test(CModelInstance *pmi, const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fMin = 0.0f) {
    CPrecacheSettingsScope pss{SPrecacheSettings()};
    mdlClearPrecacheTables();
    mdlPrecacheModelData(pmi, Matrix34f::Identity(), SModelRenderParams());
    mdlBuildBonePalette();
    mdlResetPrecachedRayQuery();
    mdl_prqRayQuery.prq_fMinDistance = fMin;
    phy_rmrhRenderMeshHit = SRenderMeshRayHit();
    const BOOL bHit = mdlRayTestPrecachedModel(vOrigin, vDirection);
    mdlClearPrecacheTables();
    return bHit;
  }
};

TEST_F(PrecachedRays, OfATieTheFirstTriangleIsReportedAndTheMinimumDistanceDoesNotCount) {
  // Triangle 1 leaves the surface; 2 and 3 lie in one plane under the ray.
  Ptr<CMesh> pmesh = prtMesh(_avPlates, {0, 1, 2, 3, 4, 99, 3, 4, 5, 6, 7, 8});
  Ptr<CModelConfiguration> pmc = Config(pmesh);
  CModelInstance *pmi = Instance(pmc);
  ASSERT_TRUE(Test(pmi, Vector3f(0, 0, 2), Vector3f(0, 0, -1)));
  EXPECT_EQ(mdl_prqRayQuery.prq_fHitDistance, 2.0f);
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_iTriangle, 2);
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_prmMesh, pmesh->GetRenderMesh());
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_prmsSurface, &pmesh->GetRenderSurface(0, 0));
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_prmlLOD, &pmesh->GetRenderMesh()->rm_aMeshLODs[0]);
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_pmiInstance, pmi);
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_pmccChild, nullptr);

  // Exactly at the minimum: no hit; just before it: a hit.
  EXPECT_FALSE(Test(pmi, Vector3f(0, 0, 2), Vector3f(0, 0, -1), 2.0f));
  EXPECT_EQ(mdl_prqRayQuery.prq_fHitDistance, 3e38f);
  EXPECT_TRUE(Test(pmi, Vector3f(0, 0, 2), Vector3f(0, 0, -1), 1.999f));
  // From behind the faces face away.
  EXPECT_FALSE(Test(pmi, Vector3f(0, 0, -2), Vector3f(0, 0, 1)));
  // Only the wider triangle lies under x = 1.5.
  ASSERT_TRUE(Test(pmi, Vector3f(1.5f, -0.5f, 4), Vector3f(0, 0, -2)));
  EXPECT_EQ(mdl_prqRayQuery.prq_fHitDistance, 2.0f);
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_iTriangle, 3);
}

TEST_F(PrecachedRays, AModelWithoutRenderMeshesIsHitThroughItsUnitCube) {
  Ptr<CModelConfiguration> pmc = Config(mdlNewMesh());
  CModelInstance *pmi = Instance(pmc);
  ASSERT_TRUE(Test(pmi, Vector3f(0.5f, 0.5f, 5), Vector3f(0, 0, -1)));
  EXPECT_FLOAT_EQ(mdl_prqRayQuery.prq_fHitDistance, 4.0f);
  EXPECT_FALSE(Test(pmi, Vector3f(1.5f, 0.5f, 5), Vector3f(0, 0, -1)));
  // The entry must lie beyond the minimum.
  EXPECT_FALSE(Test(pmi, Vector3f(0.5f, 0.5f, 5), Vector3f(0, 0, -1), 4.0f));
  // A model with no mesh at all has no cube.
  Ptr<CModelConfiguration> pmcEmpty = Config(Ptr<CMesh>());
  EXPECT_FALSE(Test(Instance(pmcEmpty), Vector3f(0.5f, 0.5f, 5), Vector3f(0, 0, -1)));
}

TEST_F(PrecachedRays, AStretchedChildIsHitWhereItsScaledGeometryLiesAtTheCallersDistance) {
  Ptr<CMesh> pmeshPlate = prtMesh(_avPlates, {3, 4, 5});
  Ptr<CModelConfiguration> pmcChild = Config(pmeshPlate);
  Ptr<CModelConfiguration> pmcParent = Config(Ptr<CMesh>());
  CModelConfigChild *pmcc = tbmAddChild(pmcParent, "Plate", pmcChild);
  // Hung 3 units forward and turned about y by 90 degrees: its +z faces +x.
  pmcc->SetTargetOffset(QuatVect(Quaternion{0, std::sin(0.7853982f), 0, std::cos(0.7853982f)}, Vector3f(3, 0, 0)));
  pmcc->GetModelInstance()->SetStretch(Vector3f(2, 1, 1));
  CModelInstance *pmi = Instance(pmcParent);

  // The child's x runs along -z of the parent; stretched by 2, its corner
  // at x = 1.8 lies at z = -1.8. A ray of length 2 per unit from x = 7.
  ASSERT_TRUE(Test(pmi, Vector3f(7, -0.9f, -1.7f), Vector3f(-2, 0, 0)));
  EXPECT_NEAR(mdl_prqRayQuery.prq_fHitDistance, 2.0f, 1e-5f);
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_pmccChild, pmcc);
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_pmiInstance, pmcc->GetModelInstance());
  // Unstretched the plate would end at 1; the same ray beyond 2 misses.
  EXPECT_FALSE(Test(pmi, Vector3f(7, -0.9f, -2.1f), Vector3f(-2, 0, 0)));
}

TEST_F(PrecachedRays, RaysHitTheSkinnedPoseAndTheCastersTestKeepsTheHitUntilTheQueryEnds) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  CModelInstance *pmi = Instance(pmc);
  // At rest the arm stands over the root: x = 0, y = 1.5 is on the bar.
  CRayCaster rc;
  rc.SetRay(Vector3f(0, 1.5f, 5), Vector3f(0, 0, -1));
  rc.SetMaxDistance(100.0f);
  EXPECT_FLOAT_EQ(mdlTestRayCaster(rc, pmi, Matrix34f::Identity(), TRUE), 5.0f);
  EXPECT_TRUE(phy_mrcMeshRayCleanup.IsLinked());
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_pmiInstance, pmi);
  phyRunRayCleanups();
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_prmMesh, nullptr);
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_iTriangle, -1);

  // Bent by 90 degrees the arm lies along -x at y = 1: the ray above the
  // root misses, one at x = -0.5, y = 1.1 hits.
  const Time tmSaved = tim_tmCurrentTime;
  CAnimQueue::NewClearState(&pmi->mi_aqAnimQueue, 0.0f);
  CAnimQueue::AddAnim(&pmi->mi_aqAnimQueue, IDENT("Bend"), 0, 1.0f, 1.0f, 0);
  timSetCurrentTime(tim_tmCurrentTime + Time{(SQUAD)4294967296LL * 2});
  rc.SetMaxDistance(100.0f);
  EXPECT_EQ(mdlTestRayCaster(rc, pmi, Matrix34f::Identity(), TRUE), 0.0f);
  rc.SetRay(Vector3f(-0.5f, 1.1f, 5), Vector3f(0, 0, -1));
  EXPECT_FLOAT_EQ(mdlTestRayCaster(rc, pmi, Matrix34f::Identity(), TRUE), 5.0f);
  timSetCurrentTime(tmSaved);
}

// A bar of 2 x ctCells x ctCells triangles, x from -1 to 1, y from 0 to 2,
// z = 0 (fBump raises vertices by a pattern), facing +z: the lower half on
// "Root", the upper half on "Arm", so that "Bend" turns the upper half over
// the lower one, in its plane when flat.
Ptr<CMesh> prtSkinnedGrid(INDEX ctCells, FLOAT fBump) {
  const INDEX ctVertices = (ctCells + 1) * (ctCells + 1);
  std::vector<UBYTE> aubVertices((size_t)ctVertices * 20, 0);
  std::vector<UWORD> auwIndices;
  for (INDEX iy = 0; iy <= ctCells; iy++) {
    for (INDEX ix = 0; ix <= ctCells; ix++) {
      const INDEX i = iy * (ctCells + 1) + ix;
      const FLOAT fY = 2.0f * (FLOAT)iy / (FLOAT)ctCells;
      const Vector3f v(-1.0f + 2.0f * (FLOAT)ix / (FLOAT)ctCells, fY, fBump * (FLOAT)((ix * 7 + iy * 3) % 5) / 5.0f);
      memcpy(&aubVertices[(size_t)i * 12], &v, 12);
      aubVertices[(size_t)ctVertices * 12 + i * 4] = 255;
      aubVertices[(size_t)ctVertices * 16 + i * 4] = fY < 1.0f ? 0 : 1;
    }
  }
  for (INDEX iy = 0; iy < ctCells; iy++) {
    for (INDEX ix = 0; ix < ctCells; ix++) {
      const UWORD uw0 = (UWORD)(iy * (ctCells + 1) + ix), uw1 = uw0 + 1, uw2 = uw0 + ctCells + 2,
                  uw3 = uw0 + ctCells + 1;
      auwIndices.insert(auwIndices.end(), {uw0, uw1, uw2, uw0, uw2, uw3});
    }
  }
  Ptr<CMesh> pmesh = mdlNewMesh();
  pmesh->NewLODs(1);
  pmesh->NewSurfaces(0, 1, 3.0e38f, Box3f(-1, 0, 0, 1, 2, fBump));
  const INDEX iIndices = pmesh->AddIndexBuffer(GFX_UWORD, auwIndices.data(), (INDEX)(auwIndices.size() * 2));
  const INDEX iVertices = pmesh->AddVertexBuffer(aubVertices.data(), (INDEX)aubVertices.size());
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  rms.rms_idName = IDENT("Grid");
  rms.rms_ctTriangles = (INDEX)auwIndices.size() / 3;
  rms.rms_ctVertices = ctVertices;
  rms.rms_rmepIndices.Set(RMET_UWORD, iIndices, 0);
  rms.rms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
  rms.rms_rmepBoneWeights.Set(RMET_UBYTE4N, iVertices, ctVertices * 12);
  rms.rms_rmepBoneIndices.Set(RMET_UBYTE4, iVertices, ctVertices * 16);
  rms.rms_aidWeightMaps.Push() = IDENT("Root");
  rms.rms_aidWeightMaps.Push() = IDENT("Arm");
  pmesh->GetRenderMesh()->rm_fMaxDistance = 3.0e38f;
  pmesh->Finish();
  return pmesh;
}

// One ray's result: hit or not, the distance, the triangle and whose it is.
struct SPrtHit {
  BOOL h_bHit = FALSE;
  FLOAT h_fDistance = 0.0f;
  INDEX h_iTriangle = -1;
  CModelInstance *h_pmiInstance = nullptr;
  bool operator==(const SPrtHit &h) const {
    return h_bHit == h.h_bHit && memcmp(&h_fDistance, &h.h_fDistance, sizeof(FLOAT)) == 0 &&
           h_iTriangle == h.h_iTriangle && h_pmiInstance == h.h_pmiInstance;
  }
};

// The skinned grid bent by "Bend", with the same grid hung a quarter above
// it (at rest) as a child: both surface records share one render surface.
class PrecachedSurfaceTrees : public PrecachedRays {
protected:
  SPrecacheDrawState pst_pdsSaved;
  Time pst_tmSaved{0};
  Vector3f pst_vChildOffset = Vector3f(0.5f, 0.25f, 0.25f);
  CModelInstance *pst_pmi = nullptr;
  CModelInstance *pst_pmiChild = nullptr;

  void SetUp() override {
    PrecachedRays::SetUp();
    SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
    pst_pdsSaved.pds_ulAllowedLockMask = pds.pds_ulAllowedLockMask;
    pst_pdsSaved.pds_bHardwareSkinning = pds.pds_bHardwareSkinning;
    pst_pdsSaved.pds_ctMaxInfluences = pds.pds_ctMaxInfluences;
    pds.pds_ulAllowedLockMask = 0xFFFFFFFFUL;
    pds.pds_bHardwareSkinning = FALSE;
    pds.pds_ctMaxInfluences = 4;
    pst_tmSaved = tim_tmCurrentTime;
  }
  void TearDown() override {
    timSetCurrentTime(pst_tmSaved);
    SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
    pds.pds_ulAllowedLockMask = pst_pdsSaved.pds_ulAllowedLockMask;
    pds.pds_bHardwareSkinning = pst_pdsSaved.pds_bHardwareSkinning;
    pds.pds_ctMaxInfluences = pst_pdsSaved.pds_ctMaxInfluences;
    PrecachedRays::TearDown();
  }
  void MakeModel(FLOAT fBump) {
    Ptr<CMesh> pmesh = prtSkinnedGrid(12, fBump);
    Ptr<CModelConfiguration> pmc = Config(pmesh);
    pmc->mc_psklSkeletion = tbmSkeleton();
    pmc->GetAnimHost()->AddAnimSet(tbmAnimSet());
    Ptr<CModelConfiguration> pmcChild = Config(pmesh);
    pmcChild->mc_psklSkeletion = tbmSkeleton();
    CModelConfigChild *pmcc = tbmAddChild(pmc, "Twin", pmcChild);
    pmcc->SetTargetOffset(QuatVect(Quaternion::Identity(), pst_vChildOffset));
    pst_pmi = Instance(pmc);
    pst_pmiChild = pmcc->GetModelInstance();
    CAnimQueue::NewClearState(&pst_pmi->mi_aqAnimQueue, 0.0f);
    CAnimQueue::AddAnim(&pst_pmi->mi_aqAnimQueue, IDENT("Bend"), 0, 1.0f, 1.0f, 0);
  }
  // Precaches the model some time into "Bend".
  void PrecacheAt(FLOAT fSeconds) {
    timSetCurrentTime(pst_tmSaved + Time{(SQUAD)(fSeconds * 4294967296.0)});
    SPrecacheSettings ps;
    ps.ps_tmTimeStamp = tim_tmCurrentTime;
    CPrecacheSettingsScope pss(ps);
    mdlClearPrecacheTables();
    mdlPrecacheModelData(pst_pmi, Matrix34f::Identity(), SModelRenderParams());
    mdlBuildBonePalette();
    ASSERT_EQ(mdlGetPrecache().mp_apsuSurfaces.Count(), 2);
  }
  SPrtHit ThroughTheTrees(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fMin) {
    mdlResetPrecachedRayQuery();
    mdl_prqRayQuery.prq_fMinDistance = fMin;
    phy_rmrhRenderMeshHit = SRenderMeshRayHit();
    SPrtHit h;
    h.h_bHit = mdlRayTestPrecachedModel(vOrigin, vDirection);
    h.h_fDistance = mdl_prqRayQuery.prq_fHitDistance;
    h.h_iTriangle = phy_rmrhRenderMeshHit.rmrh_iTriangle;
    h.h_pmiInstance = h.h_bHit ? phy_rmrhRenderMeshHit.rmrh_pmiInstance : nullptr;
    return h;
  }
  // The same ray the way without poses: each surface record deformed for
  // the ray and every triangle tested, the parent's, then the child's
  // (moved by its offset only, which shifts the ray exactly).
  SPrtHit EveryTriangle(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fMin) {
    mdlResetPrecachedRayQuery();
    mdl_prqRayQuery.prq_fMinDistance = fMin;
    SPrtHit h;
    const ULONG ulStreams = MDL_LOCK_INDICES | MDL_LOCK_POSITIONS | MDL_LOCK_BONEWEIGHTS | MDL_LOCK_BONEINDICES;
    for (INDEX iSurface = 0; iSurface < 2; iSurface++) {
      const Vector3f vRecordOrigin = iSurface == 0 ? vOrigin : vOrigin - pst_vChildOffset;
      mdlCollectSurfaceResources(mdlGetPrecache().mp_apsuSurfaces[iSurface].psu_iMesh);
      mdlSelectPrecachedSurface(iSurface, ulStreams);
      mdlMorphSurfaceData();
      mdlSkinSurfaceData();
      if (mdlRayTestPrecachedSurface(iSurface, vRecordOrigin, vDirection)) {
        h.h_bHit = TRUE;
        h.h_iTriangle = phy_rmrhRenderMeshHit.rmrh_iTriangle;
        h.h_pmiInstance = iSurface == 0 ? pst_pmi : pst_pmiChild;
      }
      mdlReleaseSurfaceStreams(ulStreams);
      mdlResetPrecacheBuffers();
      mdlResetPrecacheCounters();
    }
    h.h_fDistance = mdl_prqRayQuery.prq_fHitDistance;
    return h;
  }
  // Rays down onto the bar, along the axes and grazing it, from beyond
  // and within the minimum distance; each must find what testing every
  // triangle finds. Returns how many hit.
  INDEX ExpectSameHits(ULONG ulSeed, INDEX ctRays) {
    std::mt19937 rng(ulSeed);
    std::uniform_real_distribution<FLOAT> fdX(-1.6f, 1.6f), fdY(-0.2f, 2.4f), fdSlope(-0.3f, 0.3f);
    INDEX ctHits = 0;
    for (INDEX i = 0; i < ctRays; i++) {
      Vector3f vOrigin(fdX(rng), fdY(rng), 3.0f), vDirection(fdSlope(rng), fdSlope(rng), -1.0f);
      if (i % 4 == 1) vDirection = Vector3f(0, 0, -1);
      if (i % 4 == 2) {
        vOrigin = Vector3f(-3.0f, fdY(rng), 0.3f);
        vDirection = Vector3f(1.0f, fdSlope(rng), -0.3f / (1.5f + fdY(rng)));
      }
      const FLOAT fMin = i % 3 == 0 ? 2.85f : 0.0f;
      const SPrtHit hTree = ThroughTheTrees(vOrigin, vDirection, fMin);
      const SPrtHit hEvery = EveryTriangle(vOrigin, vDirection, fMin);
      EXPECT_TRUE(hTree == hEvery) << "ray " << i << ": " << hTree.h_fDistance << " " << hTree.h_iTriangle << " vs "
                                   << hEvery.h_fDistance << " " << hEvery.h_iTriangle;
      ctHits += hTree.h_bHit;
    }
    return ctHits;
  }
};

TEST_F(PrecachedSurfaceTrees, RaysFindWhatTestingEveryTriangleFindsInEachPose) {
  // Flat, the bent half lies on the other in one plane: ties everywhere.
  for (const FLOAT fBump : {0.0f, 0.2f}) {
    MakeModel(fBump);
    const CTriangleRayTree *ptrtFirst = nullptr;
    for (const FLOAT fSeconds : {0.0f, 0.5f, 1.0f, 0.3f}) {
      PrecacheAt(fSeconds);
      EXPECT_GT(ExpectSameHits(7 + (ULONG)(fSeconds * 10), 150), 40) << fBump << " " << fSeconds;
      // One tree for the surface both records share, built by the first
      // ray and refitted to every pose after.
      const CTriangleRayTree *ptrt = mdlGetPrecache().mp_apsuSurfaces[0].psu_prmsSurface->rms_ptrtRayTree;
      ASSERT_NE(ptrt, nullptr);
      if (ptrtFirst == nullptr) ptrtFirst = ptrt;
      EXPECT_EQ(ptrt, ptrtFirst);
      EXPECT_EQ(ptrt->trt_ctTriangles, 288);
      mdlClearPrecacheTables();
    }
  }
}

// Between two rays of one precache the caller may change the palette: the
// surface is deformed again, not tested in its old pose.
TEST_F(PrecachedSurfaceTrees, ChangingThePaletteBetweenRaysDeformsTheSurfaceAgain) {
  MakeModel(0.1f);
  PrecacheAt(0.5f);
  const SPrtHit hBefore = ThroughTheTrees(Vector3f(-0.8f, 1.4f, 3.0f), Vector3f(0, 0, -1), 0.0f);
  SModelPrecache &mp = mdlGetPrecache();
  const SPrecachedSurface &psu = mp.mp_apsuSurfaces[0];
  ASSERT_EQ(psu.psu_ctSurfaceBones, 2);
  // The upper half lifted by one: nearer by one.
  mp.mp_amBonePalette[psu.psu_iFirstSurfaceBone + 1] =
    mp.mp_amBonePalette[psu.psu_iFirstSurfaceBone + 1] * Matrix34f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1);
  const SPrtHit hAfter = ThroughTheTrees(Vector3f(-0.8f, 1.4f, 3.0f), Vector3f(0, 0, -1), 0.0f);
  EXPECT_TRUE(hAfter == EveryTriangle(Vector3f(-0.8f, 1.4f, 3.0f), Vector3f(0, 0, -1), 0.0f));
  ASSERT_TRUE(hBefore.h_bHit);
  ASSERT_TRUE(hAfter.h_bHit);
  EXPECT_NEAR(hAfter.h_fDistance, hBefore.h_fDistance - 1.0f, 1e-4f);
  EXPECT_GT(ExpectSameHits(3, 100), 20);
}

}  // namespace
