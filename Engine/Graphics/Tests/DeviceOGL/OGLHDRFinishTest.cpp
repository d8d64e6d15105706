// A frame on the GL device through the HDR buffers: drawn into the
// multisampled float canvas, resolved and copied into an 8-bit target, or
// packed as RGBE into an RGBE target.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Shader/Utility/ColorConvProgram.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include <gtest/gtest.h>

// Renders one flat colour through the HDR buffers into an 8-bit or RGBE canvas and checks a pixel
// read back. The fixture saves three global settings, starts the HDR service and undoes both at
// the end. Each test picks its HDR mode and sample count before calling RenderFrame, which clears
// the HDR draw port, copies it into the target and grabs the result.
extern BOOL gfx_bHDRRendering;

namespace {

class OGLHDRFinish : public testing::Test {
protected:
  INDEX ohf_iHDR = 0, ohf_iSamples = 0, ohf_ctSet = 0;
  CGfxDeviceOGL *ohf_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    ohf_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(ohf_pgd, nullptr);
    ohf_iHDR = gfx_bHDRRendering;
    ohf_iSamples = gfx_iAntiAliasingSamples;
    ohf_ctSet = gfx_ctMultiSamplesSet;
    renStartHDRRenderingService();
  }
  // GoogleTest calls TearDown even after SetUp skipped. A null device then means the settings were
  // not saved yet, so restoring them would write zeros over the real values.
  void TearDown() override {
    if (ohf_pgd == nullptr) return;
    // RenderFrame returns without ending its frame when it gets no HDR draw port, so the frame is
    // ended here before the service stops.
    renEndHDRFrame();
    renStopHDRRenderingService();
    ohf_pgd->SetDrawPort(nullptr, 0);
    gfx_bHDRRendering = ohf_iHDR;
    gfx_iAntiAliasingSamples = ohf_iSamples;
    gfx_ctMultiSamplesSet = ohf_ctSet;
  }
  // Renders a frame of one colour (clamped HDR channels above 1 allowed)
  // through the HDR buffers into the target and reads the target's middle.
  ULONG RenderFrame(CTextureCanvas *ptcTarget, COLOR colClear) {
    ohf_pgd->SetDrawPort(ptcTarget->cv_pdpDrawPort, 0);
    renBeginHDRRendering();
    CDrawPort *pdpHDR = renGetHDRDrawPort(ptcTarget->cv_pixWidth, ptcTarget->cv_pixHeight);
    EXPECT_NE(pdpHDR, nullptr);
    if (pdpHDR == nullptr) return 0;
    ohf_pgd->SetDrawPort(pdpHDR, 0);
    ohf_pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, colClear, 1.0f, 0);
    renFinalizeHDR(ptcTarget->cv_pdpDrawPort, HDRL_COPY);
    renEndHDRFrame();
    ohf_pgd->SetDrawPort(nullptr, 0);
    UBYTE *pub = ohf_pgd->GrabCanvas(ptcTarget, 0, 0, ptcTarget->cv_pixWidth, ptcTarget->cv_pixHeight,
                                     GFX_FACE_NONE, TRUE);
    EXPECT_NE(pub, nullptr);
    if (pub == nullptr) return 0;
    // The whole target has one colour, so one pixel stands for it: element 16 * 64 + 4 = 1028 of
    // the 64 x 32 canvas. It is copied out before the grabbed memory is freed.
    const ULONG ul = ((const ULONG *)pub)[(ptcTarget->cv_pixHeight / 2) * ptcTarget->cv_pixWidth + 4];
    memFree(pub);
    return ul;
  }
};

TEST_F(OGLHDRFinish, MultisampledFloatFrameIsResolvedIntoTheTarget) {
  gfx_bHDRRendering = 1;
  gfx_iAntiAliasingSamples = 4;
  CTextureCanvas *ptc = ohf_pgd->CreateTextureCanvas(64, 32, FALSE, GFX_RGBA8, GFX_DMAIN, 1);
  ASSERT_NE(ptc, nullptr);
  const ULONG ul = RenderFrame(ptc, 0xFF3366CCUL);
  EXPECT_EQ(ul, 0xFF3366CCUL);
  CDrawPort *pdpMultisampled = renGetMultisampledHDRDrawPort();
  ASSERT_NE(pdpMultisampled, nullptr);
  // The test compares with the count the engine settled on, not with the 4 asked for, so a device
  // with fewer samples passes as long as it gives at least 2.
  EXPECT_EQ(pdpMultisampled->dp_pcvCanvas->GetSampleCount(), gfx_ctMultiSamplesSet);
  EXPECT_GE(gfx_ctMultiSamplesSet, 2);
  EXPECT_EQ(renGetHDRBufferDrawPort()->dp_pcvCanvas->GetFormat(), GFX_RGBA16F);
  ohf_pgd->DeleteCanvas(ptc);
}

TEST_F(OGLHDRFinish, RGBETargetGetsPackedColours) {
  svcStartColorConvShader();
  ASSERT_NE(sha_iColorConvPixelProgram, 0);
  gfx_bHDRRendering = 2;
  gfx_iAntiAliasingSamples = 1;
  CTextureCanvas *ptc = ohf_pgd->CreateTextureCanvas(16, 16, FALSE, GFX_RGBE8, GFX_FORMAT_NONE, 1);
  ASSERT_NE(ptc, nullptr);
  const ULONG ul = RenderFrame(ptc, 0xFFFF8040UL);
  svcStopColorConvShader();
  ohf_pgd->DeleteCanvas(ptc);
  // The colour-conversion formula for (1, 0.5, 0.25).
  const FLOAT fExp = ceilf(log2f(1.0f + exp2f(-17.0f)) * 8.0f * 255.0f / 256.0f + 128.0f) / 255.0f;
  const FLOAT fScale = exp2f(fExp * 32.0f - 16.0f);
  EXPECT_NEAR((INDEX)(ul >> 24), fExp * 255.0f, 1.0f);
  EXPECT_NEAR((INDEX)((ul >> 16) & 0xFF), 1.0f / fScale * 255.0f, 1.5f);
  EXPECT_NEAR((INDEX)((ul >> 8) & 0xFF), 0x80 / 255.0f / fScale * 255.0f, 1.5f);
}

}  // namespace
