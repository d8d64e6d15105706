// Decals cut out of model surfaces: where the geometry lands, its texture
// coordinates (mirrored decals), faces turned away, zero and mirrored
// stretch, the octree's candidates and broken indices, the world's
// candidates and the packing of bone influences; and the model ray test of
// the precache, which skips broken triangles too.
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Rendering/Decals/RegionDecals.h"
#include "Engine/Rendering/Decals/RenderablesInCube.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

class CMdtShader : public CShader {
public:
  explicit CMdtShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  INDEX Render(CShaderArgs *, ULONG) override { return 1; }
};

// A world on a recording device, a material that takes decals and a decal
// configuration of 0.4 x 0.4; box models of half size 0.5 standing on y = 0.
// Puts back the device, the world and the decal settings.
class ModelDecals : public testing::Test {
protected:
  CGfxDevice *md_pgdPrevious = gfx_pGfxDevice;
  // Initializing the device sets these for the whole program.
  const ULONG md_ulCapabilitiesPrevious = gfx_ulCapabilities;
  const GfxAPI md_gaPrevious = gfx_gaCurrentAPI;
  CRecordingDevice md_rd;
  CWorld *md_pwo = nullptr;
  Ptr<CMdtShader> md_psh;
  Ptr<CShaderPreset> md_psp;
  Ptr<CDecalConfig> md_pdc;
  std::vector<Ptr<CMesh>> md_apmesh;
  std::vector<Ptr<CModelConfiguration>> md_apmc;
  std::vector<CModelRenderable *> md_apmr;
  const INDEX md_ctNewTriangles = dcl_ctNewTrianglesThisFrame;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    md_rd.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &md_rd;
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    md_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(md_pwo, FALSE);
    md_psh = memNewTypedObject<CMdtShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CDefaultShaderArgs>());
    md_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    md_psp->sc_ascShaderConfigs.New(1);
    md_psp->sc_ascShaderConfigs[0].sc_pshShader = md_psh.Get();
    md_psp->sc_ascShaderConfigs[0].sc_pspParams = md_psh->GetDefaultArgs()->Clone();
    md_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    md_pdc->dc_vSize = Vector2f(0.4f, 0.4f);
  }
  void TearDown(void) override {
    for (CModelRenderable *pmr : md_apmr) pmr->DeleteSubtree();
    md_apmr.clear();
    md_apmc.clear();
    md_apmesh.clear();
    md_pdc = nullptr;
    md_psp = nullptr;
    md_psh = nullptr;
    renSetDecalTargetRenderable(nullptr);
    dcl_dbdBuildData.Clear();
    dcl_ctNewTrianglesThisFrame = md_ctNewTriangles;
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    GfxTestForgetTables();
    gfx_pGfxDevice = md_pgdPrevious;
    gfx_ulCapabilities = md_ulCapabilitiesPrevious;
    gfx_gaCurrentAPI = md_gaPrevious;
  }

  CModelRenderable *Box(const Vector3f &vPosition, CMesh *pmesh = nullptr) {
    if (pmesh == nullptr) pmesh = tstNewBoxMesh(Vector3f(0.5f, 0.5f, 0.5f), md_psp);
    md_apmesh.push_back(pmesh);
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, 100.0f);
    md_apmc.push_back(pmc);
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    pmr->as_ulFlags |= ASF_DYNAMIC_DECALS;
    pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    md_apmr.push_back(pmr);
    return pmr;
  }
  // A decal on the box's front face (z = +0.5 in the box's space), its z
  // axis out of the face.
  static Matrix34f FrontPlacement(const Vector3f &vBox, FLOAT fX = 0.0f) {
    return Matrix34f(1, 0, 0, vBox.x + fX, 0, 1, 0, vBox.y + 0.5f, 0, 0, 1, vBox.z + 0.5f);
  }
  INDEX Project(CModelRenderable *pmr, const Matrix34f &m, const Vector2f &vSize = Vector2f(1, 1),
                FLOAT fMaxAngle = 89.0f, INDEX iSerial = 1) {
    return renProjectDecalOnModel(iSerial, pmr, md_pdc, m, Box2f(0, 0, 1, 1), fMaxAngle, 0.0f, vSize);
  }
  // The first batch of the instance's only decal-taking surface.
  static CDecalTypeBatch *FirstBatch(CModelRenderable *pmr) {
    CModelDecalHolder *pmdh = pmr->GetModelInstance()->mi_pmdhDecals;
    if (pmdh == nullptr || pmdh->mdh_csdh.Count() == 0) return nullptr;
    CDecalHolder *pdh = pmdh->mdh_csdh[0]->sdh_pdh;
    return pdh != nullptr && pdh->dh_cdtbBatches.Count() > 0 ? pdh->dh_cdtbBatches[0] : nullptr;
  }
  // The positions and texture coordinates of the batch's vertices.
  static void ReadVertices(CDecalTypeBatch &dtb, std::vector<Vector3f> &av, std::vector<Vector2f> &avUV) {
    const CStaticArray<UBYTE> &aub = dtb.m_pvbVertex->GetData();
    for (INDEX i = 0; i < dtb.m_ctVertices; i++) {
      Vector3f v;
      Vector2f vUV;
      memcpy(&v.x, &aub[dtb.m_ulPositionOffset + i * 12], 12);
      memcpy(&vUV.x, &aub[dtb.m_ulTextureUVOffset + i * 8], 8);
      av.push_back(v);
      avUV.push_back(vUV);
    }
  }
};

}  // namespace

TEST_F(ModelDecals, ADecalOnAFaceIsCutToItsBoxWithProjectedCoordinates) {
  CModelRenderable *pmr = Box(Vector3f(3, 0, -2));
  const INDEX ct = Project(pmr, FrontPlacement(Vector3f(3, 0, -2)), Vector2f(1, 1), 89.0f, 5);
  EXPECT_GT(ct, 0);
  CModelDecalHolder *pmdh = pmr->GetModelInstance()->mi_pmdhDecals;
  ASSERT_NE(pmdh, nullptr);
  EXPECT_EQ(pmdh->mdh_ctTriangles, ct);
  ASSERT_EQ(pmdh->mdh_csdh.Count(), 1);
  EXPECT_EQ(pmdh->mdh_csdh[0]->sdh_iMeshSurface, 0);
  EXPECT_EQ(pmdh->mdh_csdh[0]->sdh_iMeshLOD, 0);
  CDecalTypeBatch *pdtb = FirstBatch(pmr);
  ASSERT_NE(pdtb, nullptr);
  EXPECT_EQ(pdtb->m_pdcConfig.Get(), md_pdc.Get());
  ASSERT_EQ(pdtb->m_adgDecals.Count(), 1);
  EXPECT_EQ(pdtb->m_adgDecals[0].dg_ulDecalID, 5u);
  EXPECT_EQ(pdtb->m_ctTriangles, ct);
  // Normals, tangents and the light-map coordinates came along.
  EXPECT_NE(pdtb->m_ulNormalOffset, DCL_NO_OFFSET);
  EXPECT_NE(pdtb->m_ulTangentOffset, DCL_NO_OFFSET);
  EXPECT_NE(pdtb->m_ulShadowUVOffset, DCL_NO_OFFSET);
  EXPECT_EQ(pdtb->m_ulBoneWeightsOffset, DCL_NO_OFFSET);
  std::vector<Vector3f> av;
  std::vector<Vector2f> avUV;
  ReadVertices(*pdtb, av, avUV);
  Box2f boxUV = Box2f::Empty();
  for (size_t i = 0; i < av.size(); i++) {
    // On the face, inside the 0.4 square around (0, 0.5) in the mesh's space.
    EXPECT_NEAR(av[i].z, 0.5f, 1e-5f);
    EXPECT_LE(std::fabs(av[i].x), 0.2f + 1e-5f);
    EXPECT_LE(std::fabs(av[i].y - 0.5f), 0.2f + 1e-5f);
    // u grows with x, v falls with y, over the rectangle.
    EXPECT_NEAR(avUV[i].x, (av[i].x + 0.2f) / 0.4f, 1e-4f);
    EXPECT_NEAR(avUV[i].y, (0.7f - av[i].y) / 0.4f, 1e-4f);
    boxUV.Include(avUV[i]);
  }
  EXPECT_NEAR(boxUV.x0, 0.0f, 1e-4f);
  EXPECT_NEAR(boxUV.x1, 1.0f, 1e-4f);
}

// Drawn in colour, the model brings its decals; the view's flag is back
// afterwards.
TEST_F(ModelDecals, AModelDrawnInColourDrawsItsDecals) {
  CModelRenderable *pmr = Box(Vector3f(0, 0, -5));
  ASSERT_GT(Project(pmr, FrontPlacement(Vector3f(0, 0, -5))), 0);
  static INDEX _ctHolders;
  _ctHolders = 0;
  shaSetDecalHolderRenderer([](CDecalHolder &dh) { _ctHolders += dh.dh_cdtbBatches.Count(); });
  SModelRenderParams mrp;
  renRenderModel(pmr->GetModelInstance(), pmr->GetAbsolutePlacement().ToMatrix(), mrp);
  shaSetDecalHolderRenderer(nullptr);
  EXPECT_EQ(_ctHolders, 1);
  EXPECT_FALSE(renGetCurrentView().vrc_bModelDecalsDrawn);
}

TEST_F(ModelDecals, NegativeSizeFactorMirrorsTheTextureLeftToRight) {
  CModelRenderable *pmr = Box(Vector3f(0, 0, 0));
  ASSERT_GT(Project(pmr, FrontPlacement(Vector3f(0, 0, 0)), Vector2f(-1, 1)), 0);
  std::vector<Vector3f> av;
  std::vector<Vector2f> avUV;
  ReadVertices(*FirstBatch(pmr), av, avUV);
  ASSERT_FALSE(av.empty());
  for (size_t i = 0; i < av.size(); i++) {
    EXPECT_NEAR(avUV[i].x, (0.2f - av[i].x) / 0.4f, 1e-4f);
    EXPECT_NEAR(avUV[i].y, (0.7f - av[i].y) / 0.4f, 1e-4f);
  }
}

TEST_F(ModelDecals, ModelsThatCannotTakeTheDecalGetNothing) {
  struct SCase {
    const char *c_strName;
    Vector3f c_vStretch;
    FLOAT c_fMaxAngle;
    BOOL c_bTurnedAway;
  };
  const SCase acCases[] = {
    {"a zero stretch component", Vector3f(1, 0, 1), 89.0f, FALSE},
    // Projecting along +z onto the front face: it faces away by 180 degrees.
    {"a face turned away", Vector3f(1, 1, 1), 89.0f, TRUE},
    {"turned away beyond a small maximum angle", Vector3f(1, 1, 1), 10.0f, TRUE},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.c_strName);
    CModelRenderable *pmr = Box(Vector3f(0, 0, 0));
    pmr->GetModelInstance()->mi_vStretch = c.c_vStretch;  // the setter keeps components off 0
    Matrix34f m = FrontPlacement(Vector3f(0, 0, 0));
    if (c.c_bTurnedAway) m.m00 = -1, m.m22 = -1;
    EXPECT_EQ(Project(pmr, m, Vector2f(1, 1), c.c_fMaxAngle), 0);
    EXPECT_EQ(pmr->GetModelInstance()->mi_pmdhDecals, nullptr);
  }
  // A face turned by 30 degrees takes it within 45 and not within 20.
  CModelRenderable *pmr = Box(Vector3f(0, 0, 0));
  const FLOAT fA = 30.0f * MTH_PI / 180.0f;
  const Matrix34f mTilted(std::cos(fA), 0, std::sin(fA), 0, 0, 1, 0, 0.5f, -std::sin(fA), 0, std::cos(fA), 0.5f);
  EXPECT_EQ(Project(pmr, mTilted, Vector2f(1, 1), 20.0f), 0);
  EXPECT_GT(Project(pmr, mTilted, Vector2f(1, 1), 45.0f), 0);
}

TEST_F(ModelDecals, AMirroredModelTakesTheDecalOnTheFaceSeenInTheWorld) {
  CModelRenderable *pmr = Box(Vector3f(0, 0, 0));
  pmr->SetStretch(Vector3f(1, 1, -1));
  // The world's front face is the mesh's back face (z = -0.5).
  ASSERT_GT(Project(pmr, FrontPlacement(Vector3f(0, 0, 0), 0.1f)), 0);
  std::vector<Vector3f> av;
  std::vector<Vector2f> avUV;
  ReadVertices(*FirstBatch(pmr), av, avUV);
  for (size_t i = 0; i < av.size(); i++) {
    EXPECT_NEAR(av[i].z, -0.5f, 1e-5f);
    EXPECT_NEAR(av[i].x, 0.1f, 0.2f + 1e-5f);
    // Drawn mirrored, the texture reads as in the world: u grows with x.
    EXPECT_NEAR(avUV[i].x, (av[i].x - 0.1f + 0.2f) / 0.4f, 1e-4f);
  }
}

// The octree limits the candidates; its indices beyond the surface's
// vertices are skipped.
TEST_F(ModelDecals, TheOctreeGivesTheCandidatesAndBadIndicesAreSkipped) {
  CModelRenderable *pmrAll = Box(Vector3f(0, 0, 0));
  const INDEX ctAll = Project(pmrAll, FrontPlacement(Vector3f(0, 0, 0)));
  ASSERT_GT(ctAll, 0);

  // The front face is the box's first quad: vertices 0..3.
  struct SCase {
    const char *c_strName;
    std::vector<UWORD> c_auwIndices;
    BOOL c_bReceives;
  };
  const SCase acCases[] = {
    {"the front face and a broken triangle", {0, 1, 2, 0, 2, 999, 0, 2, 3}, TRUE},
    {"the back face only", {4, 5, 6, 4, 6, 7}, FALSE},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.c_strName);
    CMesh *pmesh = tstNewBoxMesh(Vector3f(0.5f, 0.5f, 0.5f), md_psp);
    CTriangleClassifier &tc = pmesh->GetRenderSurface(0, 0).rms_tcOctTree;
    CTCNode &tcn = tc.tc_atcnNodes.Push();
    tcn.tcn_vCenter = Vector3f(0, 0.5f, 0);
    tcn.tcn_fSize = 1.0f;
    tcn.tcn_iSize = (INDEX)c.c_auwIndices.size();
    for (UWORD uw : c.c_auwIndices) tc.tc_auwClassifiedPolygons.Push(uw);
    CModelRenderable *pmr = Box(Vector3f(0, 0, 0), pmesh);
    EXPECT_EQ(Project(pmr, FrontPlacement(Vector3f(0, 0, 0))), c.c_bReceives ? ctAll : 0);
  }
}

TEST_F(ModelDecals, TheWorldsCandidatesTakeDynamicDecalsAndMeetTheBox) {
  CModelRenderable *pmrNear = Box(Vector3f(0, 0, 0));
  CModelRenderable *pmrNoDecals = Box(Vector3f(0.2f, 0, 0));
  pmrNoDecals->as_ulFlags &= ~ASF_DYNAMIC_DECALS;
  CModelRenderable *pmrFar = Box(Vector3f(0, 0, -5));
  CModelRenderable *pmrSecond = Box(Vector3f(0.3f, 0, 0.0f));
  for (CModelRenderable *pmr : md_apmr) pmr->Activate();
  const Matrix34f m = FrontPlacement(Vector3f(0, 0, 0));
  CStaticStackArray<SDecalTarget> adt;
  renCollectModelDecals(9, md_pdc, m, Box2f(0, 0, 1, 1), 89.0f, 0.0f, Vector2f(1, 1), adt);
  ASSERT_EQ(adt.Count(), 2);
  const BOOL bNearFirst = adt[0].dt_pmi == pmrNear->GetModelInstance();
  EXPECT_EQ(adt[bNearFirst ? 0 : 1].dt_pmi, pmrNear->GetModelInstance());
  EXPECT_EQ(adt[bNearFirst ? 1 : 0].dt_pmi, pmrSecond->GetModelInstance());
  EXPECT_GT(adt[0].dt_ctTriangles, 0);
  EXPECT_GT(adt[1].dt_ctTriangles, 0);
  EXPECT_EQ(pmrNoDecals->GetModelInstance()->mi_pmdhDecals, nullptr);
  EXPECT_EQ(pmrFar->GetModelInstance()->mi_pmdhDecals, nullptr);
  // With a target set only that one is decorated.
  adt.PopAll();
  renSetDecalTargetRenderable(pmrSecond);
  renCollectModelDecals(10, md_pdc, m, Box2f(0, 0, 1, 1), 89.0f, 0.0f, Vector2f(1, 1), adt);
  ASSERT_EQ(adt.Count(), 1);
  EXPECT_EQ(adt[0].dt_pmi, pmrSecond->GetModelInstance());
}

TEST_F(ModelDecals, TheCubeTakesDecalModelsWhoseLowerCornerIsInsideItsTop) {
  EXPECT_FLOAT_EQ(renCubeHalfSide(1.0f, 2.0f), 1.733f);
  EXPECT_FLOAT_EQ(renCubeHalfSide(2.0f, -3.0f), 1.733f);
  CModelRenderable *pmrNear = Box(Vector3f(0, 0, 0));
  CModelRenderable *pmrNoDecals = Box(Vector3f(0.5f, 0, 0));
  pmrNoDecals->as_ulFlags &= ~ASF_DYNAMIC_DECALS;
  CModelRenderable *pmrInvisible = Box(Vector3f(-0.5f, 0, 0));
  pmrInvisible->as_ulFlags |= ASF_INVISIBLE;
  // Its lower corner x = 1.5 lies inside the cube's top x = 1.733; the next
  // one's (2.0) does not.
  CModelRenderable *pmrEdge = Box(Vector3f(2.0f, 0, 0));
  CModelRenderable *pmrBeyond = Box(Vector3f(2.5f, 0, 0));
  for (CModelRenderable *pmr : md_apmr) pmr->Activate();
  CStaticStackArray<CModelRenderable *> apmr;
  apmr.Push(nullptr);  // appended to, not replaced
  FindRenderablesInCube(1.0f, 2.0f, Matrix34f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0), apmr);
  std::vector<CModelRenderable *> apmrFound(&apmr[0] + 1, &apmr[0] + apmr.Count());
  const auto Found = [&](CModelRenderable *pmr) {
    return std::find(apmrFound.begin(), apmrFound.end(), pmr) != apmrFound.end();
  };
  EXPECT_EQ(apmr[0], nullptr);
  EXPECT_EQ(apmrFound.size(), 2u);
  EXPECT_TRUE(Found(pmrNear));
  EXPECT_TRUE(Found(pmrEdge));
  EXPECT_FALSE(Found(pmrNoDecals) || Found(pmrInvisible) || Found(pmrBeyond));
  // Without a current world: the code guard, once, and nothing found. The
  // world is held meanwhile, as the current-world slot holds a reference.
  Ptr<CWorld> pwoHeld = md_pwo;
  wldSetCurrentWorld(nullptr, FALSE);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  apmr.PopAll();
  FindRenderablesInCube(1.0f, 2.0f, Matrix34f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0), apmr);
  FindRenderablesInCube(1.0f, 2.0f, Matrix34f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0), apmr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(apmr.Count(), 0);
  wldSetCurrentWorld(md_pwo, FALSE);
}

TEST_F(ModelDecals, TheCastersRayHitsTheModelsTrianglesWithinItsDistance) {
  CModelRenderable *pmr = Box(Vector3f(0, 0, -5));
  const Matrix34f mPlacement = pmr->GetAbsolutePlacement().ToMatrix();
  CRayCaster rc;
  rc.SetRay(Vector3f(0.3f, 0.1f, 0), Vector3f(0, 0, -1));
  rc.SetMaxDistance(100.0f);
  EXPECT_FLOAT_EQ(mdlTestRayCaster(rc, pmr->GetModelInstance(), mPlacement, FALSE), 4.5f);
  EXPECT_FLOAT_EQ(rc.GetHitDistance(), 4.5f);
  // The box lies beyond the caster's reach.
  rc.SetMaxDistance(3.0f);
  EXPECT_EQ(mdlTestRayCaster(rc, pmr->GetModelInstance(), mPlacement, FALSE), 0.0f);
  EXPECT_EQ(mdlTestRayCaster(rc, pmr->GetModelInstance(), mPlacement, TRUE), 0.0f);

  // A front triangle whose index leaves the surface is skipped; the back
  // face faces away from the ray, so nothing is hit.
  CMesh *pmesh = tstNewBoxMesh(Vector3f(0.5f, 0.5f, 0.5f), md_psp);
  CVertexBuffer *pvbIndices = pmesh->GetRenderMesh()->rm_avbIndexBuffers[0].vbh_vb.Get();
  CStaticArray<UBYTE> aub = pvbIndices->GetData();
  const UWORD uwBad = 999;
  memcpy(&aub[0], &uwBad, 2);
  pvbIndices->SetData(GFX_STATIC, aub.Count(), GFX_UWORD, aub.sa_pItems);
  CModelRenderable *pmrBroken = Box(Vector3f(0, 0, -5), pmesh);
  rc.SetMaxDistance(100.0f);
  EXPECT_EQ(mdlTestRayCaster(rc, pmrBroken->GetModelInstance(), mPlacement, FALSE), 0.0f);
}

namespace {

// A region over x0 .. x1 and z0 .. z1 of a model's space, its box from y -10
// to 10. The corners' coordinates are no plane (B+ takes u 2), so each half
// of the quadrilateral has its own: (A+, A-, B-) gives ((x + 1) / 2,
// 2 z + 0.5) and (A+, B-, B+) gives (x - 2 z + 0.5, 2 z + 0.5) over -1 .. 1
// and -0.25 .. 0.25.
CRoadSegmentRegion &AddRegion(CStaticStackArray<CRoadSegmentRegion> &arsr, FLOAT fX0, FLOAT fX1, FLOAT fZ0,
                              FLOAT fZ1) {
  CRoadSegmentRegion &rsr = arsr.Push();
  rsr.rsr_avPlanes.Push(Vector4f(1, 0, 0, -fX0));
  rsr.rsr_avPlanes.Push(Vector4f(0, 0, -1, fZ1));
  rsr.rsr_avPlanes.Push(Vector4f(-1, 0, 0, fX1));
  rsr.rsr_avPlanes.Push(Vector4f(0, 0, 1, -fZ0));
  const Vector3f avCorners[4] = {Vector3f(fX0, 0, fZ0), Vector3f(fX0, 0, fZ1), Vector3f(fX1, 0, fZ1),
                                 Vector3f(fX1, 0, fZ0)};
  const Vector2f avUVs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(2, 0)};
  for (INDEX i = 0; i < 4; i++) {
    rsr.rsr_avCorners[i] = avCorners[i];
    rsr.rsr_avCornerUVs[i] = avUVs[i];
  }
  rsr.rsr_boxRegion = Box3f(fX0 - 0.25f, -10, fZ0 - 0.25f, fX1 + 0.25f, 10, fZ1 + 0.25f);
  return rsr;
}

const Box3f _boxWholeModel(-100, -100, -100, 100, 100, 100);

}  // namespace

// Straight down over a strip across the box: the clip angle decides which of
// the faces inside the strip take it (the box's z faces lie outside it).
TEST_F(ModelDecals, RegionDecalsKeepTheFacesWithinTheClipAngle) {
  struct SCase {
    FLOAT fClipAngle;
    std::vector<Vector3f> avFaces;
  } const acs[] = {
    {1.0f, {Vector3f(0, 1, 0)}},
    {MTH_PI / 2 + 0.1f, {Vector3f(0, 1, 0), Vector3f(1, 0, 0), Vector3f(-1, 0, 0)}},
    {MTH_PI, {Vector3f(0, 1, 0), Vector3f(0, -1, 0), Vector3f(1, 0, 0), Vector3f(-1, 0, 0)}},
    {4.0f, {Vector3f(0, 1, 0), Vector3f(0, -1, 0), Vector3f(1, 0, 0), Vector3f(-1, 0, 0)}},
  };
  for (const SCase &c : acs) {
    SCOPED_TRACE(c.fClipAngle);
    CModelRenderable *pmr = Box(Vector3f(0, 0, 0));
    CStaticStackArray<CRoadSegmentRegion> arsr;
    AddRegion(arsr, -1, 1, -0.25f, 0.25f);
    const INDEX ct = renAddModelDecal(arsr, 7, pmr->GetModelInstance(), md_pdc, c.fClipAngle, _boxWholeModel,
                                      Vector3f(0, -1, 0));
    ASSERT_GT(ct, 0);
    CDecalTypeBatch *pdtb = FirstBatch(pmr);
    ASSERT_NE(pdtb, nullptr);
    std::vector<Vector3f> avFaces;
    const CStaticArray<UBYTE> &aub = pdtb->m_pvbVertex->GetData();
    for (INDEX i = 0; i < pdtb->m_ctVertices; i++) {
      Vector3f vNormal, vPosition;
      memcpy(&vNormal.x, &aub[pdtb->m_ulNormalOffset + i * 12], 12);
      memcpy(&vPosition.x, &aub[pdtb->m_ulPositionOffset + i * 12], 12);
      EXPECT_LE(std::fabs(vPosition.z), 0.25f + 1e-5f);
      const Vector3f vFace(std::round(vNormal.x), std::round(vNormal.y), std::round(vNormal.z));
      if (std::find(avFaces.begin(), avFaces.end(), vFace) == avFaces.end()) avFaces.push_back(vFace);
    }
    EXPECT_EQ(avFaces.size(), c.avFaces.size());
    for (const Vector3f &v : c.avFaces) EXPECT_NE(std::find(avFaces.begin(), avFaces.end(), v), avFaces.end());
  }
}

// The top face's coordinates: spread over the corners piecewise, or from the
// texture matrix; a stretched model takes the region in its stretched space.
// The decal lies under its identifier.
TEST_F(ModelDecals, RegionDecalsTakeTheirCoordinatesFromCornersOrMatrix) {
  struct SCase {
    Vector3f vStretch;
    BOOL bMatrix;
  } const acs[] = {{Vector3f(1, 1, 1), FALSE}, {Vector3f(2, 1, 1), FALSE}, {Vector3f(2, 1, 1), TRUE}};
  for (const SCase &c : acs) {
    SCOPED_TRACE(c.vStretch.x + (c.bMatrix ? 10.0f : 0.0f));
    CModelRenderable *pmr = Box(Vector3f(0, 0, 0));
    pmr->SetStretch(c.vStretch);
    CStaticStackArray<CRoadSegmentRegion> arsr;
    CRoadSegmentRegion &rsr = AddRegion(arsr, -1, 1, -0.25f, 0.25f);
    if (c.bMatrix) {
      rsr.rsr_iUseTextureMatrix = 1;
      rsr.rsr_mTexture = Matrix44f::FromRows(Vector4f(0.5f, 0, 0, 3), Vector4f(0, 0, 2, 0), Vector4f(0, 0, 1, 0),
                                             Vector4f(0, 0, 0, 1));
    }
    ASSERT_GT(renAddModelDecal(arsr, 77, pmr->GetModelInstance(), md_pdc, 0.5f, _boxWholeModel, Vector3f(0, -1, 0)),
              0);
    CDecalTypeBatch *pdtb = FirstBatch(pmr);
    ASSERT_NE(pdtb, nullptr);
    ASSERT_EQ(pdtb->m_adgDecals.Count(), 1);
    EXPECT_EQ(pdtb->m_adgDecals[0].dg_ulDecalID, 77u);
    std::vector<Vector3f> av;
    std::vector<Vector2f> avUV;
    ReadVertices(*pdtb, av, avUV);
    ASSERT_FALSE(av.empty());
    for (size_t i = 0; i < av.size(); i++) {
      EXPECT_NEAR(av[i].y, 1.0f, 1e-5f);
      const FLOAT fX = av[i].x * c.vStretch.x, fZ = av[i].z * c.vStretch.z;
      EXPECT_LE(std::fabs(fZ), 0.25f + 1e-5f);
      Vector2f vExpected;
      if (c.bMatrix) {
        vExpected = Vector2f(0.5f * fX + 3.0f, 2.0f * fZ);
      } else if (fZ > fX / 4.0f) {
        vExpected = Vector2f((fX + 1.0f) / 2.0f, 2.0f * fZ + 0.5f);
      } else {
        vExpected = Vector2f(fX - 2.0f * fZ + 0.5f, 2.0f * fZ + 0.5f);
      }
      EXPECT_NEAR(avUV[i].x, vExpected.x, 1e-4f) << fX << " " << fZ;
      EXPECT_NEAR(avUV[i].y, vExpected.y, 1e-4f) << fX << " " << fZ;
    }
    mdlRemoveModelDecals(pmr->GetModelInstance(), 77);
    EXPECT_EQ(pmr->GetModelInstance()->mi_pmdhDecals->mdh_ctTriangles, 0);
  }
}

TEST_F(ModelDecals, RegionDecalsNeedAnInstanceAConfigurationAndSoundRegions) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  struct SCase {
    const char *strName;
    BOOL bInstance, bConfig;
    Box3f boxModel;
    Vector3f vStretch;
    FLOAT fPlaneDistance, fBoxEnd;
  } const acs[] = {
    {"no instance", FALSE, TRUE, _boxWholeModel, Vector3f(1, 1, 1), 1.0f, 1.25f},
    {"no configuration", TRUE, FALSE, _boxWholeModel, Vector3f(1, 1, 1), 1.0f, 1.25f},
    {"a box away from the model", TRUE, TRUE, Box3f(5, -1, -1, 6, 2, 1), Vector3f(1, 1, 1), 1.0f, 1.25f},
    {"a zero stretch", TRUE, TRUE, _boxWholeModel, Vector3f(1, 0, 1), 1.0f, 1.25f},
    {"a plane that is not a number", TRUE, TRUE, _boxWholeModel, Vector3f(1, 1, 1), fNaN, 1.25f},
    {"a box that is not a number", TRUE, TRUE, _boxWholeModel, Vector3f(1, 1, 1), 1.0f, fNaN},
  };
  for (const SCase &c : acs) {
    SCOPED_TRACE(c.strName);
    CModelRenderable *pmr = Box(Vector3f(0, 0, 0));
    pmr->GetModelInstance()->mi_vStretch = c.vStretch;
    CStaticStackArray<CRoadSegmentRegion> arsr;
    CRoadSegmentRegion &rsr = AddRegion(arsr, -1, 1, -0.25f, 0.25f);
    rsr.rsr_avPlanes[2].w = c.fPlaneDistance;
    rsr.rsr_boxRegion.x1 = c.fBoxEnd;
    CModelInstance *pmi = c.bInstance ? pmr->GetModelInstance() : nullptr;
    EXPECT_EQ(renAddModelDecal(arsr, 3, pmi, c.bConfig ? md_pdc.Get() : nullptr, MTH_PI, c.boxModel,
                               Vector3f(0, -1, 0)),
              0);
    EXPECT_EQ(pmr->GetModelInstance()->mi_pmdhDecals, nullptr);
  }
}

// A game's frame whose budget of new decal triangles is spent refuses a
// spawned decal but still lays a region decal whole.
TEST_F(ModelDecals, RegionDecalsAreNotHeldToTheFrameBudget) {
  CFixedTimeGame game;
  prjSetProjectInstance(&game);
  dcl_ctNewTrianglesThisFrame = dcl_ctMaxNewTrianglesPerFrame;
  CModelRenderable *pmr = Box(Vector3f(0, 0, 0));
  EXPECT_EQ(Project(pmr, FrontPlacement(Vector3f(0, 0, 0))), 0);
  CStaticStackArray<CRoadSegmentRegion> arsr;
  AddRegion(arsr, -1, 1, -0.25f, 0.25f);
  EXPECT_GT(renAddModelDecal(arsr, 4, pmr->GetModelInstance(), md_pdc, 0.5f, _boxWholeModel, Vector3f(0, -1, 0)), 0);
  prjSetProjectInstance(nullptr);
}

TEST(BoneInfluences, PackToFourBytesSummingTo255) {
  struct SCase {
    const char *c_strName;
    std::vector<FLOAT> c_afWeights;
    std::vector<SLONG> c_aiIndices;
    ULONG c_ulIndices;
    INDEX c_iSum;
  };
  const SCase acCases[] = {
    {"thirds and a crumb", {0.333f, 0.333f, 0.333f, 0.001f}, {1, 2, 3, 4}, 0x04030201UL, 255},
    // Without weights nothing could be raised: four zero bytes.
    {"all zero", {0, 0, 0, 0}, {7, 8, 9, 10}, 0, 0},
    // The four strongest of twelve, strongest first; negatives dropped.
    {"twelve", {0.1f, 0.05f, -1.0f, 0.3f, 0.0f, 0.2f, 0.01f, 0.02f, 0.03f, 0.04f, 0.25f, 0.06f},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0x01060B04UL, 255},
    {"one", {0.5f}, {9}, 9, 255},
    {"two that round up", {0.5f, 0.5f}, {1, 2}, 0x0201UL, 255},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.c_strName);
    SLONG ai[12] = {};
    FLOAT af[12] = {};
    for (size_t i = 0; i < c.c_afWeights.size(); i++) af[i] = c.c_afWeights[i], ai[i] = c.c_aiIndices[i];
    ULONG ulIndices = 0xDEADBEEF, ulWeights = 0xDEADBEEF;
    renPackBoneInfluences(ai, af, ulIndices, ulWeights);
    EXPECT_EQ(ulIndices, c.c_ulIndices);
    INDEX iSum = 0;
    for (INDEX i = 0; i < 4; i++) iSum += (ulWeights >> (8 * i)) & 0xFF;
    EXPECT_EQ(iSum, c.c_iSum);
    if (c.c_iSum == 0) {
      EXPECT_EQ(ulWeights, 0u);
    }
  }
}
