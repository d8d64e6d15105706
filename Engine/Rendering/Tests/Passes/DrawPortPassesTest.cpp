// Finishing a frame from the HDR buffer into its target: copy, post-process
// handler, RGBE packing and the LDR exponent fill; and the rescaling copies.
#include "Engine/Rendering/Tests/HDRTestFixture.h"
#include "Engine/Graphics/Shader/Utility/ColorConvProgram.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Rendering/Passes/RescalePass.h"

namespace {

class CCountingPostProcess : public IPostProcessHandler {
public:
  INDEX cpp_ctApplied = 0;
  // Keeps the level of the latest call. The tests reset the count between cases but not this
  // value.
  ULONG cpp_ulLevel = 0;
  void Apply(CDrawPort *, CDrawPort *, ULONG ulLevel) override {
    cpp_ctApplied++;
    cpp_ulLevel = ulLevel;
  }
};

class DrawPortPasses : public CHDRFrameFixture {
protected:
  BOOL dpp_bUseSaved = TRUE;
  INDEX dpp_iColorConvSaved = 0;
  // The base fixture is set up first and torn down last, so this class's own saving and restoring
  // happens while the base's state is in place.
  void SetUp() override {
    CHDRFrameFixture::SetUp();
    dpp_bUseSaved = gfx_bUsePostprocessing;
    dpp_iColorConvSaved = sha_iColorConvPixelProgram;
  }
  void TearDown() override {
    // A registered handler is a local of the test body and no longer exists at this point, so the
    // global pointer must be dropped before anything can call it.
    renSetPostProcessHandler(nullptr);
    gfx_bUsePostprocessing = dpp_bUseSaved;
    sha_iColorConvPixelProgram = dpp_iColorConvSaved;
    CHDRFrameFixture::TearDown();
  }
  // Begins a frame on the target and renders "into" the HDR draw port.
  CDrawPort *BeginHDRFrame(GfxColorFormat gcfTarget) {
    BeginFrame(64, 32, gcfTarget);
    CDrawPort *pdpHDR = renGetHDRDrawPort(64, 32);
    if (pdpHDR != nullptr) hb_dev.SetDrawPort(pdpHDR, 0);
    // Copies made while the frame was set up are forgotten, so the counts in the tests cover what
    // came after this call, mainly renFinalizeHDR.
    hb_dev.rd_arcCopies.clear();
    return pdpHDR;
  }
};

TEST_F(DrawPortPasses, LevelsCopyOrPostProcess) {
  CCountingPostProcess cpp;
  // HDRL_NONE does nothing and HDRL_COPY ignores a registered handler. The higher levels run the
  // handler if there is one and gfx_bUsePostprocessing is on; if either is missing they fall back
  // to one plain copy, so the frame still reaches its target.
  struct SCase { ULONG ulLevel; BOOL bHandler, bUse; INDEX ctCopies, ctApplied; } acase[] = {
    {HDRL_NONE, FALSE, TRUE, 0, 0},
    {HDRL_COPY, TRUE, TRUE, 1, 0},
    {HDRL_CONVERTTOLDR | HDRL_TONEMAPPING, FALSE, TRUE, 1, 0},
    {HDRL_CONVERTTOLDR | HDRL_TONEMAPPING, TRUE, FALSE, 1, 0},
    {HDRL_CONVERTTOLDR | HDRL_TONEMAPPING, TRUE, TRUE, 0, 1},
  };
  for (const SCase &c : acase) {
    CDrawPort *pdpHDR = BeginHDRFrame(GFX_RGBA8);
    ASSERT_NE(pdpHDR, nullptr);
    renSetPostProcessHandler(c.bHandler ? &cpp : nullptr);
    gfx_bUsePostprocessing = c.bUse;
    cpp.cpp_ctApplied = 0;
    renFinalizeHDR(hb_ptcTarget->cv_pdpDrawPort, c.ulLevel);
    // Fatal on a mismatch, because the checks below index the first copy.
    ASSERT_EQ((INDEX)hb_dev.rd_arcCopies.size(), c.ctCopies) << c.ulLevel << c.bHandler << c.bUse;
    EXPECT_EQ(cpp.cpp_ctApplied, c.ctApplied);
    if (c.ctCopies == 1) {
      EXPECT_EQ(hb_dev.rd_arcCopies[0].rc_pcvSource, pdpHDR->dp_pcvCanvas);
      EXPECT_EQ(hb_dev.rd_arcCopies[0].rc_pcvTarget, hb_ptcTarget.get());
      EXPECT_TRUE(hb_dev.rd_arcCopies[0].rc_bFiltered);
    }
    // Above HDRL_COPY the target stays current afterwards, whether the handler ran or the fallback
    // copy was made.
    if (c.ulLevel > HDRL_COPY) { EXPECT_EQ(hb_dev.gd_pdpCurrent, hb_ptcTarget->cv_pdpDrawPort); }
  }
  // The last case is the one that applies the handler, so this is the level it was given: the full
  // flag combination, passed on unchanged.
  EXPECT_EQ(cpp.cpp_ulLevel, (ULONG)(HDRL_CONVERTTOLDR | HDRL_TONEMAPPING));
}

TEST_F(DrawPortPasses, MultisampledBufferIsResolvedFirst) {
  // Must be set before the frame begins, since the frame's HDR draw port is picked there.
  gfx_iAntiAliasingSamples = 4;
  CDrawPort *pdpMultisampled = BeginHDRFrame(GFX_RGBA8);
  ASSERT_EQ(pdpMultisampled, renGetMultisampledHDRDrawPort());
  renFinalizeHDR(hb_ptcTarget->cv_pdpDrawPort, HDRL_COPY);
  // The first copy goes from the multisampled canvas to the plain HDR buffer without filtering,
  // the second from there to the target.
  ASSERT_EQ(hb_dev.rd_arcCopies.size(), 2u);
  EXPECT_EQ(hb_dev.rd_arcCopies[0].rc_pcvSource, pdpMultisampled->dp_pcvCanvas);
  EXPECT_EQ(hb_dev.rd_arcCopies[0].rc_pcvTarget, renGetHDRBufferDrawPort()->dp_pcvCanvas);
  EXPECT_FALSE(hb_dev.rd_arcCopies[0].rc_bFiltered);
  EXPECT_EQ(hb_dev.rd_arcCopies[1].rc_pcvTarget, hb_ptcTarget.get());
}

TEST_F(DrawPortPasses, RGBETargetsArePackedOrGivenTheirExponent) {
  // A made-up program handle, recognised again in the recorded draw below.
  sha_iColorConvPixelProgram = 77;
  CDrawPort *pdpHDR = BeginHDRFrame(GFX_RGBE8);
  ASSERT_NE(pdpHDR, nullptr);
  renFinalizeHDR(hb_ptcTarget->cv_pdpDrawPort, HDRL_COPY);
  // An RGBE target can't take a plain copy of the HDR values, so even HDRL_COPY becomes one draw
  // with the conversion program.
  EXPECT_TRUE(hb_dev.rd_arcCopies.empty());
  ASSERT_EQ(hb_dev.rd_ardDraws.size(), 1u);
  EXPECT_EQ(hb_dev.rd_ardDraws[0].rd_iPixelProgram, 77);
  EXPECT_EQ(hb_dev.rd_arsSamplers[0].rs_iTexture, pdpHDR->dp_pcvCanvas->GetTextureHandle());
  EXPECT_EQ(hb_dev.rd_arsSamplers[0].rs_gtf, GFX_NEAREST);  // equal sizes
  EXPECT_EQ(hb_dev.gd_pdpCurrent, pdpHDR);                  // popped back

  // An LDR frame into an RGBE target: alpha only, then every channel again.
  gfx_bHDRRendering = 0;
  BeginFrame(64, 32, GFX_RGBE8);
  // Drops the packing draw of the first half, so the count below is of the exponent fill alone.
  hb_dev.rd_ardDraws.clear();
  renFinalizeHDR(hb_ptcTarget->cv_pdpDrawPort, HDRL_COPY);
  EXPECT_EQ(hb_dev.rd_ardDraws.size(), 1u);
  // The alpha-only fill narrows the colour mask. Left that way, later draws would lose their
  // colour channels.
  EXPECT_EQ(hb_dev.gd_ulColorMask, 0xFFFFFFFFUL);
  EXPECT_TRUE(hb_dev.rd_arcCopies.empty());
}

TEST_F(DrawPortPasses, InvalidTargetsEndSilently) {
  BeginHDRFrame(GFX_RGBA8);
  // A default-constructed draw port serves as the invalid target, next to the null one.
  CDrawPort dpNone;
  renFinalizeHDR(&dpNone, HDRL_COPY);
  renFinalizeHDR(nullptr, HDRL_COPY);
  EXPECT_TRUE(hb_dev.rd_arcCopies.empty());
}

// Filters 0 and 1 are the device's point and bilinear copies; the program
// filters take the point copy.
TEST_F(DrawPortPasses, RescalingCopiesByFilter) {
  std::unique_ptr<CTextureCanvas> ptcScaled(hb_dev.CreateTextureCanvas(32, 16, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
  BeginFrame(64, 32);
  // Filter 1 alone gives a filtered copy. Values outside the known filters, such as 9 and -3,
  // still copy and return TRUE instead of failing.
  struct SCase { INDEX iFilter; BOOL bFiltered; } acase[] = {{0, FALSE}, {1, TRUE}, {2, FALSE}, {5, FALSE}, {9, FALSE},
                                                             {-3, FALSE}};
  for (const SCase &c : acase) {
    hb_dev.rd_arcCopies.clear();
    // The source comes first and the target second, as the recorded source canvas confirms.
    EXPECT_TRUE(renRescaleDrawPort(ptcScaled->cv_pdpDrawPort, hb_ptcTarget->cv_pdpDrawPort, c.iFilter));
    ASSERT_EQ(hb_dev.rd_arcCopies.size(), 1u);
    EXPECT_EQ(hb_dev.rd_arcCopies[0].rc_bFiltered, c.bFiltered) << c.iFilter;
    EXPECT_EQ(hb_dev.rd_arcCopies[0].rc_pcvSource, ptcScaled.get());
  }
  CDrawPort dpNone;
  EXPECT_FALSE(renRescaleDrawPort(&dpNone, hb_ptcTarget->cv_pdpDrawPort, 1));
}

}  // namespace
