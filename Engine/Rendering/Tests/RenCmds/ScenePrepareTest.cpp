// Preparing and rendering a frame on a recording device: the reduced
// resolution canvas, the frame's life and the driver's guards.
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/RenCmds/Commands/CallbackRenCmd.h"
#include "Engine/Rendering/Passes/DebugObjectPasses.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Puts a recording device in place of the global one, with the draw port of a 1024 x 1024 canvas
// current, so a frame can be prepared without real graphics hardware. The renderer service and the
// canvas pool are left to each test, because some check what happens without them.
class RenScenePrepare : public ::testing::Test {
protected:
  CGfxDevice *sp_pgdPrevious = nullptr;
  CRecordingDevice sp_dev;
  CTextureCanvas *sp_pcvTarget = nullptr;
  FLOAT sp_fMPix = 0.0f;
  PIX sp_pixMaxTarget = 0;

  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    // Remembered before the global is overwritten below; TearDown has no other way back to it.
    sp_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    sp_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &sp_dev;
    sp_fMPix = ren_fMax3DRenderingMPix;
    sp_pixMaxTarget = gfx_pixMaxRenderTargetSize;
    // A fixed limit well above the 1024 pixel target keeps the results independent of the value
    // the program held before.
    gfx_pixMaxRenderTargetSize = 4096;
    sp_pcvTarget = sp_dev.CreateTextureCanvas(1024, 1024, FALSE, GFX_RGBA8, GFX_D24S8, 0);
    ASSERT_NE(sp_pcvTarget, nullptr);
    sp_dev.SetDrawPort(sp_pcvTarget->cv_pdpDrawPort, 0);
  }
  void TearDown(void) override {
    // The current draw port belongs to the canvas, so it is let go before the canvas is deleted.
    sp_dev.SetDrawPort(nullptr, 0);
    sp_dev.DeleteCanvas(sp_pcvTarget);
    ren_fMax3DRenderingMPix = sp_fMPix;
    gfx_pixMaxRenderTargetSize = sp_pixMaxTarget;
    // Runs after both limits are back, so the clamping sees the restored values and not those of
    // the test.
    renClampFrameSettings();
    GfxTestForgetTables();
    // The recording device is a member and dies with the fixture, so the global must stop pointing
    // at it here. The API and the capabilities are reset to none, not to saved values.
    gfx_pGfxDevice = sp_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
};

// Prepares two frames that differ only in the megapixel limit. The first draws straight to the
// target, the second through a leased canvas, and both must leave the caller's draw port and an
// empty frame behind.
TEST_F(RenScenePrepare, AViewOverTheMegapixelLimitRendersIntoALeasedSmallerCanvas) {
  renStartRendererService();
  texStartTextureCanvasPool();
  CRenderingEnvironment *pre = renGetRenderingEnvironment();
  ASSERT_NE(pre, nullptr);
  const INDEX iFrame = pre->re_iFrameNumber;

  // The target has 1024 x 1024 = 1048576 pixels, a little over this limit, and still no smaller
  // canvas is expected. A small excess is not worth scaling; 0.9 below is low enough.
  ren_fMax3DRenderingMPix = 0.95f;
  renPrepareScene();
  EXPECT_EQ(ren_sfFrame.sf_dpScaled.dp_pcvCanvas, nullptr);
  ASSERT_NE(ren_sfFrame.sf_pvrcRootView, nullptr);
  EXPECT_EQ(ren_sfFrame.sf_pvrcRootView->vrc_dpDrawPort.dp_pcvCanvas, sp_pcvTarget);
  // The domains' debug callback is made every frame.
  CRenCmdList &lrcRoot = ren_sfFrame.sf_pvrcRootView->GetMainList();
  INDEX ctDebug = 0;
  // The comparison adds 1 for each match, so the sum counts the commands with that key.
  for (INDEX i = 0; i < lrcRoot.Count(); i++) ctDebug += lrcRoot[i]->rc_ulSortKey == RCK_DOMAINDEBUG;
  EXPECT_EQ(ctDebug, 1);
  renRenderScene();
  // Rendering ends the frame and clears the root view, so whatever a test wants from the view is
  // read between renPrepareScene and renRenderScene. The list reference taken above is not used
  // past this point.
  EXPECT_EQ(ren_sfFrame.sf_pvrcRootView, nullptr);

  ren_fMax3DRenderingMPix = 0.9f;
  renPrepareScene();
  CCanvas *pcvScaled = ren_sfFrame.sf_dpScaled.dp_pcvCanvas;
  ASSERT_NE(pcvScaled, nullptr);
  // Scaling both sides by sqrt(0.9) turns 1024 into about 971. The expected sides lie just below
  // that, both multiples of 8, and 960 x 968 = 929280 pixels is about 0.886 of the full target.
  EXPECT_EQ(pcvScaled->cv_pixWidth, 960);
  EXPECT_EQ(pcvScaled->cv_pixHeight, 968);
  // While the frame uses the small canvas, the caller's draw port is held here so that rendering
  // can make it current again.
  EXPECT_EQ(ren_sfFrame.sf_pdpPushed, sp_pcvTarget->cv_pdpDrawPort);
  EXPECT_EQ(ren_sfFrame.sf_pvrcRootView->vrc_dpDrawPort.dp_pcvCanvas, pcvScaled);
  // The width fills the low 16 bits and the height the high 16 bits, giving 0x03C803C0; the XOR
  // turns it into 0x5F69EE0A. It is spelled out here so that a change in how the key is made shows
  // up as a failed lookup.
  const ULONG ulKey = (960u | (968u << 16)) ^ 0x5CA1EDCAu;
  CGfxLeasingEnvironment *ple = gfxCurrentLeasingEnvironment<CTextureLeasingEnvironment>();
  ASSERT_NE(ple, nullptr);
  // The lease table is searched by a pointer-sized key. The cast only carries the number and the
  // result is never dereferenced as an address.
  EXPECT_NE(ple->FindLeaseEntry((const void *)(uintptr_t)ulKey, nullptr), nullptr);
  renRenderScene();
  // The caller's draw port is current again and the frame is empty.
  EXPECT_EQ(sp_dev.gd_pdpCurrent, sp_pcvTarget->cv_pdpDrawPort);
  EXPECT_EQ(ren_sfFrame.sf_pdpPushed, nullptr);
  EXPECT_EQ(ren_rfFrame.rf_lrcAll.Count(), 0);
  // One step for each of the two frames prepared above, scaled or not.
  EXPECT_EQ(pre->re_iFrameNumber, iFrame + 2);

  texStopTextureCanvasPool();
  renStopRendererService();
}

// The renderer service is not started, so there is no environment. Preparing must report this once
// and create no view, and rendering afterwards must cope with a frame that was never prepared.
TEST_F(RenScenePrepare, WithoutARenderingEnvironmentNothingIsPreparedAndTheDrawPortStays) {
  // Rearming the sites and reading the count first makes the check a difference of one, whatever
  // earlier tests have reported.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  renPrepareScene();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(ren_sfFrame.sf_pvrcRootView, nullptr);
  renRenderScene();
  EXPECT_EQ(sp_dev.gd_pdpCurrent, sp_pcvTarget->cv_pdpDrawPort);
  EXPECT_EQ(ren_rfFrame.rf_lrcAll.Count(), 0);
}

}  // namespace

namespace {
// Debug objects that are allowed or not, with none listed.
class CEmptyDebugSource : public IDebugObjectSource {
public:
  BOOL eds_bAllowed = FALSE;
  BOOL IsDebuggingAllowed(void) const override { return eds_bAllowed; }
  INDEX Count(void) const override { return 0; }
  BOOL IsShown(INDEX) const override { return FALSE; }
  CString GetPanelLine(INDEX) const override { return CString(); }
  Vector2f DrawPanelLine(INDEX, FLOAT, FLOAT) const override { return Vector2f(0, 0); }
  void DrawOpaque(INDEX) const override {}
  void DrawTranslucent(INDEX) const override {}
  CFontInstance *GetDebugFont(void) const override { return nullptr; }
};

TEST_F(RenScenePrepare, TheDebugObjectPassesExistOnlyWhileDebuggingIsAllowed) {
  renStartRendererService();
  texStartTextureCanvasPool();
  // Kept because the source set below is a local object, which must not stay registered after the
  // test.
  const IDebugObjectSource *pdosPrevious = renGetDebugObjectSource();
  CEmptyDebugSource eds;
  renSetDebugObjectSource(&eds);
  for (const BOOL bAllowed : {FALSE, TRUE}) {
    eds.eds_bAllowed = bAllowed;
    renPrepareScene();
    ASSERT_NE(ren_sfFrame.sf_pvrcRootView, nullptr);
    // Keys are copied out because renRenderScene frees the commands before the comparison.
    std::vector<ULONG> aulKeys;
    const CRenCmdList &lrc = ren_sfFrame.sf_pvrcRootView->GetMainList();
    for (INDEX i = 0; i < lrc.Count(); i++) {
      const CRenCmd *prc = lrc[i];
      // The domain debug callback is in the list whether debugging is allowed or not, so it is
      // left out along with everything that is not a callback.
      if (dynamic_cast<const CCallbackRenCmd *>(prc) == nullptr || prc->rc_ulSortKey == RCK_DOMAINDEBUG) continue;
      EXPECT_EQ(prc->rc_fDistance, 0.0f);
      aulKeys.push_back(prc->rc_ulSortKey);
    }
    renRenderScene();
    if (bAllowed) {
      // All three passes exist although the source lists no objects: permission decides, not the
      // count. The keys are not sorted here, so their order in the list is checked too.
      EXPECT_EQ(aulKeys, (std::vector<ULONG>{0x30000, 0x80000, 0xE03E8}));
    } else {
      EXPECT_TRUE(aulKeys.empty());
    }
  }
  // Without a source debugging counts as not allowed.
  renSetDebugObjectSource(nullptr);
  renPrepareScene();
  const CRenCmdList &lrc = ren_sfFrame.sf_pvrcRootView->GetMainList();
  for (INDEX i = 0; i < lrc.Count(); i++) {
    if (dynamic_cast<const CCallbackRenCmd *>(lrc[i]) != nullptr) {
      EXPECT_EQ(lrc[i]->rc_ulSortKey, RCK_DOMAINDEBUG);
    }
  }
  renRenderScene();
  renSetDebugObjectSource(pdosPrevious);
  texStopTextureCanvasPool();
  renStopRendererService();
}

}  // namespace

TEST_F(RenScenePrepare, TheNextFrameNumberCountsOnAndIsMinusOneWithoutAnEnvironment) {
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Has to come before the service starts, while there is still no environment to count in.
  EXPECT_EQ(renNextFrameNumber(), -1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  renStartRendererService();
  CRenderingEnvironment *pre = renGetRenderingEnvironment();
  ASSERT_NE(pre, nullptr);
  const INDEX iFrame = pre->re_iFrameNumber;
  // The number is handed out before it is advanced: two calls return iFrame and iFrame + 1 and
  // leave iFrame + 2 stored.
  EXPECT_EQ(renNextFrameNumber(), iFrame);
  EXPECT_EQ(renNextFrameNumber(), iFrame + 1);
  EXPECT_EQ(pre->re_iFrameNumber, iFrame + 2);
  renStopRendererService();
}
