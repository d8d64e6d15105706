// Crumb tiles: which tiles are near and in view, building them under the
// time budget, emptying them when they leave, rebuilding the cache when
// the density changes, flushing, and the batched model of a tile.
#include "ProcRender/Tests/Crumbs/CrumbTestFixture.h"
#include "ProcRender/Crumbs/CrumbTiles.h"
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <chrono>
#include <vector>

namespace {

// A clock that moves 1 ms every time it is read.
SQUAD _sqCrmClockReads = 0;
Time CrmSteppingClock(void) { return timFromTicks(++_sqCrmClockReads, 1000); }

class CrumbTiles : public CrumbTest {
protected:
  CRenderingEnvironment *ctt_pre = nullptr;
  void SetUp() override {
    CrumbTest::SetUp();
    renStartRendererService();
    ctt_pre = renGetRenderingEnvironment();
    ASSERT_NE(ctt_pre, nullptr);
    crm_fMaxCachingTime = 1000.0f;
    ct_ctt.FillMap(64, 64, 0x000F);
    // Looking down -z from the origin, so wide that the half of the area
    // in front is in view and the half behind is not.
    Matrix44f mProjection;
    mthPerspectiveFromVerticalFOV(mProjection, 3.0f, 1.0f, 0.1f, 100.0f);
    (*ct_cd)->SetProjection(mProjection);
    (*ct_cd)->SetViewPlacement(Matrix34f::Identity());
  }
  void TearDown() override {
    timSetRealTimeSource(nullptr);
    CrumbTest::TearDown();
    renStopRendererService();
  }
  // One frame with the viewer there.
  void Frame(const Vector3f &vViewer) {
    ctt_pre->re_iFrameNumber++;
    crmCacheTiles(&Instance(), vViewer);
  }
  CCrumbsCache &Cache(void) { return *Instance().ci_pccCache; }
  INDEX BuiltTiles(void) {
    INDEX ct = 0;
    for (INDEX i = 0; i < Cache().cc_actcTiles.Count(); i++) ct += Cache().cc_actcTiles[i].ctc_ccmCachingMethod == CC_BATCH_CACHE;
    return ct;
  }
  std::vector<INDEX> CrumbCounts(void) {
    std::vector<INDEX> act;
    for (INDEX i = 0; i < Cache().cc_actcTiles.Count(); i++) act.push_back(Cache().cc_actcTiles[i].ctc_ctCrumbs);
    return act;
  }
};

}  // namespace

TEST_F(CrumbTiles, TilesNearTheViewerAreBuiltInViewFirstAndEmptiedWhenTheyLeave) {
  Frame(Vector3f(1000, 0, 1000));
  ASSERT_NE(Instance().ci_pccCache, nullptr);
  EXPECT_EQ(Cache().cc_actcTiles.Count(), 64);
  EXPECT_EQ(Cache().cc_aiVisibleTiles.Count(), 0);
  EXPECT_EQ(BuiltTiles(), 0);

  // The whole 32 m area is within 30 m of its centre.
  Frame(Vector3f(0, 0, 0));
  ASSERT_EQ(Cache().cc_aiVisibleTiles.Count(), 64);
  const INDEX ctInView = Cache().cc_ctInFrustum;
  EXPECT_EQ(ctInView, 32);
  for (INDEX i = 0; i < 64; i++) {
    const CCrumbsTileCache &ctc = Cache().cc_actcTiles[Cache().cc_aiVisibleTiles[i]];
    // In view: in front (-z); the rest behind.
    if (i < ctInView) {
      EXPECT_LT(ctc.ctc_box.z0, 0.0f) << i;
    } else {
      EXPECT_GE(ctc.ctc_box.z0, 0.0f) << i;
    }
    EXPECT_EQ(ctc.ctc_iFrameNumber, ctt_pre->re_iFrameNumber);
    EXPECT_EQ(ctc.ctc_ccmCachingMethod, CC_BATCH_CACHE);
    EXPECT_GT(ctc.ctc_ctCrumbs, 0);
    EXPECT_NE(ctc.ctc_pmiModel, nullptr);
  }
  const std::vector<INDEX> actBefore = CrumbCounts();

  // Away: every tile is emptied; back: the same crumbs again.
  Frame(Vector3f(1000, 0, 1000));
  EXPECT_EQ(BuiltTiles(), 0);
  for (INDEX i = 0; i < 64; i++) EXPECT_EQ(Cache().cc_actcTiles[i].ctc_pmiModel, nullptr);
  Frame(Vector3f(0, 0, 0));
  EXPECT_EQ(BuiltTiles(), 64);
  EXPECT_EQ(CrumbCounts(), actBefore);
}

TEST_F(CrumbTiles, TheDensityRebuildsTheCacheAndTheDistanceOnlyChangesWhichTilesAreNear) {
  Frame(Vector3f(-14, 0, -14));
  const CCrumbsCache *pccFirst = Instance().ci_pccCache;
  const INDEX ctNear = Cache().cc_aiVisibleTiles.Count();
  crm_fDistanceBias = 0.2f;
  Frame(Vector3f(-14, 0, -14));
  EXPECT_EQ(Instance().ci_pccCache, pccFirst);
  EXPECT_LT(Cache().cc_aiVisibleTiles.Count(), ctNear);
  crm_fDensityBias = 2.0f;
  Frame(Vector3f(-14, 0, -14));
  EXPECT_EQ(Cache().cc_fDensityMul, 2.0f);
  // A rebake does the same.
  const INDEX iAge = Cache().cc_ulBakingAge;
  ct_ctt.FillMap(64, 64, 0x000F);
  Frame(Vector3f(-14, 0, -14));
  EXPECT_EQ(Cache().cc_ulBakingAge, iAge + 1);
}

TEST_F(CrumbTiles, TheTimeBudgetSpreadsBuildingOverFramesInViewTilesFirst) {
  crm_fMaxCachingTime = 0.0005f;
  timSetRealTimeSource(CrmSteppingClock);
  Frame(Vector3f(0, 0, 0));
  EXPECT_EQ(BuiltTiles(), 1);
  const CCrumbsTileCache &ctcFirst = Cache().cc_actcTiles[Cache().cc_aiVisibleTiles[0]];
  EXPECT_EQ(ctcFirst.ctc_ccmCachingMethod, CC_BATCH_CACHE);
  for (INDEX iFrame = 2; iFrame <= 5; iFrame++) {
    Frame(Vector3f(0, 0, 0));
    EXPECT_EQ(BuiltTiles(), iFrame);
  }
}

// The most tiles a layout may have, all near the viewer: their lists grow
// to what they hold at once, so a frame takes a moment, not minutes (the
// bound leaves room for sanitizers and a loaded machine).
TEST_F(CrumbTiles, AMillionNearTilesAreCollectedInAMoment) {
  Layout().cl_ctTilesX = Layout().cl_ctTilesZ = CRM_MAX_TILES;
  crm_fMaxCachingTime = 0.0f;  // a tile or so built each frame, then the budget is spent
  const auto tmStart = std::chrono::steady_clock::now();
  Frame(Vector3f(0, 0, 0));
  Frame(Vector3f(0, 0, 0));
  const DOUBLE dSeconds = std::chrono::duration<DOUBLE>(std::chrono::steady_clock::now() - tmStart).count();
  ASSERT_NE(Instance().ci_pccCache, nullptr);
  EXPECT_EQ(Cache().cc_actcTiles.Count(), CRM_MAX_TILES * CRM_MAX_TILES);
  EXPECT_EQ(Cache().cc_aiVisibleTiles.Count(), CRM_MAX_TILES * CRM_MAX_TILES);
  EXPECT_GT(BuiltTiles(), 0);
  EXPECT_LT(dSeconds, 10.0);
}

TEST_F(CrumbTiles, FlushingDeletesTheCachesOfTheWorldsCrumbs) {
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  CCrumbsRenderable *pcr = new (mdTypeOf<CCrumbsRenderable>()) CCrumbsRenderable;
  pcr->as_ulFlags |= ASF_OWNERLESS;
  CCrumbInstance &ci = *pcr->cr_pci;
  ci.ci_pccConfig = Instance().ci_pccConfig;
  ci.ci_pcpLayout = Instance().ci_pcpLayout;
  ci.ci_hmrTarget = Instance().ci_hmrTarget;
  pcr->Activate();
  ctt_pre->re_iFrameNumber++;
  crmCacheTiles(&ci, Vector3f(0, 0, 0));
  Frame(Vector3f(0, 0, 0));
  ASSERT_NE(ci.ci_pccCache, nullptr);
  ASSERT_NE(Instance().ci_pccCache, nullptr);
  crmFlushAllCaches();
  EXPECT_EQ(ci.ci_pccCache, nullptr);
  // An instance of no crumbs renderable in the world keeps its cache.
  EXPECT_NE(Instance().ci_pccCache, nullptr);
  pcr->DeleteSubtree();
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
}

TEST_F(CrumbTiles, ABatchOfA1000VertexCrumbSurfaceHolds65Crumbs) {
  EXPECT_EQ(crmGetCrumbsPerBatch(1000), 65);
  EXPECT_EQ(crmGetCrumbsPerBatch(0), 0);
  Ptr<CModelConfiguration> pmc =
    tstNewCrumbModelConfiguration(tstNewCrumbGridMesh(25, 40, Vector2f(0.5f, 0.5f), 0.0f, nullptr));
  ASSERT_EQ(crmGetModelVertexCount(pmc.Get()), 1000);
  CStaticStackArray<CCrumbCache> acc;
  for (INDEX i = 0; i < 66; i++) {
    CCrumbCache &cc = acc.Push();
    cc.crm_pmcModel = pmc;
    cc.crm_fStretch = 2.0f;
    cc.crm_qvAbsPlacement = QuatVect(Quaternion(0, 0.6f, 0, 0.8f), Vector3f((FLOAT)i, 1, 0));
    cc.crm_colDiffuse = 0x40102030UL;
    cc.crm_colLight = gfxEncodeRGBE8(0.5f, 0.5f, 0.5f);
    cc.crm_bFaceFwd = TRUE;
  }
  CModelInstance *pmi = crmGenerateCachedModel(&Instance(), acc);
  ASSERT_NE(pmi, nullptr);
  CMesh *pmesh = pmi->GetConfiguration()->GetMesh(0);
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  CStaticArray<CRenderMeshSurface> &arms = rm.rm_aMeshLODs[0].rml_armsSurfaces;
  ASSERT_EQ(arms.Count(), 2);
  // Tiles fade through their own parameters: the model draws at any distance.
  EXPECT_NE(rm.FindLOD(1.0e6f), nullptr);
  EXPECT_EQ(rm.rm_fMaxDistance, 3e38f);
  EXPECT_EQ(arms[0].rms_ctVertices, 65 * 1000);
  EXPECT_EQ(arms[1].rms_ctVertices, 1000);
  EXPECT_EQ(arms[0].rms_ctTriangles, 65 * 24 * 39 * 2);
  // The 66th crumb's first vertex: its placement applied to the stretched source.
  CRenderMeshSurface &rms = arms[1];
  EXPECT_EQ(rms.rms_ctColorMaps, 2);
  EXPECT_EQ(rms.rms_aidColorMapIDs[0], IDENT("ColorMap.FloorDiffuse"));
  EXPECT_EQ(rms.rms_aidColorMapIDs[1], IDENT("ColorMap.FloorAmbientLight"));
  const CStaticArray<UBYTE> &aub = rm.GetVertexBuffer(rms.rms_rmepPositions.rmep_ubIndex)->GetData();
  const Vector3f &vFirst = *(const Vector3f *)&aub[rms.rms_rmepPositions.rmep_ulOffset];
  const Vector3f vExpected = acc[65].crm_qvAbsPlacement.TransformPoint(Vector3f(-0.5f, 0, -0.5f) * 2.0f);
  EXPECT_NEAR(Length(vFirst - vExpected), 0.0f, 1e-5f);
  const ULONG *pulColors = (const ULONG *)&aub[rms.rms_armepColorMaps[0].rmep_ulOffset];
  const ULONG *pulLight = (const ULONG *)&aub[rms.rms_armepColorMaps[1].rmep_ulOffset];
  EXPECT_EQ(pulColors[999], 0x40102030UL);
  EXPECT_EQ(pulLight[0], acc[65].crm_colLight);
  // Indices of the second crumb of a batch start one model further.
  const CStaticArray<UBYTE> &aubI = rm.GetIndexBuffer(arms[0].rms_rmepIndices.rmep_ubIndex)->GetData();
  const UWORD *puw = (const UWORD *)&aubI[arms[0].rms_rmepIndices.rmep_ulOffset];
  EXPECT_EQ(puw[24 * 39 * 6], puw[0] + 1000);
  // Every batch carries the face-forward switch of its group.
  ASSERT_NE(rms.rms_psmlModifiers, nullptr);
  const CConstantShaderModifier *psm = (const CConstantShaderModifier *)(*rms.rms_psmlModifiers)[0];
  EXPECT_EQ(psm->csm_idDst, IDENT("face-forward"));
  EXPECT_TRUE(((const CShaderArgValBOOL *)psm->csm_psav)->value);
  mdlDeleteModelInstance(pmi);

  // Under prebaked lighting the ambient light adds the sunlight share.
  crm_bPrebakedDynamicLights = TRUE;
  Layout().cl_vSunColor = Vector3f(1, 0.5f, 0);
  pmi = crmGenerateCachedModel(&Instance(), acc);
  CRenderMesh &rm2 = *pmi->GetConfiguration()->GetMesh(0)->GetRenderMesh();
  CRenderMeshSurface &rms2 = rm2.rm_aMeshLODs[0].rml_armsSurfaces[1];
  const CStaticArray<UBYTE> &aub2 = rm2.GetVertexBuffer(rms2.rms_armepColorMaps[1].rmep_ubIndex)->GetData();
  FLOAT fR, fG, fB;
  gfxDecodeRGBE8(*(const ULONG *)&aub2[rms2.rms_armepColorMaps[1].rmep_ulOffset], fR, fG, fB);
  EXPECT_NEAR(fR, 0.5f + 0.25f, 0.01f);
  EXPECT_NEAR(fG, 0.5f + 0.125f, 0.01f);
  EXPECT_NEAR(fB, 0.5f, 0.01f);
  mdlDeleteModelInstance(pmi);
}

TEST_F(CrumbTiles, SurfacesWithoutVerticesOrWithBadIndicesAreLeftOut) {
  Ptr<CModelConfiguration> pmc =
    tstNewCrumbModelConfiguration(tstNewCrumbGridMesh(2, 2, Vector2f(0.5f, 0.5f), 0.0f, nullptr));
  CRenderMeshSurface &rms = pmc->GetMesh(0)->GetRenderMesh()->rm_aMeshLODs[0].rml_armsSurfaces[0];
  CStaticStackArray<CCrumbCache> acc;
  acc.Push().crm_pmcModel = pmc;
  // An index past the surface's vertices takes its triangle out.
  CVertexBuffer *pvbIndices = pmc->GetMesh(0)->GetRenderMesh()->GetIndexBuffer(0);
  pvbIndices->GetData();
  CStaticArray<UBYTE> &aubI = pvbIndices->vb_aubContent;
  ASSERT_EQ(aubI.Count(), 12);
  ((UWORD *)&aubI[0])[1] = 7;
  CModelInstance *pmi = crmGenerateCachedModel(&Instance(), acc);
  ASSERT_NE(pmi, nullptr);
  EXPECT_EQ(pmi->GetConfiguration()->GetMesh(0)->GetRenderMesh()->rm_aMeshLODs[0].rml_armsSurfaces[0].rms_ctTriangles, 1);
  mdlDeleteModelInstance(pmi);
  rms.rms_ctVertices = 0;
  EXPECT_EQ(crmGenerateCachedModel(&Instance(), acc), nullptr);
}
