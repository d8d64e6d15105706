// The post-processing shader's service on a recording device: the programs
// it declares (with the variation count it reports and the eight final-pass
// macro texts), what its stop gives back, and the copy that finishes a
// frame where it cannot run.
#include "ProcRender/PostProcessing/PostProcessingShader.h"
#include "ProcRender/PostProcessing/PostProcessHandler.h"
#include "ProcRender/ProcRenderModule.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Saves three global switches, sets up a common start state and puts the switches back afterwards.
// A test calls Device before it starts the service and sets its switches in between, because the
// start reads them.
class PostProcessingShader : public testing::Test {
protected:
  // These initialisers run as the fixture is constructed, before SetUp sets the version to 30, so
  // they hold the values from outside the test.
  INDEX pps_iPixelVersion = gfx_iPixelProgramVersion;
  BOOL pps_bReport = sha_bReportCreating, pps_bRealsRGB = efx_bRealsRGB;
  void SetUp() override {
    rttDeclareCore("Engine");
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
    shaRegisterEngineSources();
    gfx_iPixelProgramVersion = 30;
  }
  // The test's device; it outlives the service's stop.
  std::unique_ptr<CCurrentDevice> pps_pcd;
  // Makes the device a test runs on. The default capabilities leave out GFXF_FP16FILTER; the first
  // test adds it because it expects BLOOM_HW_BILINEAR in the bloom texts.
  CCurrentDevice &Device(ULONG ulCapabilities = GFXF_OCCLUSIONQUERY | GFXF_NONPOW2) {
    pps_pcd = std::make_unique<CCurrentDevice>(ulCapabilities);
    return *pps_pcd;
  }
  void TearDown() override {
    // The stop comes before the reset, since the service's programs live on the device. After a
    // test that has already stopped the service this is a second stop.
    svcStopPostProcessingShader();
    pps_pcd.reset();
    gfx_iPixelProgramVersion = pps_iPixelVersion;
    sha_bReportCreating = pps_bReport;
    efx_bRealsRGB = pps_bRealsRGB;
  }
  // A missing program gives a marker text of its own, so it cannot pass for a program declared
  // with empty macros, as entry 0 is expected to be.
  static std::string Macros(INDEX iProgram) {
    const TGfxProgram *ppr = gfxGetProgram(iProgram);
    return ppr != nullptr ? std::string(ppr->gp_strMacros) : std::string("<none>");
  }
};

}  // namespace

TEST_F(PostProcessingShader, StartDeclaresEveryProgramAndReportsTheVariations) {
  Device(GFXF_OCCLUSIONQUERY | GFXF_NONPOW2 | GFXF_FP16FILTER);
  sha_bReportCreating = TRUE;
  efx_bRealsRGB = FALSE;
  CLogLines ll;
  svcStartPostProcessingShader();
  BOOL bReported = FALSE;
  for (const std::string &str : ll.Lines()) {
    if (str.find("PostProcessing shaders have 38 vertex and pixel program variations.\n") != std::string::npos) {
      bReported = TRUE;
    }
  }
  EXPECT_TRUE(bReported);
  CPostProcessingShader *pps = ppsGetPostProcessingShader();
  ASSERT_NE(pps, nullptr);
  for (INDEX iProgram : {pps->pps_iSimplePostprocessPS, pps->pps_iBloomDownsamplePS, pps->pps_iLumDownsampleInitialPS,
                         pps->pps_iLumDownsample4x4PS, pps->pps_iLumDownsampleFinalPS,
                         pps->pps_iLuminanceAdaptationPS}) {
    EXPECT_NE(iProgram, 0);
  }
  EXPECT_NE(ren_epEffectPrograms.ep_iScreenQuadVS, 0);
  EXPECT_NE(pps->pps_iNeutralTexture, 0);
  // The exact sRGB curve was switched off before the start; 16-bit floats
  // filter in hardware.
  EXPECT_EQ(Macros(pps->pps_aiFinalPassPS[0]), "");
  // The index reads as a sum of features: 1 is tone mapping, 2 is bloom with its size and filter
  // macros, and 7 = 1 + 2 + 4 adds the colour ramp to both.
  EXPECT_EQ(Macros(pps->pps_aiFinalPassPS[1]), "TONE_MAPPING=1;");
  EXPECT_EQ(Macros(pps->pps_aiFinalPassPS[2]), "BLOOM=1;BLOOM_TEX_DIM=256;BLOOM_HW_BILINEAR=1;");
  EXPECT_EQ(Macros(pps->pps_aiFinalPassPS[7]),
            "TONE_MAPPING=1;COLOR_RAMP=1;BLOOM=1;BLOOM_TEX_DIM=256;BLOOM_HW_BILINEAR=1;");
  EXPECT_NE(renGetPostProcessingShaderRun(), nullptr);

  // Stopped here as well as in TearDown, to check that the service, its run hook and the shared
  // screen quad program are all given back. pps must not be used past this line.
  svcStopPostProcessingShader();
  EXPECT_EQ(ppsGetPostProcessingShader(), nullptr);
  EXPECT_EQ(renGetPostProcessingShaderRun(), nullptr);
  EXPECT_EQ(ren_epEffectPrograms.ep_iScreenQuadVS, 0);
}

TEST_F(PostProcessingShader, WithoutModel3ProgramsNothingIsDeclared) {
  Device();
  // Lowered after SetUp's 30 and before the start. The service object still exists then, but its
  // program indices stay 0.
  gfx_iPixelProgramVersion = 20;
  svcStartPostProcessingShader();
  CPostProcessingShader *pps = ppsGetPostProcessingShader();
  ASSERT_NE(pps, nullptr);
  EXPECT_EQ(pps->pps_iSimplePostprocessPS, 0);
  EXPECT_EQ(pps->pps_aiFinalPassPS[1], 0);
}

TEST_F(PostProcessingShader, OnTheSoftwareDeviceEveryLevelIsAFilteredCopy) {
  CCurrentDevice &cd = Device();
  svcStartPostProcessingShader();
  gfx_gaCurrentAPI = GFX_API_SWR;
  CRenderCanvas *prcSource = cd->CreateRenderCanvas(64, 32, FALSE, GFX_RGBA16F, GFX_FORMAT_NONE, 1);
  CRenderCanvas *prcTarget = cd->CreateRenderCanvas(64, 32, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  ASSERT_NE(prcSource, nullptr);
  ASSERT_NE(prcTarget, nullptr);
  for (ULONG ulLevel : {2UL, 6UL, 30UL}) {
    // Without the clear the second level would find two copies, its own and the first level's.
    cd->rd_arcCopies.clear();
    ppsRunPostProcessing(prcSource->cv_pdpDrawPort, prcTarget->cv_pdpDrawPort, nullptr, ulLevel);
    ASSERT_EQ(cd->rd_arcCopies.size(), 1u) << ulLevel;
    EXPECT_EQ(cd->rd_arcCopies[0].rc_pcvSource, prcSource);
    EXPECT_EQ(cd->rd_arcCopies[0].rc_pcvTarget, prcTarget);
    EXPECT_TRUE(cd->rd_arcCopies[0].rc_bFiltered);
  }
  cd->DeleteCanvas(prcSource);
  cd->DeleteCanvas(prcTarget);
}
