// Rays against precached models: nearest and first triangle, the minimum
// distance, triangles whose indices leave the surface, the cube of models
// without render meshes, stretched children, skinned poses and the hit
// record with its clean-up.
#include "Engine/Model/Precache/PrecachedRayTest.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Engine/Model/Tests/Resources/ModelConfigTestSupport.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Rays/RayCleanup.h"
#include "Engine/Base/Time/Time.h"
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

}  // namespace
