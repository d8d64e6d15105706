// The draw-port passes that render views and measure: the simulation view,
// the saved-game picture, the two depth-of-field passes and the
// rendering-speed loop.
#include "Engine/Rendering/Tests/HDRTestFixture.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Game/Project/Running/SimulationView.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Player/Brain/RenderedPlayerScope.h"
#include "Engine/Input/Tests/FakeGame.h"
#include <cmath>
#include <cstring>

namespace {

// A view that notes the draw port it was rendered into.
class CRecordedView : public CSimulationView {
public:
  FLOAT rv_fAspect = 2.0f;
  INDEX rv_ctRendered = 0;
  CDrawPort rv_dp;
  COLOR rv_colBackground = 0;
  FLOAT GetAspectRatio(void) override { return rv_fAspect; }
  CPostProcessParams *GetPostProcessParams(void) override { return nullptr; }
  void RenderView(CDrawPort *pdp, COLOR colBackground) override {
    rv_ctRendered++;
    rv_dp = *pdp;
    rv_colBackground = colBackground;
  }
};

class ViewPasses : public CHDRFrameFixture {
protected:
  void TearDown() override {
    prjSetSimulationView(nullptr);
    sysSetCurrentInstance(nullptr);
    CHDRFrameFixture::TearDown();
  }
};

}  // namespace

TEST_F(ViewPasses, SimulationViewsCoverTheirDrawPortAtTheirAspect) {
  struct SCase {
    PIX pixW, pixH;
    FLOAT fAspect;
    Box2l box;
  } acs[] = {
    {800, 600, 2.0f, Box2l(-200, 0, 1000, 600)},
    {800, 600, 1.0f, Box2l(0, -100, 800, 700)},
    {800, 600, 4.0f / 3.0f, Box2l(0, 0, 800, 600)},
    {800, 600, 0.0f, Box2l(0, 0, 800, 600)},  // no aspect: the draw port's own
  };
  for (const SCase &c : acs) {
    EXPECT_EQ(renGetSimulationViewRectangle(c.pixW, c.pixH, c.fAspect), c.box) << c.fAspect;
  }
}

TEST_F(ViewPasses, ASimulationViewRendersThroughTheHDRBuffer) {
  hb_ptcTarget.reset(hb_dev.CreateTextureCanvas(800, 600, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
  EXPECT_EQ(renRenderSimulationView(hb_ptcTarget->cv_pdpDrawPort), 0);  // no view
  CRecordedView rv;
  prjSetSimulationView(&rv);
  ASSERT_EQ(renRenderSimulationView(hb_ptcTarget->cv_pdpDrawPort), 1);
  ASSERT_EQ(rv.rv_ctRendered, 1);
  // Rendered 1200 x 600 at x = -200 into the HDR canvas, then copied out.
  EXPECT_EQ(rv.rv_dp.dp_slFullLeft, -200);
  EXPECT_EQ(rv.rv_dp.GetFullWidth(), 1200);
  EXPECT_EQ(rv.rv_dp.GetFullHeight(), 600);
  ASSERT_NE(rv.rv_dp.dp_pcvCanvas, nullptr);
  EXPECT_TRUE(gfxIsHighPrecisionFormat(rv.rv_dp.dp_pcvCanvas->GetFormat()));
  EXPECT_EQ(rv.rv_colBackground, 0xFFFFFFFFUL);
  ASSERT_FALSE(hb_dev.rd_arcCopies.empty());
  EXPECT_EQ(hb_dev.rd_arcCopies.back().rc_pcvTarget, hb_ptcTarget.get());
  EXPECT_FALSE(renIsHDRActive());
}

namespace {

// A device whose read-back gives bytes of 0xAB.
class CGrabbingDevice : public CHDRTestDevice {
public:
  PIX gd_pixGrabbedWidth = 0;
  UBYTE *GrabCanvas(CCanvas *, SLONG slLeft, SLONG slTop, SLONG slRight, SLONG slBottom, GfxCubeFace,
                    BOOL) override {
    gd_pixGrabbedWidth = slRight - slLeft;
    const size_t ct = (size_t)(slRight - slLeft) * (size_t)(slBottom - slTop) * 4;
    UBYTE *pub = (UBYTE *)memAllocate(ct, nullptr);
    memset(pub, 0xAB, ct);
    return pub;
  }
};

struct SViewCalls {
  std::vector<std::string> vc_astrCalls;
  INDEX vc_iRenderedPlayer = -7;
};

class CViewingPuppet : public fgm::CFakePuppet {
public:
  SViewCalls *vp_pvc = nullptr;
  CEntity *vp_pen = nullptr;
  CEntity *GetEntity(void) override { return vp_pen; }
  void RenderViewWithOverlays(void) override {
    vp_pvc->vc_astrCalls.push_back("view");
    vp_pvc->vc_iRenderedPlayer = CPlayerBrainEntity::en_iRenderedPlayer;
  }
};

class CGameInstance : public CNullProjectInstance {
public:
  BOOL gi_bGame = TRUE;
  CPlayerPuppetEntity *gi_ppu = nullptr;
  BOOL IsGameRunning(void) override { return gi_bGame; }
  INDEX GetPlayerIndex(void) override { return 3; }
  CPlayerPuppetEntity *GetPlayerPuppet(void) override { return gi_ppu; }
};

BOOL IsZero(const UBYTE *pub, size_t ct) {
  for (size_t i = 0; i < ct; i++) {
    if (pub[i] != 0) return FALSE;
  }
  return TRUE;
}

}  // namespace

TEST_F(ViewPasses, TheSavedGamePictureRendersThePlayersViewOrGivesZeros) {
  CGrabbingDevice dev;
  gfx_pGfxDevice = &dev;
  // A size below 1 gives an empty block that is still a block.
  UBYTE *pubEmpty = renGrabSavedGameThumbnail(0, 10);
  ASSERT_NE(pubEmpty, nullptr);
  memFree(pubEmpty);
  // No running game, or one without a player's entity: zeros.
  CGameInstance gi;
  sysSetCurrentInstance(&gi);
  SViewCalls vc;
  CViewingPuppet vp;
  vp.vp_pvc = &vc;
  gi.gi_ppu = &vp;
  for (INDEX iCase = 0; iCase < 2; iCase++) {
    gi.gi_bGame = iCase == 1;
    vp.vp_pen = nullptr;
    UBYTE *pub = renGrabSavedGameThumbnail(8, 4);
    ASSERT_NE(pub, nullptr);
    EXPECT_TRUE(IsZero(pub, 8 * 4 * 4));
    memFree(pub);
  }
  EXPECT_TRUE(vc.vc_astrCalls.empty());
  // With a player: its view, as player 3; the index is
  // put back afterwards.
  vp.vp_pen = reinterpret_cast<CEntity *>(&vc);  // any non-null entity
  UBYTE *pub = renGrabSavedGameThumbnail(8, 4);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(pub[0], 0xAB);
  EXPECT_EQ(pub[8 * 4 * 4 - 1], 0xAB);
  memFree(pub);
  EXPECT_EQ(vc.vc_astrCalls, (std::vector<std::string>{"view"}));
  EXPECT_EQ(vc.vc_iRenderedPlayer, 3);
  EXPECT_EQ(CPlayerBrainEntity::en_iRenderedPlayer, -1);
  // The large canvas was reduced into the small one with filtering, and
  // the small one read back.
  ASSERT_FALSE(dev.rd_arcCopies.empty());
  EXPECT_TRUE(dev.rd_arcCopies.back().rc_bFiltered);
  EXPECT_EQ(dev.gd_pixGrabbedWidth, 8);
  gfx_pGfxDevice = &hb_dev;
}

TEST_F(ViewPasses, ItemsShowByTheRenderedPlayer) {
  EXPECT_EQ(CPlayerBrainEntity::en_iRenderedPlayer, -1);
  CBaseItemEntity *pen = new (mdTypeOf<CBaseItemEntity>()) CBaseItemEntity;
  pen->en_ulVisible = 0;
  EXPECT_TRUE(pen->IsRenderableVisible(nullptr));
  {
    CRenderedPlayerScope rps(2);
    pen->en_ulVisible = 0x1;
    EXPECT_FALSE(pen->IsRenderableVisible(nullptr));
    pen->en_ulVisible = 0x4;
    EXPECT_TRUE(pen->IsRenderableVisible(nullptr));
  }
  EXPECT_EQ(CPlayerBrainEntity::en_iRenderedPlayer, -1);
  obDeleteObject(pen);
}

TEST_F(ViewPasses, TheFocusBlurOfALens) {
  // A 90-degree lens on 36 mm film has a focal length of 18 mm.
  const FLOAT fExpected = 0.018f * 0.018f / (2.0f * 0.036f * (10.0f - 0.018f)) * 1000.0f;
  EXPECT_NEAR(renGetDepthOfFieldBlur(10.0f, 2.0f, 90.0f, 1000), fExpected, 1e-4f);
  // Aperture 0, and a focus not beyond the focal length, hand on no blur.
  EXPECT_EQ(renGetDepthOfFieldBlur(10.0f, 0.0f, 90.0f, 1000), 0.0f);
  EXPECT_EQ(renGetDepthOfFieldBlur(123.0f, -1.0f, 90.0f, 1000), 0.0f);
  EXPECT_EQ(renGetDepthOfFieldBlur(0.018f, 2.0f, 90.0f, 1000), 0.0f);
  EXPECT_EQ(renGetDepthOfFieldBlur(0.0f, 2.0f, 90.0f, 1000), 0.0f);
  // Without blur the pass only copies (into itself: nothing to draw).
  BeginFrame(64, 32);
  hb_dev.rd_arcCopies.clear();
  EXPECT_EQ(renDepthOfFieldBlur(10.0f, 0.0f, 90.0f, hb_ptcTarget->cv_pdpDrawPort, nullptr), 1);
  EXPECT_TRUE(hb_dev.rd_ardDraws.empty());
}

TEST_F(ViewPasses, TheDistanceCueNeedsARadiusAndTheSceneDepth) {
  BeginFrame(64, 32);
  const INDEX iVersion = gfx_iPixelProgramVersion;
  gfx_iPixelProgramVersion = 30;
  hb_dev.rd_ardDraws.clear();
  EXPECT_EQ(renDistanceCueBlur(10.0f, 100.0f, 0.005f, hb_ptcTarget->cv_pdpDrawPort), 0);
  // No depth prepass ran: no depth texture.
  EXPECT_EQ(renDistanceCueBlur(10.0f, 100.0f, 5.0f, hb_ptcTarget->cv_pdpDrawPort), 0);
  EXPECT_EQ(renDistanceCueBlur(10.0f, 100.0f, 5.0f, nullptr), 0);
  EXPECT_TRUE(hb_dev.rd_ardDraws.empty());
  EXPECT_TRUE(hb_dev.rd_arcCopies.empty());
  gfx_iPixelProgramVersion = iVersion;
}

namespace {
struct STestShader {
  INDEX ts_ctRenders = 0;
  BOOL ts_bDraws = TRUE;
};
BOOL RenderTestShader(void *pv, COLOR) {
  STestShader &ts = *(STestShader *)pv;
  ts.ts_ctRenders++;
  return ts.ts_bDraws;
}
}  // namespace

TEST_F(ViewPasses, TheRenderingSpeedLoopMeasuresOnlyWhatItDrew) {
  EXPECT_EQ(tmSecondsToTicks(1.5f), timGetCounterFrequency() * 3 / 2);
  EXPECT_EQ(tmSecondsToTicks(0.0f), 0);
  EXPECT_EQ(renSecondsPerRender(2.0, 4, 0), 0.0f);  // no frame drawn
  EXPECT_EQ(renSecondsPerRender(2.0, 4, 5), 0.1f);
  BeginFrame(64, 32);
  COLOR col = 0;
  EXPECT_EQ(gfxMeasureRenderingSpeed(col, 0.01f, 1), 0.0f);  // no test shader
  STestShader ts;
  gfxSetRenderingSpeedTestShader(RenderTestShader, &ts);
  EXPECT_EQ(gfxMeasureRenderingSpeed(col, 0.01f, 0), 0.0f);
  EXPECT_EQ(gfxMeasureRenderingSpeed(col, -1.0f, 1), 0.0f);
  ts.ts_bDraws = FALSE;
  EXPECT_EQ(gfxMeasureRenderingSpeed(col, 0.01f, 1), 0.0f);
  EXPECT_EQ(ts.ts_ctRenders, 1);
  ts.ts_bDraws = TRUE;
  ts.ts_ctRenders = 0;
  const FLOAT f = gfxMeasureRenderingSpeed(col, 0.02f, 3);
  EXPECT_GT(f, 0.0f);
  EXPECT_TRUE(std::isfinite(f));
  EXPECT_EQ((ts.ts_ctRenders - 1) % 3, 0);
  EXPECT_GE(ts.ts_ctRenders, 4);
  // The colour is mixed half-way toward grey: its alpha is at least 0x7F.
  EXPECT_GE(col >> 24, 0x7Fu);
  gfxSetRenderingSpeedTestShader(nullptr, nullptr);
}
