// The probe-light baker's preview on a recording device: what it draws with
// and without a probe and a reflection texture, the constants its programs
// read, and where the two spheres stand.

#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Texture/Bakers/ProbeLight/ProbeLightBaker.h"
#include "Engine/Graphics/Texture/Kinds/DynamicLightMultiContentTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Rendering/Renderables/ProbeShaderService.h"
#include "Engine/Rendering/Renderables/ProbeSphere.h"
#include <gtest/gtest.h>

namespace {

class ProbePreview : public testing::Test {
protected:
  CGfxDevice *ppt_pgdPrevious = nullptr;
  CRecordingDevice ppt_dev;
  SProbeShaderService ppt_pssPrevious;
  BOOL ppt_bPrebaked = FALSE;
  CProbeLightBakerRenderable *ppt_pplb = nullptr;

  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    ppt_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    ppt_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &ppt_dev;
    ppt_pssPrevious = ren_pssProbeShader;
    ppt_bPrebaked = ren_bPrebakedDynamicLights;
    ren_pssProbeShader.pss_iVertexProgram = 7;
    ren_pssProbeShader.pss_iPixelProgram = 8;
    ren_pssProbeShader.pss_iSphereBuffer = shaCreateUnitSphereBuffer(1, ren_pssProbeShader.pss_ctSphereTriangles);
    // The viewer 5 in front of the origin, looking down -Z.
    ppt_dev.SetViewPlacement(Matrix34f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -5));
    ppt_pplb = new (mdTypeOf<CProbeLightBakerRenderable>()) CProbeLightBakerRenderable;
    ppt_pplb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
    ppt_pplb->plb_fPreviewSize = 0.5f;
  }
  void TearDown(void) override {
    ppt_pplb->DeleteSubtree();
    ppt_dev.DeleteBuffer(ren_pssProbeShader.pss_iSphereBuffer);
    ren_pssProbeShader = ppt_pssPrevious;
    ren_bPrebakedDynamicLights = ppt_bPrebaked;
    GfxTestForgetTables();
    gfx_pGfxDevice = ppt_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  FLOAT PixelConstant(INDEX iRegister, INDEX iComponent) const {
    return ppt_dev.rd_afPixelConstants[iRegister * 4 + iComponent];
  }
  FLOAT VertexConstant(INDEX iRegister, INDEX iComponent) const {
    return ppt_dev.rd_afVertexConstants[iRegister * 4 + iComponent];
  }
};

TEST_F(ProbePreview, DrawsTheLitSphereAndTheReflectionSphereBesideIt) {
  // Without a probe nothing is drawn.
  ppt_pplb->Render(nullptr);
  EXPECT_TRUE(ppt_dev.rd_ardDraws.empty());

  Ptr<CProbeResource> ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
  ppt_pplb->plb_ppr = ppr;
  ren_bPrebakedDynamicLights = FALSE;
  for (INDEX k = 0; k < SHC_COEFFICIENTS; k++) ppr->pr_avSHC[k] = Vector4f((FLOAT)k + 1, 0, 0, 0);
  ppr->pr_fContrast = 0.5f;
  ppt_pplb->Render(nullptr);
  ASSERT_EQ(ppt_dev.rd_ardDraws.size(), 1u);
  EXPECT_EQ(ppt_dev.rd_ardDraws[0].rd_ctPrimitives, ren_pssProbeShader.pss_ctSphereTriangles);
  EXPECT_EQ(ppt_dev.rd_ardDraws[0].rd_iPixelProgram, 8);
  EXPECT_EQ(ppt_dev.gd_iVertexProgram, 7);
  // c0 the eye, c1-c9 the coefficients as renderers read them.
  EXPECT_EQ(PixelConstant(0, 2), 5.0f);
  EXPECT_EQ(PixelConstant(1, 0), 1.0f);
  EXPECT_EQ(PixelConstant(2, 0), 1.0f);
  EXPECT_EQ(PixelConstant(9, 0), 4.5f);
  EXPECT_FALSE(ppt_dev.rd_abPixelBools[0]);
  // The object to world matrix in c4-c6: the preview size, at the position.
  EXPECT_EQ(VertexConstant(4, 0), 0.5f);
  EXPECT_EQ(VertexConstant(4, 3), 1.0f);
  EXPECT_EQ(VertexConstant(5, 3), 2.0f);
  EXPECT_EQ(VertexConstant(6, 3), 3.0f);

  ppr->pr_ptxEnvReflection = new (mdTypeOf<CDynamicLightMultiContentTexture>()) CDynamicLightMultiContentTexture;
  ppt_dev.rd_ardDraws.clear();
  ppt_pplb->Render(nullptr);
  ASSERT_EQ(ppt_dev.rd_ardDraws.size(), 2u);
  // The second sphere 2.25 sizes along the view's right axis.
  EXPECT_FLOAT_EQ(VertexConstant(4, 3), 1.0f + 2.25f * 0.5f);
  EXPECT_EQ(VertexConstant(5, 3), 2.0f);
  EXPECT_NE(ppt_dev.rd_arsSamplers[0].rs_iTexture, -1);
  EXPECT_FALSE(ppt_dev.rd_abPixelBools[0]);
}

TEST_F(ProbePreview, PickingHitsEitherSphereNearerThanTheNearestSoFar) {
  const SEditorPickRay eprBefore = renEditorPickRay;
  struct SPickCase { Vector3f vOrigin; FLOAT fMin, fNearest; FLOAT fResult, fNearestAfter; };
  // The lit sphere at (1, 2, 3), radius 0.5; the reflection sphere 1.125
  // to its right, radius 0.25. Rays look down -Z from z = 10.
  const SPickCase apc[] = {
    {Vector3f(1, 2, 10), 0.0f, 100.0f, 1.0f, 6.5f},
    {Vector3f(2.125f, 2, 10), 0.0f, 100.0f, 1.0f, 6.75f},
    {Vector3f(1, 2, 10), 0.0f, 5.0f, 0.0f, 5.0f},     // a nearer hit already
    {Vector3f(1, 2, 10), 8.0f, 100.0f, 0.0f, 100.0f},  // both sides before the minimum
    {Vector3f(1.7f, 2, 10), 0.0f, 100.0f, 0.0f, 100.0f},
  };
  for (const SPickCase &pc : apc) {
    renEditorPickRay.epr_vOrigin = pc.vOrigin;
    renEditorPickRay.epr_vDirection = Vector3f(0, 0, -1);
    renEditorPickRay.epr_fMinDistance = pc.fMin;
    renEditorPickRay.epr_fNearest = pc.fNearest;
    EXPECT_EQ(ppt_pplb->TestRay(), pc.fResult) << pc.vOrigin.x << " " << pc.fMin;
    EXPECT_FLOAT_EQ(renEditorPickRay.epr_fNearest, pc.fNearestAfter) << pc.vOrigin.x << " " << pc.fMin;
  }
  renEditorPickRay = eprBefore;
}

}  // namespace
