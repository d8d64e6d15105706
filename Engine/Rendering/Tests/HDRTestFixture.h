/*
 * Lets tests run the HDR frame code without a real GPU and look at the canvases and log lines it
 * leaves behind. The fixture installs its recording device as the global one, starts the HDR
 * service and listens to the log. A test may call Use to change the capabilities, then BeginFrame
 * for each frame, and afterwards reads the HDR canvas, the canvas counter or the lines heard.
 * TearDown ends the open frame and stops the service before the device is taken away.
 */
#pragma once
// A recording device that gives multisampled canvases, and a fixture that
// begins HDR frames on targets it makes; the HDR settings, the device and
// the log listener are put back afterwards.
#include "Engine/Rendering/HDRBuffer.h"
#include "Console/ConsoleServices.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>

extern BOOL gfx_bHDRRendering;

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
    // The base class makes the canvas and the count is set afterwards: with the limit of 8, a
    // request for 16 gives 8 and one for 4 gives 4. A test can lower the limit to act as a weaker
    // device.
    ps->cs_ctSamples = std::min(ctSamples, htd_ctMaxSamples);
    return ps;
  }
};

// The two vectors run in parallel: entry i of both belongs to the same message.
struct SHDRHeard {
  std::vector<std::string> hh_astrLines;
  std::vector<ULONG> hh_aulLevels;
};
inline void HDRTestHear(void *pv, ULONG ulLevel, const char *pch, INDEX ct) {
  ((SHDRHeard *)pv)->hh_astrLines.emplace_back(pch, (size_t)ct);
  ((SHDRHeard *)pv)->hh_aulLevels.push_back(ulLevel);
}

class CHDRFrameFixture : public testing::Test {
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
    // The listener writes into hb_heard, so it goes before the fixture does.
    conRemoveLogListener(HDRTestHear, &hb_heard);
    renEndHDRFrame();
    renStopHDRRenderingService();
    // The draw port belongs to the target canvas and must be let go before that canvas is deleted.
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
    // The previous frame is ended and its draw port dropped first, because the reset below deletes
    // the old target.
    renEndHDRFrame();
    hb_dev.SetDrawPort(nullptr, 0);
    hb_ptcTarget.reset(hb_dev.CreateTextureCanvas(pixW, pixH, FALSE, gcf, GFX_DMAIN, 1));
    hb_dev.SetDrawPort(hb_ptcTarget->cv_pdpDrawPort, 0);
    renBeginHDRRendering();
  }
  INDEX CountHeard(const char *strLine) const {
    return (INDEX)std::count(hb_heard.hh_astrLines.begin(), hb_heard.hh_astrLines.end(), std::string(strLine));
  }
  INDEX CountHeardAt(ULONG ulLevel, const char *strLine) const {
    INDEX ct = 0;
    for (size_t i = 0; i < hb_heard.hh_astrLines.size(); i++) {
      // Each comparison adds 0 or 1, so only lines equal in both text and level count.
      ct += hb_heard.hh_astrLines[i] == strLine && hb_heard.hh_aulLevels[i] == ulLevel;
    }
    return ct;
  }
  static CCanvas *HDRCanvas(void) {
    CDrawPort *pdp = renGetHDRBufferDrawPort();
    return pdp != nullptr ? pdp->dp_pcvCanvas : nullptr;
  }
};

