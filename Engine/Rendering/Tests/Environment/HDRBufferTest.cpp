// The HDR buffers: the mode against the device's capabilities, buffers that
// only grow, targets drawn into directly, and multisampling.
#include "Engine/Rendering/HDRBuffer.h"
#include "Console/ConsoleServices.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

extern BOOL gfx_bHDRRendering;

namespace {

// Gives multisampled canvases with the count asked for (at most its own
// limit) and counts the render canvases it made.
class CHDRTestDevice : public CRecordingDevice {
public:
  INDEX htd_ctMaxSamples = 8;
  INDEX htd_ctRenderCanvases = 0;
  SCanvasSurface *NewRenderCanvas(PIX pixW, PIX pixH, BOOL bLock, GfxColorFormat gcf, GfxColorFormat gcfDepth,
                                  INDEX ctSamples) override {
    htd_ctRenderCanvases++;
    SCanvasSurface *ps = CRecordingDevice::NewRenderCanvas(pixW, pixH, bLock, gcf, gcfDepth, ctSamples);
    ps->cs_ctSamples = std::min(ctSamples, htd_ctMaxSamples);
    return ps;
  }
};

struct SHDRHeard {
  std::vector<std::string> hh_astrLines;
};
void HDRTestHear(void *pv, ULONG, const char *pch, INDEX ct) {
  ((SHDRHeard *)pv)->hh_astrLines.emplace_back(pch, (size_t)ct);
}

class HDRBuffers : public testing::Test {
protected:
  CGfxDevice *hb_pgdPrevious = nullptr;
  CHDRTestDevice hb_dev;
  std::unique_ptr<CTextureCanvas> hb_ptcTarget;
  SHDRHeard hb_heard;
  INDEX hb_iHDRSaved = 0, hb_iSamplesSaved = 0, hb_ctSetSaved = 0;

  void SetUp() override {
    hb_iHDRSaved = gfx_bHDRRendering;
    hb_iSamplesSaved = gfx_iAntiAliasingSamples;
    hb_ctSetSaved = gfx_ctMultiSamplesSet;
    hb_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    Use(GFXF_HDR64 | GFXF_HDR128);
    gfx_pGfxDevice = &hb_dev;
    gfx_iAntiAliasingSamples = 1;
    renStartHDRRenderingService();
    conAddLogListener(HDRTestHear, &hb_heard);
  }
  void TearDown() override {
    conRemoveLogListener(HDRTestHear, &hb_heard);
    renEndHDRFrame();
    renStopHDRRenderingService();
    hb_dev.SetDrawPort(nullptr, 0);
    hb_ptcTarget.reset();
    GfxTestForgetTables();
    gfx_pGfxDevice = hb_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
    gfx_bHDRRendering = hb_iHDRSaved;
    gfx_iAntiAliasingSamples = hb_iSamplesSaved;
    gfx_ctMultiSamplesSet = hb_ctSetSaved;
  }
  void Use(ULONG ulCapabilities) {
    hb_dev.rd_ulCapabilities = ulCapabilities;
    CExceptionContext ec;
    PIX w = 0, h = 0;
    hb_dev.Initialize(ec, w, h, 0);
  }
  // One frame's beginning on a new target of that size and format.
  void BeginFrame(PIX pixW, PIX pixH, GfxColorFormat gcf = GFX_RGBA8) {
    renEndHDRFrame();
    hb_dev.SetDrawPort(nullptr, 0);
    hb_ptcTarget.reset(hb_dev.CreateTextureCanvas(pixW, pixH, FALSE, gcf, GFX_DMAIN, 1));
    hb_dev.SetDrawPort(hb_ptcTarget->cv_pdpDrawPort, 0);
    renBeginHDRRendering();
  }
  INDEX CountHeard(const char *strLine) const {
    return (INDEX)std::count(hb_heard.hh_astrLines.begin(), hb_heard.hh_astrLines.end(), std::string(strLine));
  }
  static CCanvas *HDRCanvas(void) {
    CDrawPort *pdp = renGetHDRBufferDrawPort();
    return pdp != nullptr ? pdp->dp_pcvCanvas : nullptr;
  }
};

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
  EXPECT_EQ(gfx_bHDRRendering, 2);
  EXPECT_EQ(CountHeard("HDR rendering is not supported, reverting to LDR.\n"), 1);
  EXPECT_EQ(renGetHDRMode(), 0);
  EXPECT_FALSE(renIsHDRActive());
  EXPECT_EQ(HDRCanvas(), nullptr);
  EXPECT_EQ(renGetHDRDrawPort(0, 0), nullptr);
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
  EXPECT_EQ(HDRCanvas()->cv_pixWidth, 800);
  EXPECT_EQ(HDRCanvas()->cv_pixHeight, 480);
}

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
  EXPECT_EQ(renGetHDRSamplesInUse(), 4);
}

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
