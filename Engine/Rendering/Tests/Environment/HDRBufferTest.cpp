// The HDR buffers: the mode against the device's capabilities, buffers that
// only grow, targets drawn into directly, and multisampling.
#include "Engine/Rendering/Tests/HDRTestFixture.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"

namespace {

using HDRBuffers = CHDRFrameFixture;

// On a device with only 64-bit HDR, setting 2 is lowered to mode 1 and warns. The settings 2, 2,
// 1, 2 give warning counts of 1, 1, 1 and 2.
TEST_F(HDRBuffers, LoweredModeWarnsAgainAfterTheSettingChangesBack) {
  Use(GFXF_HDR64);
  const char *str128 = "128-bit HDR rendering is not supported, reverting to 64-bit.\n";
  gfx_bHDRRendering = 2;
  BeginFrame(64, 32);
  EXPECT_EQ(CountHeard(str128), 1);
  EXPECT_EQ(renGetHDRMode(), 1);
  ASSERT_NE(HDRCanvas(), nullptr);
  EXPECT_EQ(HDRCanvas()->GetFormat(), GFX_RGBA16F);
  BeginFrame(64, 32);
  EXPECT_EQ(CountHeard(str128), 1);  // remembered while the setting stays
  // Setting 1 is within what the device can do, so it adds no message, but passing through it
  // makes the next 2 count as a new request.
  gfx_bHDRRendering = 1;
  BeginFrame(64, 32);
  EXPECT_EQ(CountHeard(str128), 1);
  gfx_bHDRRendering = 2;
  BeginFrame(64, 32);
  EXPECT_EQ(CountHeard(str128), 2);
}

TEST_F(HDRBuffers, DeviceWithoutHDRRendersLDR) {
  Use(0);
  gfx_bHDRRendering = 7;  // clamped to 2
  BeginFrame(64, 32);
  // The clamped value is written back into the setting itself, while the mode in use falls to 0.
  EXPECT_EQ(gfx_bHDRRendering, 2);
  // Asked for beyond the default: a warning.
  EXPECT_EQ(CountHeardAt(LL_WARNING, "HDR rendering is not supported, reverting to LDR.\n"), 1);
  EXPECT_EQ(renGetHDRMode(), 0);
  EXPECT_FALSE(renIsHDRActive());
  EXPECT_EQ(HDRCanvas(), nullptr);
  EXPECT_EQ(renGetHDRDrawPort(0, 0), nullptr);
}

TEST_F(HDRBuffers, TheDefaultModeOnADeviceWithoutHDRIsToldAsInformation) {
  Use(0);
  gfx_bHDRRendering = 1;
  BeginFrame(64, 32);
  EXPECT_EQ(CountHeardAt(LL_INFO, "HDR rendering is not supported, reverting to LDR.\n"), 1);
  EXPECT_EQ(CountHeardAt(LL_WARNING, "HDR rendering is not supported, reverting to LDR.\n"), 0);
  EXPECT_EQ(renGetHDRMode(), 0);
}

TEST_F(HDRBuffers, BuffersOnlyGrow) {
  gfx_bHDRRendering = 2;
  BeginFrame(640, 480);
  EXPECT_TRUE(renIsHDRActive());
  CCanvas *pcvFirst = HDRCanvas();
  ASSERT_NE(pcvFirst, nullptr);
  EXPECT_EQ(pcvFirst->GetFormat(), GFX_RGBA32F);
  EXPECT_EQ(pcvFirst->GetDepthFormat(), GFX_DMAIN);  // no multisampled canvas to hold depth
  BeginFrame(320, 200);
  EXPECT_EQ(HDRCanvas(), pcvFirst);
  BeginFrame(800, 300);
  ASSERT_NE(HDRCanvas(), nullptr);
  // Width and height grow separately: 640 x 480 followed by 800 x 300 gives 800 x 480. The canvas
  // is fetched again because growing may replace the one in pcvFirst.
  EXPECT_EQ(HDRCanvas()->cv_pixWidth, 800);
  EXPECT_EQ(HDRCanvas()->cv_pixHeight, 480);
}

// With a GFX_RGBA10 target HDR counts as active without a canvas of its own, and the draw port
// handed out is the target's.
TEST_F(HDRBuffers, HighPrecisionTargetIsDrawnIntoDirectly) {
  BeginFrame(64, 32, GFX_RGBA10);
  EXPECT_TRUE(renIsHDRActive());
  EXPECT_EQ(HDRCanvas(), nullptr);
  EXPECT_EQ(renGetHDRSamplesInUse(), 1);
  EXPECT_EQ(renGetHDRDrawPort(0, 0), hb_ptcTarget->cv_pdpDrawPort);
}

TEST_F(HDRBuffers, MultisampledCanvasOnlyWhenSamplesAreAsked) {
  gfx_iAntiAliasingSamples = 1;
  BeginFrame(64, 32);
  EXPECT_EQ(hb_dev.htd_ctRenderCanvases, 0);
  EXPECT_EQ(renGetMultisampledHDRDrawPort(), nullptr);
  EXPECT_EQ(gfx_ctMultiSamplesSet, 1);

  hb_dev.htd_ctMaxSamples = 2;
  gfx_iAntiAliasingSamples = 4;  // a changed count makes the buffers again
  BeginFrame(64, 32);
  EXPECT_EQ(hb_dev.htd_ctRenderCanvases, 1);
  ASSERT_NE(renGetMultisampledHDRDrawPort(), nullptr);
  EXPECT_EQ(gfx_ctMultiSamplesSet, 2);
  EXPECT_EQ(CountHeard("Using different samples count (2) for anti-aliasing than requested (4).\n"), 1);
  ASSERT_NE(HDRCanvas(), nullptr);
  EXPECT_EQ(HDRCanvas()->GetDepthFormat(), GFX_FORMAT_NONE);  // the multisampled canvas holds depth
  // This answers the requested 4, although the device was set to 2 samples.
  EXPECT_EQ(renGetHDRSamplesInUse(), 4);
}

// Release and stop leave the canvas alone while a frame is open, though the mode reads -1 at once.
// After renEndHDRFrame the same release call drops it.
TEST_F(HDRBuffers, BuffersStayWhileAFrameRendersIntoThem) {
  BeginFrame(64, 32);
  CCanvas *pcv = HDRCanvas();
  ASSERT_NE(pcv, nullptr);
  renReleaseHDRBuffers();
  renStopHDRRenderingService();
  EXPECT_EQ(HDRCanvas(), pcv);
  EXPECT_EQ(renGetHDRMode(), -1);
  renEndHDRFrame();
  EXPECT_FALSE(renIsHDRActive());
  EXPECT_EQ(renGetHDRTargetDrawPort(), nullptr);
  renReleaseHDRBuffers();
  EXPECT_EQ(HDRCanvas(), nullptr);
}

TEST_F(HDRBuffers, ViewSizeIsFittedIntoTheHDRCanvas) {
  BeginFrame(1024, 768);
  // A view that is too large is scaled by the smaller ratio: 2000 x 1000 takes 1024 / 2000 = 0.512
  // and becomes 1024 x 512. A view that fits is not enlarged. 0 x 0 keeps the size of the row
  // before, so the order of the last two rows matters.
  struct SCase { PIX w, h, ewant, hwant; } acase[] = {
    {2000, 1000, 1024, 512}, {1000, 2000, 384, 768}, {300, 200, 300, 200}, {0, 0, 300, 200},
  };
  for (const SCase &c : acase) {
    CDrawPort *pdp = renGetHDRDrawPort(c.w, c.h);
    ASSERT_NE(pdp, nullptr);
    EXPECT_EQ(pdp->GetFullWidth(), c.ewant) << c.w << "x" << c.h;
    EXPECT_EQ(pdp->GetFullHeight(), c.hwant) << c.w << "x" << c.h;
    EXPECT_EQ(pdp->GetVisibleWidth(), c.ewant);
  }
}

}  // namespace
