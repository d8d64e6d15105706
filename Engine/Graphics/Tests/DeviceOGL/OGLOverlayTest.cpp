// On the GL device: the profile overlay's panel against its reference image
// (set VIMO_WRITE_REFERENCE=1 to write it again), the timed speed test with
// its progress bar, and the graphics performance test.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DrawPorts/ProfileOverlay.h"
#include "Engine/Graphics/Startup/PerformanceTest.h"
#include "Engine/Graphics/Startup/SpeedTest.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

#define OGL_OVERLAY_WIDTH 320
#define OGL_OVERLAY_HEIGHT 160

// The built-in font is the default while a test runs, so the panel's texts
// are drawn.
class OGLOverlay : public testing::Test {
protected:
  CFontInstance oo_fi;
  CFontInstance *oo_pfiPrevious = nullptr;
  BOOL oo_bStarted = FALSE;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    oo_fi.SetFont(fntCreateBuiltInFont());
    oo_pfiPrevious = gfxGetDefaultFont();
    gfxSetDefaultFont(&oo_fi);
    oo_bStarted = TRUE;
  }
  void TearDown() override {
    if (oo_bStarted) gfxSetDefaultFont(oo_pfiPrevious);
  }
};

// Clears a canvas and draws the overlay over most of it (when it is on);
// gives the canvas read back.
std::vector<ULONG> OGLOverlayDraw(CRenderCanvas *prc) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFF405060UL, 1.0f, 0);
    gfxDrawProfileOverlay(Box2l(8, 6, OGL_OVERLAY_WIDTH - 8, OGL_OVERLAY_HEIGHT - 6));
  }
  ULONG *pul = (ULONG *)pgd->GrabCanvas(prc, 0, 0, OGL_OVERLAY_WIDTH, OGL_OVERLAY_HEIGHT, GFX_FACE_NONE, TRUE);
  std::vector<ULONG> aul;
  if (pul == nullptr) return aul;
  aul.assign(pul, pul + OGL_OVERLAY_WIDTH * OGL_OVERLAY_HEIGHT);
  memFree(pul);
  return aul;
}

TEST_F(OGLOverlay, TheProfilePanelMatchesItsReference) {
  // A scope of its own, found by the output filter and open: its line and
  // its three children's, each with its count per frame, the second child
  // selected.
  CProfileTimer *pptTop = prfGetChildNode(prfGetRootNode(), IDENT("OverlayTest"));
  FLOAT fCount = 1.0f;
  for (const char *strName : {"Alpha", "Beta", "Gamma"}) {
    prfGetChildNode(pptTop, IDENT(strName))->pt_fShownCount = fCount;
    fCount *= 10.0f;
  }
  const ULONG ulFlags = pptTop->pt_ulFlags;
  pptTop->pt_ulFlags |= PTF_OPEN;
  const SProfileReportState prsSaved = prfReportState;
  prfReportState.prs_strOutputFilter = "OverlayTest";
  prfReportState.prs_iSelectedRow = 2;
  CRenderCanvas *prc =
    gfx_pGfxDevice->CreateRenderCanvas(OGL_OVERLAY_WIDTH, OGL_OVERLAY_HEIGHT, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  ASSERT_NE(prc, nullptr);
  // Off, the overlay draws nothing.
  const std::vector<ULONG> aulOff = OGLOverlayDraw(prc);
  ASSERT_EQ(aulOff.size(), (size_t)OGL_OVERLAY_WIDTH * OGL_OVERLAY_HEIGHT);
  EXPECT_EQ(gfxTestCountDifferentPixels(aulOff.data(), std::vector<ULONG>(aulOff.size(), 0xFF405060UL).data(),
                                        (INDEX)aulOff.size(), 0), 0);
  prfReportState.prs_bOverlay = TRUE;
  // A print asked for: the lines drawn go to the log once.
  prfReportState.prs_bPrintRequested = TRUE;
  CLogLines ll;
  const std::vector<ULONG> aul = OGLOverlayDraw(prc);
  EXPECT_FALSE(prfReportState.prs_bPrintRequested);
  EXPECT_EQ(ll.Count(LL_LOG, " Beta "), 1);
  EXPECT_EQ(ll.Count(LL_LOG, "-OverlayTest "), 1);
  gfx_pGfxDevice->DeleteCanvas(prc);
  const SProfileReportState prsDrawn = prfReportState;
  prfReportState = prsSaved;
  pptTop->pt_ulFlags = ulFlags;
  ASSERT_EQ(aul.size(), (size_t)OGL_OVERLAY_WIDTH * OGL_OVERLAY_HEIGHT);
  EXPECT_EQ(prsDrawn.prs_iSelectedRow, 2);
  EXPECT_NE(strstr(prsDrawn.prs_strShownLines, "\n Beta "), nullptr) << prsDrawn.prs_strShownLines;

  const INDEX ctDifferent =
    gfxTestCompareWithReference("ogl_profile_overlay.ppm", OGL_OVERLAY_WIDTH, OGL_OVERLAY_HEIGHT, aul, 4);
  ASSERT_GE(ctDifferent, 0) << "ogl_profile_overlay.ppm";
  EXPECT_LE(ctDifferent, 16);
}

// The steps the speed test made, in order.
std::vector<INDEX> &OGLSpeedSteps(void) {
  static std::vector<INDEX> ai;
  return ai;
}
void OGLSpeedStep(INDEX iStep) {
  OGLSpeedSteps().push_back(iStep);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

TEST_F(OGLOverlay, TheSpeedTestRunsEveryStepUnderItsProgressBar) {
  IWindowSystem *pws = wnd_pWindowSystem;
  const BOOL bMouse = pws->AreMouseEventsEnabled(), bKeyboard = pws->AreKeyboardEventsEnabled();
  const ULONG ulFramesBefore = gfx_ulFrameCounter;
  gfx_iProgressBarColor = 12;
  OGLSpeedSteps().clear();
  const DOUBLE dSeconds = gfxRunPerformanceTest(5, OGLSpeedStep);
  EXPECT_EQ(OGLSpeedSteps(), std::vector<INDEX>({0, 1, 2, 3, 4}));
  EXPECT_GE(dSeconds, 0.2);
  EXPECT_EQ(gfx_iProgressBarColor, 8);
  // The bar was shown while the steps ran, and the window's events are back.
  EXPECT_GT(gfx_ulFrameCounter, ulFramesBefore);
  EXPECT_EQ(pws->AreMouseEventsEnabled(), bMouse);
  EXPECT_EQ(pws->AreKeyboardEventsEnabled(), bKeyboard);
  gfx_iProgressBarColor = 0;
  COLOR colBar, colFrame;
  gfxGetProgressBarColors(7, colBar, colFrame);
  EXPECT_EQ(colBar, 0xFFFF7F3FUL);
  EXPECT_EQ(colFrame, 0xFF7F3F1FUL);
}

TEST_F(OGLOverlay, ThePerformanceTestLeavesTheDeviceAsItWas) {
  const INDEX iWaitVSyncs = gfx_iWaitVSyncs, iFinish = gfx_iFinish;
  gfx_iWaitVSyncs = 1;
  gfx_iFinish = 2;
  auto Used = [](auto &table) { return table.Count() - table.FreeCount(); };
  const INDEX ctTextures = Used(gfx_atxTextures), ctBuffers = Used(gfx_agbBuffers);
  CLogLines ll;
  gfxTestPerformance();
  EXPECT_TRUE(ll.HasSubstring("* Performace testing results...\n"));
  EXPECT_TRUE(ll.Has("Vertex thruput: 0.0 Mvertices/s\n"));
  EXPECT_TRUE(ll.Has("Pixel thruput: 0.0 Mpixels/s\n"));
  EXPECT_EQ(gfx_iWaitVSyncs, 1);
  EXPECT_EQ(gfx_iFinish, 2);
  EXPECT_EQ(Used(gfx_atxTextures), ctTextures);
  EXPECT_EQ(Used(gfx_agbBuffers), ctBuffers);
  gfx_iWaitVSyncs = iWaitVSyncs;
  gfx_iFinish = iFinish;
}

}  // namespace
