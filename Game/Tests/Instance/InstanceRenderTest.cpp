// The running game's render step: its settings kept in range, the game
// view cut to the size ratio and the forced aspect with black borders, the
// world's sync lists only while the game runs, the pause text and the level
// name, the network read-outs, the profile overlay in the game view and the
// saving indicator.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Core/HudCvars.h"
#include "Game/Hud/DebugOverlays.h"
#include "Game/Instance/RenderFrame.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/World/SyncLists.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include <cmath>
#include <limits>
#include <memory>

using namespace pit;

namespace {

// Notes the rectangles it clears, in the canvas's pixels.
class CClearingDevice : public CRecordingDevice {
public:
  // Kept in the order of the calls, so a test can check the sequence of clears as well as their
  // places.
  std::vector<Box2l> cd_aboxCleared;
  void Clear(ULONG, PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight, COLOR, FLOAT, UBYTE) override {
    const CDrawPort *pdp = gd_pdpCurrent;
    if (pdp == nullptr) return;
    // A negative width asks for the whole of the current draw port, whatever the other three
    // numbers are.
    if (pixWidth < 0) {
      pixLeft = pixTop = 0;
      pixWidth = pdp->GetFullWidth();
      pixHeight = pdp->GetFullHeight();
    }
    // Positions come in relative to the draw port. Clearing all of a 640 x 360 port whose top is
    // at 60 is noted as (0, 60, 640, 420).
    const SLONG slX = pdp->dp_slFullLeft + pixLeft, slY = pdp->dp_slFullTop + pixTop;
    cd_aboxCleared.push_back(Box2l(slX, slY, slX + pixWidth, slY + pixHeight));
  }
};

// Counts the updates and still passes each one on, so the list behaves as it does in the game.
class CCountingVibroList : public CVibroSyncList {
public:
  INDEX cvl_ctUpdates = 0;
  void Update(const Time &tmNow) override {
    cvl_ctUpdates++;
    CVibroSyncList::Update(tmNow);
  }
};

// Gives each test a simulation, a known font and a 640 x 480 port, and puts the global settings
// that its tests change back afterwards.
class InstanceRender : public InstanceFixture {
protected:
  CFontInstance ir_fi;
  CDrawPort ir_dp;  // 640 x 480, no canvas
  FLOAT ir_fAspect = 0, ir_fSizeRatio = 1;
  BOOL ir_bShowPause = TRUE, ir_bShowLevelName = FALSE;
  INDEX ir_iFinish = 0;
  CSimulation *ir_psim = nullptr;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    // The settings are globals shared with the other tests of the process, so they are noted
    // before a test or the render step itself can change them.
    ir_fAspect = gfx_fAspectRatio;
    ir_fSizeRatio = ren_fRenderingSizeRatio;
    ir_bShowPause = hud_bShowPause;
    ir_bShowLevelName = hud_bShowLevelName;
    ir_iFinish = gfx_iFinish;
    ir_fi.SetFont(fntCreateBuiltInFont());
    gfxSetDefaultFont(&ir_fi);
    // Game fonts found earlier are dropped once the new default is in place, so that none from a
    // previous test is used with it.
    prjForgetGameFonts();
    ir_dp.dp_slFullRight = ir_dp.dp_slVisRight = 640;
    ir_dp.dp_slFullBottom = ir_dp.dp_slVisBottom = 480;
    ir_psim = prjCreateSimulation();
    if_ppi->pi_psimSimulation = ir_psim;
  }
  void TearDown(void) override {
    prjForgetGameFonts();
    // The default font points at a member of this fixture and has to be withdrawn before the
    // fixture is destroyed.
    gfxSetDefaultFont(nullptr);
    gfx_fAspectRatio = ir_fAspect;
    ren_fRenderingSizeRatio = ir_fSizeRatio;
    hud_bShowPause = ir_bShowPause;
    hud_bShowLevelName = ir_bShowLevelName;
    gfx_iFinish = ir_iFinish;
    InstanceFixture::TearDown();
  }
  // Texts the frame drew.
  INDEX RenderCountingTexts(CDrawPort *pdp) {
    // The counter runs on from frame to frame, so only the difference across one Render call tells
    // what that frame drew.
    const INDEX ctBefore = gfxGetTextDrawCount();
    if_ppi->Render(pdp);
    return gfxGetTextDrawCount() - ctBefore;
  }
};

TEST_F(InstanceRender, SettingsAreClampedAndStoredBackBeforeAnyUse) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // The first three values go in and the last three are expected back. The size ratio is held to
  // 0.25 to 1 and the finish setting to 0 to 3; a negative aspect becomes 0. NaN and infinity need
  // rows of their own: NaN compares false with every number, so it can slip through a plain range
  // check.
  const struct {
    FLOAT fSizeRatio, fAspect;
    INDEX iFinish;
    FLOAT fSizeRatioAfter, fAspectAfter;
    INDEX iFinishAfter;
  } aCases[] = {
    {0.1f, -1.0f, 7, 0.25f, 0.0f, 3},
    {2.0f, 0.0005f, -2, 1.0f, 0.0005f, 0},
    {fNaN, fNaN, 1, 1.0f, 0.0f, 1},
    {0.5f, std::numeric_limits<FLOAT>::infinity(), 2, 0.5f, 0.0f, 2},
  };
  CDrawPort dpEmpty;  // no size: the step ends right after the clamps
  for (const auto &c : aCases) {
    ren_fRenderingSizeRatio = c.fSizeRatio;
    gfx_fAspectRatio = c.fAspect;
    gfx_iFinish = c.iFinish;
    if_ppi->Render(&dpEmpty);
    // The globals themselves are read back, since the step has to store the corrected values and
    // not just use them for its own frame.
    EXPECT_EQ(ren_fRenderingSizeRatio, c.fSizeRatioAfter);
    EXPECT_EQ(gfx_fAspectRatio, c.fAspectAfter);
    EXPECT_EQ(gfx_iFinish, c.iFinishAfter);
  }
}

// The size ratio is applied first and the aspect then cuts the result. With 0.5 and 1.7778 the
// share is 320 x 240; 320 / 1.7778 gives 180 rows, and (480 - 180) / 2 = 150 puts them at 150 to
// 330. With 1.0 and an aspect of 1 the height stays 480, the width drops to 480, and (640 - 480) /
// 2 = 80 is left on either side.
TEST_F(InstanceRender, TheGameViewIsTheCentredShareCutToTheForcedAspect) {
  const struct {
    FLOAT fSizeRatio, fAspect;
    Box2l boxView;
  } aCases[] = {
    {1.0f, 0.0f, Box2l(0, 0, 640, 480)},
    {1.0f, 0.0005f, Box2l(0, 0, 640, 480)},        // below 0.001: nothing forced
    {1.0f, 4.0f / 3.0f + 0.0005f, Box2l(0, 0, 640, 480)},  // within 0.001
    {1.0f, 1.7778f, Box2l(0, 60, 640, 420)},      // 16:9 on 4:3: bars above and below
    {1.0f, 1.0f, Box2l(80, 0, 560, 480)},         // narrower: bars left and right
    {0.5f, 0.0f, Box2l(160, 120, 480, 360)},
    {0.5f, 1.7778f, Box2l(160, 150, 480, 330)},
  };
  for (const auto &c : aCases) {
    const Box2l box = prjGetMainViewBox(640, 480, c.fSizeRatio, c.fAspect);
    EXPECT_EQ(box, c.boxView) << c.fSizeRatio << " " << c.fAspect;
  }
  Box2l aboxBorders[4];
  // The return value says how many entries were filled, here the strip above and then the one
  // below. A view that covers everything gives 0, and the array is not to be read then.
  ASSERT_EQ(prjGetUncoveredBorders(640, 480, Box2l(0, 60, 640, 420), aboxBorders), 2);
  EXPECT_EQ(aboxBorders[0], Box2l(0, 0, 640, 60));
  EXPECT_EQ(aboxBorders[1], Box2l(0, 420, 640, 480));
  EXPECT_EQ(prjGetUncoveredBorders(640, 480, Box2l(0, 0, 640, 480), aboxBorders), 0);
}

TEST_F(InstanceRender, TheBordersOfTheForcedAspectAreClearedToBlack) {
  CClearingDevice cd;
  // Making the recording device current can change the device, the API and the capabilities, so
  // all three are noted here and put back at the end.
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  const GfxAPI gaPrevious = gfx_gaCurrentAPI;
  const ULONG ulCapabilitiesPrevious = gfx_ulCapabilities;
  CExceptionContext ec;
  PIX pixW = 0, pixH = 0;
  GfxTestForgetTables();
  cd.Initialize(ec, pixW, pixH, 0);
  gfx_pGfxDevice = &cd;
  {
    // The canvas belongs to the recording device, so it lives in an inner scope and is gone before
    // the previous device returns.
    std::unique_ptr<CRenderCanvas> pcv(cd.CreateRenderCanvas(640, 480, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
    gfx_fAspectRatio = 1.7778f;
    if_ppi->Render(pcv->cv_pdpDrawPort);
    // Without a current state or an input controller the view is cleared too.
    const std::vector<Box2l> aboxExpected = {Box2l(0, 0, 640, 60), Box2l(0, 420, 640, 480),
                                             Box2l(0, 60, 640, 420), Box2l(0, 0, 640, 60), Box2l(0, 420, 640, 480)};
    // The comparison covers order and number: both strips, then the view between them, then both
    // strips again. With an aspect of 1.7778 the view is rows 60 to 420.
    EXPECT_EQ(cd.cd_aboxCleared, aboxExpected);
  }
  GfxTestForgetTables();
  gfx_pGfxDevice = pgdPrevious;
  gfx_gaCurrentAPI = gaPrevious;
  gfx_ulCapabilities = ulCapabilitiesPrevious;
}

TEST_F(InstanceRender, APausedGameShowsThePauseTextOnlyWhenAskedTo) {
  // The pause text depends on two things, the game being paused and the setting; each is switched
  // off in turn while the other stays on.
  ir_psim->sim_bPaused = TRUE;
  hud_bShowPause = FALSE;
  EXPECT_EQ(RenderCountingTexts(&ir_dp), 0);
  hud_bShowPause = TRUE;
  EXPECT_EQ(RenderCountingTexts(&ir_dp), 1);
  // Held only by the interface: no text.
  ir_psim->sim_bPaused = FALSE;
  // This hold is kept apart from sim_bPaused, which is cleared first so that the hold is the only
  // thing stopping the game.
  ir_psim->PauseForInterface();
  EXPECT_EQ(RenderCountingTexts(&ir_dp), 0);
}

TEST_F(InstanceRender, TheSyncListsFollowOnlyFramesTheGameRunsIn) {
  CCountingVibroList *pvsl = new (nullptr) CCountingVibroList;
  wldSetCurrentSyncLists(nullptr, pvsl);
  if_ppi->Render(&ir_dp);
  // The one running frame gives the single update; the two held frames that follow must leave the
  // count at 1.
  EXPECT_EQ(pvsl->cvl_ctUpdates, 1);
  ir_psim->PauseForInterface();  // a local game held by the interface
  if_ppi->Render(&ir_dp);
  // The interface's hold is lifted before the game is paused, so the last frame tests the pause
  // alone.
  ir_psim->ResumeFromInterface();
  ir_psim->sim_bPaused = TRUE;
  if_ppi->Render(&ir_dp);
  EXPECT_EQ(pvsl->cvl_ctUpdates, 1);
  // The current lists are cleared before the delete, or they would go on pointing at a list that
  // no longer exists.
  wldSetCurrentSyncLists(nullptr, nullptr);
  delete pvsl;
}

TEST_F(InstanceRender, TheLevelNameIsDrawnOnlyForARunningWorldFile) {
  hud_bShowLevelName = TRUE;
  // No world: an empty name, nothing drawn.
  EXPECT_EQ(RenderCountingTexts(&ir_dp), 0);
  ir_psim->sim_pwoWorld = wldCreateEmptyWorldFile();
  // The name is set together with a world, because the first check already showed that the setting
  // alone draws nothing.
  ir_psim->sim_strWorldName = "Content/Levels/Old_Harbour.wld";
  EXPECT_EQ(RenderCountingTexts(&ir_dp), 1);
  hud_bShowLevelName = FALSE;
  EXPECT_EQ(RenderCountingTexts(&ir_dp), 0);
}

TEST_F(InstanceRender, TheOnScreenProfileIsDrawnInTheGameView) {
  CCurrentDevice cd;
  std::unique_ptr<CRenderCanvas> pcv(cd->CreateRenderCanvas(640, 480, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
  SProfileReportState &prs = prfReportState;
  const BOOL bOverlay = prs.prs_bOverlay;
  prs.prs_bOverlay = FALSE;
  if_ppi->Render(pcv->cv_pdpDrawPort);
  // The device's list of draws is not emptied between the two frames. If the first made 10 draws,
  // a second one like it would bring the total to 20, so only a total above twice the first count
  // shows that the overlay added something.
  const size_t ctWithout = cd->rd_ardDraws.size();
  prs.prs_bOverlay = TRUE;
  if_ppi->Render(pcv->cv_pdpDrawPort);
  prs.prs_bOverlay = bOverlay;
  EXPECT_GT(cd->rd_ardDraws.size(), 2 * ctWithout);
}

TEST_F(InstanceRender, TheResolutionReadoutIsDrawnOnlyWhenAsked) {
  CCurrentDevice cd;
  std::unique_ptr<CRenderCanvas> pcv(cd->CreateRenderCanvas(640, 480, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
  const BOOL bOld = hud_bShowRenderingResolution;
  hud_bShowRenderingResolution = FALSE;
  // The frame may hold other texts, so the read-out is checked as one more than this count.
  const INDEX ctWithout = RenderCountingTexts(pcv->cv_pdpDrawPort);
  hud_bShowRenderingResolution = TRUE;
  EXPECT_EQ(RenderCountingTexts(pcv->cv_pdpDrawPort), ctWithout + 1);
  hud_bShowRenderingResolution = bOld;
}

TEST_F(InstanceRender, TheSavingIndicatorDimsTheViewAndShowsItsMessage) {
  CCurrentDevice cd;
  std::unique_ptr<CRenderCanvas> pcv(cd->CreateRenderCanvas(640, 480, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
  // An idle frame gives the base for both counts; the later frames are compared with it after the
  // list of draws is emptied.
  const INDEX ctTextsIdle = RenderCountingTexts(pcv->cv_pdpDrawPort);
  const size_t ctDrawsIdle = cd->rd_ardDraws.size();
  // A second into a saving whose world is still being captured: dimmed,
  // with the message fully shown.
  CSavingIndicator &si = if_ppi->pi_siSaving;
  si.Begin(SSavingOptions());
  // Moving the start back by a second brings the message to full view without making the test
  // wait.
  si.si_tmStart = timGetRealTime() - Time{TIM_ONESECOND};
  cd->rd_ardDraws.clear();
  EXPECT_EQ(RenderCountingTexts(pcv->cv_pdpDrawPort), ctTextsIdle + 1);
  // At least two more draws are expected, one for the dimming and one for the message; the exact
  // number is left open.
  EXPECT_GE(cd->rd_ardDraws.size(), ctDrawsIdle + 2);
  // Without its indicator a saving draws nothing.
  si.si_soOptions.so_bShowIndicator = FALSE;
  cd->rd_ardDraws.clear();
  EXPECT_EQ(RenderCountingTexts(pcv->cv_pdpDrawPort), ctTextsIdle);
  EXPECT_EQ(cd->rd_ardDraws.size(), ctDrawsIdle);
}


// A peer whose round trip and traffic figures the test chooses.
class CReadoutNetwork : public CNetworkInterface {
public:
  BOOL rn_bClient = TRUE;
  BOOL rn_bLocal = FALSE;
  INDEX rn_iPing = 87;
  // Only slot 2, the one GetLocalClientIndex names, has a round trip. A read-out asking for
  // another slot would get 0, and its number of digits would give it away.
  INDEX MeasureClientPing(INDEX iClient) const override { return iClient == 2 ? rn_iPing : 0; }
  INDEX GetLocalClientIndex(void) const override { return 2; }
  BOOL IsClient(void) const override { return rn_bClient; }
  BOOL IsLocal(void) const override { return rn_bLocal; }
  FLOAT GetIncomingBPS(void) const override { return 111.0f; }
  FLOAT GetOutgoingBPS(void) const override { return 222.0f; }
  FLOAT GetTotalBPS(void) const override { return 333.0f; }
};

// Keeps the colours of every draw's corners too: a glyph run's first
// corners are its shadow's.
class CReadoutDevice : public CHudQuadDevice {
public:
  // Runs parallel to the base class's list of draws: TextsAt reads both with one index, so they
  // must grow together and be emptied together.
  std::vector<std::vector<COLOR>> rod_aacol;
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CHudQuadDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp == GFX_QUADS) rod_aacol.push_back(hqd_acol);
  }
};

class InstanceReadouts : public InstanceRender {
protected:
  CReadoutDevice ro_hqd;
  CGfxDevice *ro_pgdWas = nullptr;
  GfxTestCanvas ro_pcv;
  CReadoutNetwork ro_rn;
  // These two are noted when the fixture is constructed, which comes before SetUp and before a
  // test changes them.
  BOOL ro_bShowPingWas = hud_bShowPing;
  INDEX ro_iShowBandwidthWas = hud_iShowBandwidth;

  void SetUp(void) override {
    InstanceRender::SetUp();
    ro_pgdWas = gfx_pGfxDevice;
    ro_pcv = gfxTestMakeCurrentWithCanvas(ro_hqd);
    ro_rn.Start();
    if_ppi->pi_pniNetwork = &ro_rn;
  }
  void TearDown(void) override {
    // The network object is a member of this fixture, so the instance must let go of it before the
    // base TearDown deletes the instance.
    if_ppi->pi_pniNetwork = nullptr;
    netSetNetworkInterface(nullptr);
    hud_bShowPing = ro_bShowPingWas;
    hud_iShowBandwidth = ro_iShowBandwidthWas;
    // The device lets go of its draw port before the canvas that owns the port is destroyed; the
    // previous device returns only after that.
    ro_hqd.SetDrawPort(nullptr, 0);
    ro_pcv.reset();
    gfxClearDrawPortStack();
    GfxTestForgetTables();
    gfx_pGfxDevice = ro_pgdWas;
    InstanceRender::TearDown();
  }
  // The text colours (the last corner's, past the shadow) of the glyph runs
  // of a frame that start at the point (to a glyph's bearing), in order.
  std::vector<COLOR> TextsAt(FLOAT fX, FLOAT fY, INDEX *pctQuads = nullptr) {
    ro_hqd.hqd_ahd.clear();
    ro_hqd.rod_aacol.clear();
    if_ppi->Render(ro_pcv->cv_pdpDrawPort);
    std::vector<COLOR> acol;
    for (size_t i = 0; i < ro_hqd.hqd_ahd.size(); i++) {
      const SHudDraw &hd = ro_hqd.hqd_ahd[i];
      const std::vector<COLOR> &acolCorners = ro_hqd.rod_aacol[i];
      // A draw of a single quad is taken for a plain box and not for text.
      if (hd.hd_ctQuads < 2 || acolCorners.empty()) continue;
      // The window is a few pixels wide because a glyph's box need not start exactly at the pen
      // position. For the point (565, 420) it takes x from 564 to below 569 and y from 418 to
      // below 428.
      if (hd.hd_box.x0 >= fX - 1.0f && hd.hd_box.x0 < fX + 4.0f && hd.hd_box.y0 >= fY - 2.0f &&
          hd.hd_box.y0 < fY + 8.0f) {
        acol.push_back(acolCorners.back());
        // With several matches the last one's count stays; with none the caller's value is left as
        // it was.
        if (pctQuads != nullptr) *pctQuads = hd.hd_ctQuads;
      }
    }
    return acol;
  }
};

TEST_F(InstanceReadouts, AConnectedClientShowsItsPingAtTheBottomRight) {
  hud_bShowPing = FALSE;
  EXPECT_TRUE(TextsAt(565, 420).empty());
  hud_bShowPing = TRUE;
  // Counted while the ping is shown, so that the frame without it can be checked below as exactly
  // one text fewer.
  const INDEX ctTexts = RenderCountingTexts(ro_pcv->cv_pdpDrawPort);
  INDEX ctTwoDigits = 0, ctFourDigits = 0;
  EXPECT_EQ(TextsAt(565, 420, &ctTwoDigits), std::vector<COLOR>{0xFFFFFFFFUL});
  // The figure is the round trip of the client's own slot.
  ro_rn.rn_iPing = 1087;
  EXPECT_EQ(TextsAt(565, 420, &ctFourDigits), std::vector<COLOR>{0xFFFFFFFFUL});
  // However many quads a glyph and its shadow take, the four digits of 1087 need twice as many as
  // the two of 87. This holds only if the run has nothing but digits in it.
  EXPECT_EQ(ctFourDigits, 2 * ctTwoDigits);
  hud_bShowPing = FALSE;
  EXPECT_EQ(RenderCountingTexts(ro_pcv->cv_pdpDrawPort), ctTexts - 1);
  // Neither a local game nor a client that is not connected shows one.
  hud_bShowPing = TRUE;
  ro_rn.rn_bClient = FALSE;
  ro_rn.rn_bLocal = TRUE;
  EXPECT_TRUE(TextsAt(565, 420).empty());
  ro_rn.rn_bClient = TRUE;
  ro_rn.rn_bLocal = FALSE;
  // IsClient still answers TRUE after this, so it is the stopped interface alone that hides the
  // ping.
  ro_rn.Stop();
  EXPECT_TRUE(TextsAt(565, 420).empty());
}

TEST_F(InstanceReadouts, EachBandwidthSettingShowsItsFigureInItsColour) {
  // Settings 1 to 3 each give one text at the same spot, told apart by colour. 0 turns the
  // read-out off, and 4 and -1 show that values outside the range draw nothing.
  const struct {
    INDEX iShow;
    std::vector<COLOR> acol;
  } aCases[] = {
    {0, {}},
    {1, {0xFFFFFFFFUL}},
    {2, {0xFF0000FFUL}},
    {3, {0xFFFF0000UL}},
    {4, {}},
    {-1, {}},
  };
  for (const auto &c : aCases) {
    hud_iShowBandwidth = c.iShow;
    // The whole list is compared, so a second figure at the same spot would fail the case as well
    // as a wrong colour.
    EXPECT_EQ(TextsAt(565, 20), c.acol) << c.iShow;
  }
  // Without an interface there is nothing to measure.
  hud_iShowBandwidth = 1;
  // The setting stays at 1, which drew a figure above, so the empty result comes from the absent
  // interface.
  if_ppi->pi_pniNetwork = nullptr;
  EXPECT_TRUE(TextsAt(565, 20).empty());
}

}  // namespace
