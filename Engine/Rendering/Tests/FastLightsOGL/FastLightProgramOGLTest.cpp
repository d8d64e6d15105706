// The fast-light programs on the GL device: one light drawn over a depth
// texture of known depth, its fall-off read back at the centre pixel.
#include "Engine/Rendering/FastLights/FastLightRenCmd.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/FastLights/FastLightShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Base/Math/Projection.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Odd, so that the centre pixel's centre lies on the view axis.
#define FLP_SIZE 65

class FastLightProgramOGL : public testing::Test {
protected:
  CGfxDeviceOGL *flp_pgd = nullptr;
  CTextureCanvas *flp_ptc = nullptr;
  INDEX flp_iDepth = 0;
  CFastLightRenderable *flp_pflre = nullptr;
  Ptr<CFastLightParams> flp_pflp;
  // The device states the light changes, put back through the device so
  // that its cache and the context agree for the next test.
  BOOL flp_bBlend = FALSE, flp_bDepthTest = FALSE, flp_bDepthWrite = FALSE;
  GfxBlend flp_gbSrc = GFX_ONE, flp_gbDst = GFX_ZERO;
  GfxComp flp_gcDepth = GFX_LESS_EQUAL;
  GfxPolyFace flp_gpfCull = GFX_NONE;

  void SetUp(void) override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    flp_pgd = COGLTestEnvironment::Device();
    flp_bBlend = flp_pgd->gd_bAlphaBlend;
    flp_bDepthTest = flp_pgd->gd_bDepthTest;
    flp_bDepthWrite = flp_pgd->gd_bDepthWrite;
    flp_gbSrc = flp_pgd->gd_gbBlendSrc;
    flp_gbDst = flp_pgd->gd_gbBlendDst;
    flp_gcDepth = flp_pgd->gd_gcDepthFunc;
    flp_gpfCull = flp_pgd->gd_gpfCullFace;
    rttDeclareCore("Engine");
    shaRegisterEngineSources();
    renStartFastLightShaderService();
    ASSERT_NE(ren_flsFastLightShader.fls_iFastLightVS, 0);
    for (INDEX i = 0; i < FLS_VARIANTS; i++) ASSERT_NE(ren_flsFastLightShader.fls_aiPixelPrograms[i], 0) << i;
    ASSERT_NE(ren_flsFastLightShader.fls_aiPixelPrograms[FLS_FIXEDGES_PS], 0);
    ASSERT_NE(ren_flsFastLightShader.fls_iFixEdgesVS, 0);
    flp_ptc = flp_pgd->CreateTextureCanvas(FLP_SIZE, FLP_SIZE, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 0);
    ASSERT_NE(flp_ptc, nullptr);
    flp_iDepth = flp_pgd->CreateTexture(FLP_SIZE, FLP_SIZE, 1, FALSE, GFX_R32F);
    ASSERT_NE(flp_iDepth, 0);
    flp_pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
    flp_pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
  }
  void TearDown(void) override {
    if (flp_pflre != nullptr) flp_pflre->DeleteSubtree();
    flp_pflp = nullptr;
    if (flp_pgd == nullptr) return;
    if (flp_ptc != nullptr) flp_pgd->DeleteCanvas(flp_ptc);
    if (flp_iDepth != 0) flp_pgd->DeleteTexture(flp_iDepth);
    renStopFastLightShaderService();
    CGfxDeviceOGL *pgd = flp_pgd;
    pgd->SetBlendFunction(flp_gbSrc, flp_gbDst);
    if (flp_bBlend) pgd->EnableAlphaBlend(); else pgd->DisableAlphaBlend();
    if (flp_bDepthTest) pgd->EnableDepthTest(); else pgd->DisableDepthTest();
    if (flp_bDepthWrite) pgd->EnableDepthWrite(); else pgd->DisableDepthWrite();
    pgd->SetDepthFunction(flp_gcDepth);
    pgd->SetCullFace(flp_gpfCull);
  }

  // The scene's depth everywhere: the view distance in the stored 16-bit
  // scale over the depth range 0 .. 1.
  void SetSceneDistance(FLOAT fDistance) {
    std::vector<FLOAT> af((size_t)FLP_SIZE * FLP_SIZE, fDistance / 32752.0f);
    flp_pgd->UploadTexture(flp_iDepth, af.data(), GFX_R32F, 0, 0, 0, 0);
  }

  // The light at (0, 0, -15) in front of the camera at the origin, drawn
  // with the colour; the centre pixel's red (0..255).
  INDEX DrawLight(FLOAT fFallOff, FLOAT fSmoothness, FLOAT fColor) {
    flp_pflp->flp_fFallOff = fFallOff;
    flp_pflp->flp_fSmoothness = fSmoothness;
    flp_pflp->flp_gradColor = CGradient4f(fColor, fColor, fColor, 1.0f);
    flp_pflre->SetParams(flp_pflp.Get(), 1.0f);
    CGfxDeviceOGL *pgd = flp_pgd;
    Matrix44f mProjection;
    mthPerspectiveFromHorizontalFOV(mProjection, MTH_PI / 2, 1.0f, 0.1f, 500.0f);
    pgd->SetDrawPort(flp_ptc->cv_pdpDrawPort, 0);
    pgd->SetViewPlacement(Matrix34f::Identity());
    pgd->SetProjection(mProjection);
    pgd->Clear(1, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
    renBindFastLightVolume(flp_iDepth);
    // No depth buffer here: the volume's pixels all run.
    pgd->DisableDepthTest();
    CFastLightRenCmd flrc;
    flrc.rc_pvObject = flp_pflre;
    flrc.orc_mObject = Matrix34f(Matrix33f::Identity(), Vector3f(0, 0, -15));
    flrc.Execute();
    pgd->Finish(FALSE);
    PIX pixW = 0, pixH = 0;
    UBYTE *pub = pgd->GrabDrawPort(flp_ptc->cv_pdpDrawPort, pixW, pixH, TRUE);
    if (pub == nullptr) return -1;
    const ULONG ul = ((const ULONG *)pub)[(FLP_SIZE / 2) * pixW + FLP_SIZE / 2];
    memFree(pub);
    return (INDEX)((ul >> 16) & 0xFF);
  }
};

TEST_F(FastLightProgramOGL, FallOffOfTheQuadraticAndLinearVariants) {
  // A point 5 m beyond the light: k = 1/25.001 - 0.01 x 2 (quadratic) and
  // (1 - 0.5)² (linear); the colours bring both into the 8-bit range.
  SetSceneDistance(20.0f);
  EXPECT_NEAR(DrawLight(10.0f, 0.005f, 10.0f), 255.0f * 10.0f * (1.0f / 25.001f - 0.02f), 2.0f);
  EXPECT_NEAR(DrawLight(10.0f, 0.995f, 1.0f), 255.0f * 0.25f, 2.0f);
  // Smoothness 0.5: half way between the two.
  EXPECT_NEAR(DrawLight(10.0f, 0.5f, 2.0f), 255.0f * 2.0f * (0.019996f + (0.25f - 0.019996f) * 0.5f), 2.0f);
  // At the fall-off radius and beyond, nothing in every variant.
  for (FLOAT fDistance : {25.0f, 40.0f}) {
    SetSceneDistance(fDistance);
    for (FLOAT fSmoothness : {0.005f, 0.5f, 0.995f}) {
      EXPECT_EQ(DrawLight(10.0f, fSmoothness, 100.0f), 0) << fDistance << " " << fSmoothness;
    }
  }
}

TEST_F(FastLightProgramOGL, AViewerInsideTheVolumeSeesItsBackFaces) {
  // Fall-off 20 around a light 15 m away: the camera is inside.
  SetSceneDistance(20.0f);
  EXPECT_NEAR(DrawLight(20.0f, 0.995f, 1.0f), 255.0f * 0.75f * 0.75f, 2.0f);
}

TEST_F(FastLightProgramOGL, FileValuesAreClampedAndATinyFallOffDrawsNothing) {
  SetSceneDistance(20.0f);
  // A smoothness past 1 is written back as 1: the linear variant.
  EXPECT_NEAR(DrawLight(10.0f, 7.0f, 1.0f), 255.0f * 0.25f, 2.0f);
  EXPECT_EQ(flp_pflre->flre_pflpParams->flp_fSmoothness, 1.0f);
  EXPECT_EQ(DrawLight(0.0009f, 0.5f, 1000.0f), 0);
  EXPECT_EQ(DrawLight(-3.0f, 0.5f, 1000.0f), 0);
  EXPECT_EQ(flp_pflre->flre_pflpParams->flp_fFallOff, 0.0f);
}

}  // namespace
