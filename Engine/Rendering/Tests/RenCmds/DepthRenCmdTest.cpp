// The depth list's order and the depth prepass's availability of its
// texture.
#include "Engine/Rendering/RenCmds/Commands/DepthRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Rendering/Tests/HDRTestFixture.h"
#include <gtest/gtest.h>

namespace {

// A command that only sorts: what a depth command is linked to.
CRenCmd *DepthTestLinked(CRenCmd &rc, ULONG ulKey, FLOAT fDistance) {
  rc.rc_ulSortKey = ulKey;
  rc.rc_fDistance = fDistance;
  return &rc;
}

TEST(DepthList, WeaponFirstInItsKeyAndEqualKeysNearestFirst) {
  CRenCmd arcObjects[4];
  CObjDepthRenCmd aodc[4];
  aodc[0].drc_prcLinked = DepthTestLinked(arcObjects[0], 0x30000, 5.0f);
  aodc[1].drc_prcLinked = DepthTestLinked(arcObjects[1], 0x7F030000, 1.0f);  // the top byte takes no part
  aodc[2].drc_prcLinked = DepthTestLinked(arcObjects[2], 0x30001, -100.0f);
  aodc[3].drc_prcLinked = DepthTestLinked(arcObjects[3], 0x30000, 3.0f);
  // The depth commands' own keys and distances do not count.
  for (CObjDepthRenCmd &odc : aodc) odc.rc_fDistance = -1e30f;
  CWeaponDepthRenCmd wdc;
  EXPECT_EQ(wdc.rc_ulSortKey, 0x30000UL);
  EXPECT_EQ(wdc.rc_fDistance, -10.0f);
  EXPECT_FALSE(wdc.drc_bSortAsLinked);

  CRenCmdList lrc;
  lrc.Push() = &aodc[0];
  lrc.Push() = &aodc[2];
  lrc.Push() = &wdc;
  lrc.Push() = &aodc[1];
  lrc.Push() = &aodc[3];
  renSortDepthList(lrc);
  ASSERT_EQ(lrc.Count(), 5);
  EXPECT_EQ(lrc[0], &wdc);
  EXPECT_EQ(lrc[1], &aodc[1]);
  EXPECT_EQ(lrc[2], &aodc[3]);
  EXPECT_EQ(lrc[3], &aodc[0]);
  EXPECT_EQ(lrc[4], &aodc[2]);
}

class DepthPrepass : public CHDRFrameFixture {
protected:
  void SetUp() override {
    CHDRFrameFixture::SetUp();
    texStartTextureCanvasPool();
  }
  void TearDown() override {
    renClearDepthTexture();
    texStopTextureCanvasPool();
    CHDRFrameFixture::TearDown();
  }
  static void RunPrepass(ULONG ulKey) {
    CDepthPrepassCmd dpc;
    dpc.rc_ulSortKey = ulKey;
    dpc.Execute();
  }
};

TEST_F(DepthPrepass, FillsALeasedTextureThatTheClosingCommandRetires) {
  gfx_bHDRRendering = 0;
  BeginFrame(64, 32);
  RunPrepass(RCK_DEPTHPREPASS);
  ASSERT_TRUE(renIsDepthTextureAvailable());
  CCanvas *pcv = renGetDepthTextureCanvas();
  ASSERT_NE(pcv, nullptr);
  EXPECT_EQ(pcv->GetFormat(), GFX_R16F);
  EXPECT_EQ(pcv->GetDepthFormat(), GFX_DMAIN);  // shares the main depth buffer
  EXPECT_EQ(pcv->cv_pixWidth, 64);
  EXPECT_NE(renGetDepthTexture(), 0);
  EXPECT_EQ(hb_dev.gd_pdpCurrent, hb_ptcTarget->cv_pdpDrawPort);  // the target is current again
  RunPrepass(RCK_DEPTHPREPASS2);
  EXPECT_FALSE(renIsDepthTextureAvailable());
  EXPECT_EQ(renGetDepthTexture(), 0);
}

TEST_F(DepthPrepass, AMultisampledSceneGetsItsDepthTextureWithoutAResolve) {
  gfx_iAntiAliasingSamples = 4;
  BeginFrame(64, 32);
  CDrawPort *pdpScene = renGetHDRDrawPort(64, 32);
  ASSERT_NE(pdpScene, nullptr);
  ASSERT_EQ(pdpScene, renGetMultisampledHDRDrawPort());
  hb_dev.SetDrawPort(pdpScene, 0);
  hb_dev.rd_arcCopies.clear();
  RunPrepass(RCK_DEPTHPREPASS);
  ASSERT_TRUE(renIsDepthTextureAvailable());
  // Drawn single-sampled on a depth buffer of its own: nothing of the
  // multisampled scene is resolved or copied.
  CCanvas *pcv = renGetDepthTextureCanvas();
  ASSERT_NE(pcv, nullptr);
  EXPECT_EQ(pcv->GetFormat(), GFX_R16F);
  EXPECT_EQ(pcv->GetSampleCount(), 1);
  EXPECT_EQ(pcv->GetDepthFormat(), GFX_DMAIN);
  EXPECT_TRUE(hb_dev.rd_arcCopies.empty());
  // The scene is current again and writes colour.
  EXPECT_EQ(hb_dev.gd_pdpCurrent, pdpScene);
  EXPECT_EQ(hb_dev.gd_ulColorMask, 0xFFFFFFFFUL);
}

// A device that tests a multisampled canvas's depth only after shading
// (llvmpipe) gets the depth texture alone: the scene's draws write their own
// depth. Single-sampled, the pass lays the scene's depth on either device.
TEST_F(DepthPrepass, TheSceneDepthIsLaidAheadOnlyWhereItSparesShading) {
  const BOOL bAfterSaved = gfx_bMultisampledDepthAfterShading, bDoneSaved = ren_bDepthPrepassDone;
  struct SCase {
    INDEX c_ctSamples;
    BOOL c_bDepthAfterShading;
    BOOL c_bSceneDepth;
  };
  const SCase ac[] = {{4, FALSE, TRUE}, {4, TRUE, FALSE}, {1, TRUE, TRUE}};
  for (const SCase &c : ac) {
    gfx_bMultisampledDepthAfterShading = c.c_bDepthAfterShading;
    gfx_iAntiAliasingSamples = c.c_ctSamples;
    gfx_bHDRRendering = c.c_ctSamples > 1 ? 1 : 0;
    BeginFrame(64, 32);
    if (c.c_ctSamples > 1) hb_dev.SetDrawPort(renGetMultisampledHDRDrawPort(), 0);
    EXPECT_EQ(renDepthPrepassLaysSceneDepth(c.c_ctSamples > 1), c.c_bSceneDepth) << c.c_ctSamples;
    RunPrepass(RCK_DEPTHPREPASS);
    EXPECT_TRUE(renIsDepthTextureAvailable()) << c.c_ctSamples << c.c_bDepthAfterShading;
    // What the surfaces read to leave their depth writes off.
    EXPECT_EQ(ren_bDepthPrepassDone, c.c_bSceneDepth) << c.c_ctSamples << c.c_bDepthAfterShading;
    renClearDepthTexture();
  }
  gfx_bMultisampledDepthAfterShading = bAfterSaved;
  ren_bDepthPrepassDone = bDoneSaved;
}

TEST_F(DepthPrepass, MultisampledTargetThatIsNotTheSceneTargetGetsNoPass) {
  gfx_bHDRRendering = 0;
  BeginFrame(64, 32);
  std::unique_ptr<CRenderCanvas> prc(hb_dev.CreateRenderCanvas(64, 32, FALSE, GFX_RGBA8, GFX_DMAIN, 4));
  hb_dev.SetDrawPort(prc->cv_pdpDrawPort, 0);
  RunPrepass(RCK_DEPTHPREPASS);
  EXPECT_FALSE(renIsDepthTextureAvailable());
  hb_dev.SetDrawPort(nullptr, 0);
  RunPrepass(RCK_DEPTHPREPASS);
  EXPECT_FALSE(renIsDepthTextureAvailable());
}

}  // namespace
