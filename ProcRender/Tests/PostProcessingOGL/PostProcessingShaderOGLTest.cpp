// The post-processing shader on the GL device over a flat HDR image: the
// simple pass and the final pass write what their formulas give, eye
// adaptation brings a grey to the desired luminance, the adapted value comes
// back to the CPU through the canvas lock as many frames late as the ring is
// long, and a pass without its program or post-processing switched off
// copies the image.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "ProcRender/PostProcessing/PostProcessHandler.h"
#include "ProcRender/PostProcessing/PostProcessingShader.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "ProcRender/ProcRenderSources.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

#define PPO_WIDTH 32
#define PPO_HEIGHT 16

class PostProcessingShaderOGL : public testing::Test {
protected:
  CGfxDeviceOGL *ppo_pgd = nullptr;
  CTextureCanvas *ppo_ptcSource = nullptr;
  CTextureCanvas *ppo_ptcTarget = nullptr;
  FLOAT ppo_fFixedEV = efx_fFixedEV, ppo_fNormalize = gfx_fNormalizeHDROutput;
  BOOL ppo_bAuto = efx_bAutoExposure, ppo_bUse = gfx_bUsePostprocessing;
  INDEX ppo_iRing = efx_iReadLumBuffers;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    ppo_pgd = COGLTestEnvironment::Device();
    shaRegisterEngineSources();
    prcRegisterProcRenderSources();
    shaClearSourceCache();
    renStartRendererService();
    texStartTextureCanvasPool();
    svcStartPostProcessingShader();
    ppo_ptcSource = ppo_pgd->CreateTextureCanvas(PPO_WIDTH, PPO_HEIGHT, FALSE, GFX_RGBA32F, GFX_FORMAT_NONE, 1);
    ppo_ptcTarget = ppo_pgd->CreateTextureCanvas(PPO_WIDTH, PPO_HEIGHT, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    ASSERT_NE(ppo_ptcSource, nullptr);
    ASSERT_NE(ppo_ptcTarget, nullptr);
  }
  void TearDown() override {
    if (ppo_pgd == nullptr) return;
    efx_fFixedEV = ppo_fFixedEV;
    gfx_fNormalizeHDROutput = ppo_fNormalize;
    efx_bAutoExposure = ppo_bAuto;
    gfx_bUsePostprocessing = ppo_bUse;
    efx_iReadLumBuffers = ppo_iRing;
    renSetHDROutputScale(1.0f);
    renSetPostProcessHandler(nullptr);
    if (ppo_ptcSource != nullptr) ppo_pgd->DeleteCanvas(ppo_ptcSource);
    if (ppo_ptcTarget != nullptr) ppo_pgd->DeleteCanvas(ppo_ptcTarget);
    svcStopPostProcessingShader();
    texStopTextureCanvasPool();
    renStopRendererService();
  }

  // Every texel of the source the colour.
  void FillSource(FLOAT fR, FLOAT fG, FLOAT fB) {
    std::vector<FLOAT> af((size_t)PPO_WIDTH * PPO_HEIGHT * 4);
    for (size_t i = 0; i < af.size(); i += 4) {
      af[i] = fR;
      af[i + 1] = fG;
      af[i + 2] = fB;
      af[i + 3] = 1.0f;
    }
    ppo_pgd->UploadTexture(ppo_ptcSource->GetTextureHandle(), af.data(), GFX_RGBA32F, 0, 0, 0, 0);
  }
  // One frame of the shader from the source into the target.
  INDEX Run(ULONG ulLevel, CPostProcessParams *ppp = nullptr) {
    ppo_pgd->SetDrawPort(ppo_ptcSource->cv_pdpDrawPort, 0);
    CPostProcessingShader *pps = ppsGetPostProcessingShader();
    pps->Begin(ppo_ptcSource->cv_pdpDrawPort, ppo_ptcTarget->cv_pdpDrawPort, ppp, ulLevel);
    const INDEX ctPasses = pps->Render(nullptr, 0);
    ppo_pgd->Finish(FALSE);
    return ctPasses;
  }
  // The target's centre pixel (0xAARRGGBB).
  ULONG Centre(void) {
    PIX pixW = 0, pixH = 0;
    UBYTE *pub = ppo_pgd->GrabDrawPort(ppo_ptcTarget->cv_pdpDrawPort, pixW, pixH, TRUE);
    if (pub == nullptr) return 0;
    const ULONG ul = ((const ULONG *)pub)[(size_t)(pixH / 2) * pixW + pixW / 2];
    memFree(pub);
    return ul;
  }
};

// A byte of a channel, 0 red, 1 green, 2 blue.
INDEX Channel(ULONG ul, INDEX i) { return (INDEX)((ul >> (16 - 8 * i)) & 0xFF); }

void ExpectColor(ULONG ul, FLOAT fR, FLOAT fG, FLOAT fB) {
  const FLOAT af[3] = {fR, fG, fB};
  for (INDEX i = 0; i < 3; i++) {
    const INDEX iWant = (INDEX)std::lround(std::clamp(af[i], 0.0f, 1.0f) * 255.0f);
    EXPECT_NEAR(Channel(ul, i), iWant, 2) << "channel " << i;
  }
}

FLOAT Gamma(FLOAT f) { return std::pow(f, 1.0f / 2.2f); }

}  // namespace

TEST_F(PostProcessingShaderOGL, TheSimplePassExposesCompressesAndAppliesGamma) {
  efx_fFixedEV = 1.0f;
  FillSource(0.5f, 1.0f, 2.0f);
  EXPECT_EQ(Run(HDRL_CONVERTTOLDR), 1);
  // Exposure 2^-1, then c / (1 + c), then gamma 2.2.
  ExpectColor(Centre(), Gamma(0.25f / 1.25f), Gamma(0.5f / 1.5f), Gamma(1.0f / 2.0f));
}

TEST_F(PostProcessingShaderOGL, ToneMappingWithoutBloomOrRampSaturatesAfterGamma) {
  efx_bAutoExposure = FALSE;
  efx_fFixedEV = 0.0f;
  FillSource(0.5f, 1.0f, 2.0f);
  EXPECT_GE(Run(HDRL_CONVERTTOLDR | HDRL_TONEMAPPING), 1);
  // Variant 1: gamma, then saturate (variant 0 would compress instead).
  ExpectColor(Centre(), Gamma(0.5f), 1.0f, 1.0f);
}

TEST_F(PostProcessingShaderOGL, EyeAdaptationBringsAGreyToTheDesiredLuminance) {
  efx_bAutoExposure = TRUE;
  FillSource(0.72f, 0.72f, 0.72f);
  CPostProcessParams ppp;  // adapts at once, EV compensation 1
  EXPECT_GE(Run(HDRL_CONVERTTOLDR | HDRL_TONEMAPPING | HDRL_IMAGEPROCESSING, &ppp), 6);
  // 0.72 is two stops above 0.18: the multiplier is 1/4.
  const FLOAT fWant = Gamma(0.18f);
  ExpectColor(Centre(), fWant, fWant, fWant);
}

TEST_F(PostProcessingShaderOGL, TheAdaptedValueReachesTheCPUAsManyFramesLateAsTheRingIsLong) {
  efx_bAutoExposure = TRUE;
  gfx_fNormalizeHDROutput = 1.0f;
  CPostProcessParams ppp;
  const ULONG ulLevel = HDRL_CONVERTTOLDR | HDRL_TONEMAPPING | HDRL_IMAGEPROCESSING;
  for (INDEX ctRing : {1, 2}) {
    // A fresh ring and adaptation.
    svcStopPostProcessingShader();
    svcStartPostProcessingShader();
    efx_iReadLumBuffers = ctRing;
    renSetHDROutputScale(1.0f);
    std::vector<FLOAT> afScales;
    for (INDEX iFrame = 0; iFrame < 4; iFrame++) {
      // The scene's shaders scale their colours by the output scale.
      const FLOAT f = 0.72f * renGetHDROutputScale();
      FillSource(f, f, f);
      Run(ulLevel, &ppp);
      afScales.push_back(renGetHDROutputScale());
    }
    // The ring's canvases get the adapted value of the frame before the
    // measure; a lock reads the one written a ring's length ago.
    const INDEX iFirstAdapted = ctRing + 1;
    for (INDEX i = 0; i < 4; i++) {
      EXPECT_FLOAT_EQ(afScales[(size_t)i], i >= iFirstAdapted ? 0.25f : 1.0f) << ctRing << " frame " << i;
    }
  }
}

TEST_F(PostProcessingShaderOGL, APassWithoutItsProgramCopiesTheImage) {
  FillSource(0.25f, 0.5f, 2.0f);
  CPostProcessingShader *pps = ppsGetPostProcessingShader();
  const INDEX iSimple = pps->pps_iSimplePostprocessPS;
  const INDEX iFinal = pps->pps_aiFinalPassPS[PPFP_TONEMAPPING];
  pps->pps_iSimplePostprocessPS = ppo_pgd->DeclarePixelProgram("this is not a program", "SimplePostprocess", "");
  pps->pps_aiFinalPassPS[PPFP_TONEMAPPING] = ppo_pgd->DeclarePixelProgram("nor this", "FinalPass", "");
  EXPECT_EQ(Run(HDRL_CONVERTTOLDR), 1);
  ExpectColor(Centre(), 0.25f, 0.5f, 1.0f);
  efx_bAutoExposure = FALSE;
  FillSource(0.5f, 0.25f, 0.0f);
  EXPECT_GE(Run(HDRL_CONVERTTOLDR | HDRL_TONEMAPPING), 1);
  ExpectColor(Centre(), 0.5f, 0.25f, 0.0f);
  ppo_pgd->DeleteProgram(pps->pps_iSimplePostprocessPS);
  ppo_pgd->DeleteProgram(pps->pps_aiFinalPassPS[PPFP_TONEMAPPING]);
  pps->pps_iSimplePostprocessPS = iSimple;
  pps->pps_aiFinalPassPS[PPFP_TONEMAPPING] = iFinal;
}

TEST_F(PostProcessingShaderOGL, WithPostProcessingOffEveryLevelAboveOneCopies) {
  CPostProcessHandler pph;
  renSetPostProcessHandler(&pph);
  FillSource(0.25f, 0.5f, 2.0f);
  gfx_bUsePostprocessing = FALSE;
  for (ULONG ulLevel : {2UL, 6UL, 30UL}) {
    ppo_pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0, 1.0f, 0);
    renApplyPostProcessing(ppo_ptcSource->cv_pdpDrawPort, ppo_ptcTarget->cv_pdpDrawPort, ulLevel);
    ExpectColor(Centre(), 0.25f, 0.5f, 1.0f);
  }
  // Switched on, the handler post-processes.
  gfx_bUsePostprocessing = TRUE;
  efx_fFixedEV = 0.0f;
  renApplyPostProcessing(ppo_ptcSource->cv_pdpDrawPort, ppo_ptcTarget->cv_pdpDrawPort, HDRL_CONVERTTOLDR);
  ExpectColor(Centre(), Gamma(0.2f), Gamma(1.0f / 3.0f), Gamma(2.0f / 3.0f));
}

TEST_F(PostProcessingShaderOGL, MotionBlurStartsItsHistoryWithACopyThenBlendsATenth) {
  // Motion blur steps only while the game's timer runs.
  CSimulation *psim = new CSimulation;
  simSetCurrentSimulation(psim);
  efx_bAutoExposure = FALSE;
  efx_fFixedEV = 0.0f;
  CPostProcessParams ppp;
  ppp.ppp_fMotionBlur = 1.0f;
  const ULONG ulLevel = HDRL_CONVERTTOLDR | HDRL_TONEMAPPING | HDRL_CAMERAEFFECTS | HDRL_IMAGEPROCESSING;
  FillSource(1.0f, 0.0f, 0.0f);
  EXPECT_GE(Run(ulLevel, &ppp), 3);
  ExpectColor(Centre(), 1.0f, 0.0f, 0.0f);
  FillSource(0.0f, 0.0f, 1.0f);
  Run(ulLevel, &ppp);
  // Strength 1: one tenth of the new frame over the history.
  ExpectColor(Centre(), 0.9f, 0.0f, 0.1f);
  simSetCurrentSimulation(nullptr);
  delete psim;
}
