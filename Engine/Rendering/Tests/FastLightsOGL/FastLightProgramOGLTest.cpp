// The fast-light programs on the GL device: one light drawn over a depth
// texture of known depth, its fall-off read back at the centre pixel; and
// the edge fix of the HDR resolve over a light buffer made by hand.
#include "Engine/Rendering/FastLights/FastLightEdges.h"
#include "Engine/Rendering/FastLights/FastLightRenCmd.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/FastLights/FastLightShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Base/Math/Algebra/Projection.h"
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

// The resolved scene and the light buffer, both 8 x 6 and grey: every
// scene pixel its own level, so a grabbed pixel tells where it came from.
#define FLE_W 8
#define FLE_H 6

class FastLightEdgesOGL : public testing::Test {
protected:
  CGfxDeviceOGL *fle_pgd = nullptr;
  CTextureCanvas *fle_ptcScene = nullptr;
  ULONG fle_ulLights = 0;
  BOOL fle_bFixSaved = ren_bFixFastLightsEdges;
  INDEX fle_iViewModeSaved = renDebugViewMode;
  ULONG fle_ulFrameSaved = gfx_ulFrameCounter;
  BOOL fle_bStarted = FALSE;

  void SetUp(void) override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    fle_pgd = COGLTestEnvironment::Device();
    rttDeclareCore("Engine");
    shaRegisterEngineSources();
    renStartRendererService();
    texStartTextureCanvasPool();
    renStartFastLightShaderService();
    fle_bStarted = TRUE;
    ASSERT_NE(ren_flsFastLightShader.fls_iFixEdgesVS, 0);
    ASSERT_NE(ren_flsFastLightShader.fls_aiPixelPrograms[FLS_FIXEDGES_PS], 0);
    fle_ptcScene = fle_pgd->CreateTextureCanvas(FLE_W, FLE_H, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 0);
    ASSERT_NE(fle_ptcScene, nullptr);
    fle_ulLights = renLeaseTextureCanvas(renMakeLeaseKey(FLE_W, FLE_H, 0x1E57ED6EUL), FLE_W, FLE_H, FALSE, GFX_RGBA8,
                                         GFX_FORMAT_NONE, 1, 0.0f, nullptr);
    ASSERT_NE(renGetLeasedCanvas(fle_ulLights), nullptr);
    std::vector<ULONG> aulScene(FLE_W * FLE_H);
    for (INDEX i = 0; i < FLE_W * FLE_H; i++) aulScene[(size_t)i] = Grey(SceneLevel(i % FLE_W, i / FLE_W));
    fle_pgd->UploadTexture(fle_ptcScene->GetTextureHandle(), aulScene.data(), GFX_RGBA8, 0, 0, 0, 0);
  }
  void TearDown(void) override {
    renSetFastLightTexture(0);
    ren_bFixFastLightsEdges = fle_bFixSaved;
    renDebugViewMode = fle_iViewModeSaved;
    gfx_ulFrameCounter = fle_ulFrameSaved;
    if (fle_pgd == nullptr) return;
    if (fle_ptcScene != nullptr) fle_pgd->DeleteCanvas(fle_ptcScene);
    if (!fle_bStarted) return;
    renStopFastLightShaderService();
    texStopTextureCanvasPool();
    renStopRendererService();
  }

  static ULONG Grey(ULONG ul) { return 0xFF000000UL | ul << 16 | ul << 8 | ul; }
  static ULONG SceneLevel(INDEX x, INDEX y) { return (ULONG)(10 + 5 * (y * FLE_W + x)); }
  // The light buffer: one level everywhere but the given texels, published
  // as this frame's.
  void PublishLights(ULONG ulLevel, const std::vector<std::pair<INDEX, ULONG>> &aiulTexels) {
    std::vector<ULONG> aul(FLE_W * FLE_H, Grey(ulLevel));
    for (const auto &t : aiulTexels) aul[(size_t)t.first] = Grey(t.second);
    fle_pgd->UploadTexture(renGetLeasedCanvas(fle_ulLights)->GetTextureHandle(), aul.data(), GFX_RGBA8, 0, 0, 0, 0);
    renSetFastLightTexture(fle_ulLights);
  }
  std::vector<ULONG> GrabScene(void) {
    fle_pgd->Finish(FALSE);
    PIX pixW = 0, pixH = 0;
    UBYTE *pub = fle_pgd->GrabDrawPort(fle_ptcScene->cv_pdpDrawPort, pixW, pixH, TRUE);
    std::vector<ULONG> aul;
    if (pub == nullptr) return aul;
    for (INDEX i = 0; i < pixW * pixH; i++) aul.push_back(((const ULONG *)pub)[i] & 0xFFu);
    memFree(pub);
    return aul;
  }
};

#define FLE_AT(x, y) ((y) * FLE_W + (x))

TEST_F(FastLightEdgesOGL, AnOutlierTakesTheSceneColourOfTheMedianNeighbour) {
  // Around the bright texel at (2, 1) the eight neighbours differ: top 10,
  // bottom 20, left 30, right 40, top-left 50, top-right 60, bottom-left 70,
  // bottom-right 80. Their median with the centre is 50, the top-left one.
  PublishLights(100, {{FLE_AT(2, 1), 250}, {FLE_AT(2, 0), 10}, {FLE_AT(2, 2), 20}, {FLE_AT(1, 1), 30},
                      {FLE_AT(3, 1), 40}, {FLE_AT(1, 0), 50}, {FLE_AT(3, 0), 60}, {FLE_AT(1, 2), 70},
                      {FLE_AT(3, 2), 80}});
  CDrawPort *pdpOther = fle_pgd->gd_pdpCurrent;
  EXPECT_TRUE(renFixFastLightEdges(fle_ptcScene->cv_pdpDrawPort));
  EXPECT_EQ(fle_pgd->gd_pdpCurrent, pdpOther);
  const std::vector<ULONG> aul = GrabScene();
  ASSERT_EQ(aul.size(), (size_t)(FLE_W * FLE_H));
  EXPECT_EQ(aul[FLE_AT(2, 1)], SceneLevel(1, 0));
  // Where the buffer is even, the scene stays in place: the columns past
  // the outlier's reach, and the bottom row.
  for (INDEX y = 0; y < FLE_H; y++) {
    for (INDEX x = 0; x < FLE_W; x++) {
      if (x < 5 && y < 4) continue;
      EXPECT_EQ(aul[FLE_AT(x, y)], SceneLevel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(FastLightEdgesOGL, TheEdgeOfTheBufferKeepsTheSceneInsideItsRectangle) {
  // A bright texel in the bottom-right corner: its window past the edges
  // reads the edge texels again, and the median is the dimmer level.
  PublishLights(100, {{FLE_AT(FLE_W - 1, FLE_H - 1), 250}});
  EXPECT_TRUE(renFixFastLightEdges(fle_ptcScene->cv_pdpDrawPort));
  const std::vector<ULONG> aul = GrabScene();
  ASSERT_EQ(aul.size(), (size_t)(FLE_W * FLE_H));
  // The last neighbour of level 100 is the bottom-left one, past the last
  // row: its scene coordinates are held to that row.
  EXPECT_EQ(aul[FLE_AT(FLE_W - 1, FLE_H - 1)], SceneLevel(FLE_W - 2, FLE_H - 1));
  EXPECT_EQ(aul[FLE_AT(0, 0)], SceneLevel(0, 0));
}

TEST_F(FastLightEdgesOGL, NothingChangesWithoutTheSwitchOrTheLightsOfThisFrame) {
  const struct {
    const char *strCase;
    BOOL bFix;
    INDEX iViewMode;
    BOOL bPublish;
    ULONG ulFrameStep;
  } acases[] = {
    {"switch off", FALSE, RSM_NORMAL, TRUE, 0},
    {"no lights drawn", TRUE, RSM_NORMAL, FALSE, 0},
    {"lights of an earlier frame", TRUE, RSM_NORMAL, TRUE, 1},
    {"overdraw view", TRUE, RSM_OVERDRAW, TRUE, 0},
  };
  for (const auto &c : acases) {
    ren_bFixFastLightsEdges = c.bFix;
    renDebugViewMode = c.iViewMode;
    renSetFastLightTexture(0);
    if (c.bPublish) PublishLights(100, {{FLE_AT(2, 1), 250}});
    gfx_ulFrameCounter += c.ulFrameStep;
    EXPECT_FALSE(renFixFastLightEdges(fle_ptcScene->cv_pdpDrawPort)) << c.strCase;
    const std::vector<ULONG> aul = GrabScene();
    ASSERT_EQ(aul.size(), (size_t)(FLE_W * FLE_H)) << c.strCase;
    for (INDEX i = 0; i < FLE_W * FLE_H; i++) {
      EXPECT_EQ(aul[(size_t)i], SceneLevel(i % FLE_W, i / FLE_W)) << c.strCase << " " << i;
    }
  }
}

}  // namespace
