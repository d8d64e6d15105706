// The scroll bar beside a target 200 pixels high on a 640 x 480 screen at
// scale 1: where it stands, what it grays and hides, what it draws, and how
// its arrows, its track and its handle move the target.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include <memory>

using namespace wts;
using namespace mit;

namespace {

// Notes the draw port each quad went into (its full box on the canvas).
class CPortQuadDevice : public CHudQuadDevice {
public:
  std::vector<Box2l> pqd_aboxPorts;
  Box2l pqd_boxPort = Box2l(0, 0, 0, 0);
  void SetViewport(CDrawPort *pdp) override {
    CHudQuadDevice::SetViewport(pdp);
    if (pdp != nullptr) {
      pqd_boxPort = Box2l(pdp->dp_slFullLeft, pdp->dp_slFullTop, pdp->dp_slFullRight, pdp->dp_slFullBottom);
    }
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    const size_t ctWas = hqd_ahq.size();
    CHudQuadDevice::DrawPrimitives(gp, ct, iFirst);
    if (hqd_ahq.size() > ctWas) pqd_aboxPorts.push_back(pqd_boxPort);
  }
};

class ScrollbarWidget : public WidgetFixture {
protected:
  CKeptMenuInput sw_kmi;
  CWidget *sw_pwidRoot = nullptr;
  // The target at (100, 100)-(300, 300) and the content it holds.
  CRecordingWidget *sw_pwidTarget = nullptr;
  CRecordingWidget *sw_pwidContent = nullptr;
  CScrollbarWidget *sw_psb = nullptr;

  void SetUp() override {
    WidgetFixture::SetUp();
    dbgRearmCodeGuardSites();
    menSetInputMode(MEN_INPUT_MODE_MOUSE);
    wf_pms->CreateRootWidget();
    sw_pwidRoot = wf_pms->ms_pwidRoot;
    sw_pwidTarget = NewWidget(sw_pwidRoot, Box2f(100, 100, 300, 300), "Target");
    sw_pwidContent = NewWidget(sw_pwidTarget, Box2f(0, 0, 200, 800), "Content");
    sw_psb = NewWidget<CScrollbarWidget>(sw_pwidRoot, Box2f(0, 0, 0, 0), "Bar");
    sw_psb->SetScrolledWidget(sw_pwidTarget);
    sw_psb->OnPostCreate();
  }
  // The target's content this high (logical units, 1 pixel each here).
  void SetContent(FLOAT fHeight) { sw_pwidContent->SetRelativeBox(Box2f(0, 0, 200, fHeight)); }
  void SetOffset(FLOAT fOffset) { sw_pwidTarget->wid_vPhysicalOffset.y = fOffset; }
  FLOAT Offset(void) const { return sw_pwidTarget->wid_vPhysicalOffset.y; }
  void LayOutScreen(void) { wf_pms->LayoutRoot(); }
  static BOOL Grayed(const CWidget *pwid) { return !pwid->IsEnabled(); }

  // The mouse at a point on the screen as the screen routes it: to the
  // capturing widget when there is one, else down the tree.
  void Mouse(INDEX iEvent, FLOAT fX, FLOAT fY) {
    if (CWidget *pwidTarget = wf_pms->ms_hwidMouseTarget.Get()) {
      const Box2l box = widGetScreenBox(pwidTarget);
      CWidget::DeliverMouseEvent(pwidTarget, iEvent, Vector2f(fX - (FLOAT)box.x0, fY - (FLOAT)box.y0));
      return;
    }
    CWidget::DeliverMouseEvent(sw_pwidRoot, iEvent, Vector2f(fX, fY));
  }
  // A press and release at a point on the bar (its own pixels).
  void ClickBar(FLOAT fY) {
    const Box2l box = widGetScreenBox(sw_psb);
    Mouse(WME_LMOUSE_DOWN, (FLOAT)box.x0 + 10, (FLOAT)box.y0 + fY);
    Mouse(WME_LMOUSE_UP, (FLOAT)box.x0 + 10, (FLOAT)box.y0 + fY);
  }
};

TEST_F(ScrollbarWidget, StandsBesideItsTargetOrAtItsParentsEdgeWithAnArrowAtEachEnd) {
  const struct {
    ScrollbarPlacement sp;
    Box2f boxTarget;
    FLOAT fScale;
    Box2l boxBar;
  } acases[] = {
    {SP_TARGET_BORDER, Box2f(100, 100, 300, 300), 1.0f, Box2l(300, 100, 325, 300)},
    {SP_TARGET_BORDER, Box2f(100, 100, 300, 300), 2.0f, Box2l(600, 200, 650, 600)},
    {SP_PARENT_BORDER, Box2f(100, 100, 300, 300), 1.0f, Box2l(615, 100, 640, 300)},
    // A target that reaches its parent's right edge: the bar starts there,
    // not at the near edge.
    {SP_TARGET_BORDER, Box2f(-999500, 100, 1000000, 300), 1.0f, Box2l(640, 100, 665, 300)},
  };
  for (const auto &c : acases) {
    men_fScaleOverride = c.fScale;
    sw_pwidTarget->SetRelativeBox(c.boxTarget);
    sw_psb->wid_spPlacement = c.sp;
    LayOutScreen();
    EXPECT_EQ(sw_psb->wid_boxAbsolute, c.boxBar) << c.sp << " at scale " << c.fScale;
    const PIX pixArrow = (PIX)(25 * c.fScale);
    const PIX pixBar = c.boxBar.y1 - c.boxBar.y0;
    EXPECT_EQ(sw_psb->wid_pwidTopArrow->wid_boxAbsolute, Box2l(0, 0, pixArrow, pixArrow));
    EXPECT_EQ(sw_psb->wid_pwidBottomArrow->wid_boxAbsolute, Box2l(0, pixBar - pixArrow, pixArrow, pixBar));
  }
}

TEST_F(ScrollbarWidget, IsMadeFocusableButNeverTheAutomaticFocusWithTwoArrowsOfThePalette) {
  Ptr<CMenuPalette> pmpWas = menGetMenuPalette();
  Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  pmp->mp_wcsListItems.wcs_colDefaultBase = 0xFF102030UL;
  pmp->mp_pimWidgetFill = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
  pmp->mp_pimWidgetBorder = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
  pmp->mp_pimScrollBarArrowUp = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
  pmp->mp_pimScrollBarArrowDown = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
  menSetMenuPalette(pmp.Get());
  {
    std::unique_ptr<CScrollbarWidget> psb(new CScrollbarWidget);
    EXPECT_TRUE(psb->IsFocusable());
    EXPECT_FALSE(psb->CanAutoFocus());
    EXPECT_EQ(psb->wid_wcsColorScheme.wcs_colDefaultBase, 0xFF102030UL);
    EXPECT_EQ(psb->wid_pimScrollHandle.Get(), pmp->mp_pimWidgetFill.Get());
    EXPECT_EQ(psb->wid_pimScrollTrack.Get(), pmp->mp_pimWidgetBorder.Get());
    EXPECT_EQ(psb->wid_iScrollbarHandleMinSize, 20);
    EXPECT_EQ(psb->wid_fScrollbarWidth, 25.0f);
    EXPECT_EQ(psb->wid_spPlacement, SP_TARGET_BORDER);
    psb->OnPostCreate();
    psb->OnPostCreate();
    ASSERT_EQ(psb->wid_cwidWidgets.Count(), 2);
    CButtonWidget *pbwUp = psb->wid_pwidTopArrow, *pbwDown = psb->wid_pwidBottomArrow;
    EXPECT_EQ(psb->wid_cwidWidgets[0], pbwUp);
    EXPECT_EQ(psb->wid_cwidWidgets[1], pbwDown);
    EXPECT_EQ(pbwUp->wid_pimImage.Get(), pmp->mp_pimScrollBarArrowUp.Get());
    EXPECT_EQ(pbwDown->wid_pimImage.Get(), pmp->mp_pimScrollBarArrowDown.Get());
    for (CButtonWidget *pbw : {pbwUp, pbwDown}) {
      EXPECT_EQ(pbw->wid_pimBorder.Get(), pmp->mp_pimWidgetBorder.Get());
      EXPECT_EQ(pbw->wid_wcsColorScheme.wcs_colDefaultBase, 0xFF102030UL);
      EXPECT_FALSE(pbw->CanAutoFocus());
    }
  }
  menSetMenuPalette(pmpWas.Get());
}

TEST_F(ScrollbarWidget, ContentThatFitsHidesTheBarAndScrollsBackOrShowsItGrayedAndInert) {
  SetContent(150);
  SetOffset(-30);
  LayOutScreen();
  EXPECT_FALSE(sw_psb->IsVisible());
  EXPECT_EQ(Offset(), 0.0f);

  sw_psb->wid_bShowNoScroll = TRUE;
  SetOffset(-30);
  LayOutScreen();
  EXPECT_TRUE(sw_psb->IsVisible());
  EXPECT_TRUE(Grayed(sw_psb));
  EXPECT_TRUE(Grayed(sw_psb->wid_pwidTopArrow));
  EXPECT_TRUE(Grayed(sw_psb->wid_pwidBottomArrow));
  // Clicks on the arrows, the track or the handle do nothing.
  for (FLOAT fY : {5.0f, 50.0f, 100.0f, 195.0f}) {
    ClickBar(fY);
    EXPECT_EQ(Offset(), -30.0f) << fY;
    EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
  }
  // Even told directly, a bar with nothing to scroll stays still.
  sw_psb->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(10, 100));
  EXPECT_EQ(Offset(), -30.0f);

  // Content that grows past the box brings the bar back, ungrayed.
  SetContent(800);
  LayOutScreen();
  EXPECT_TRUE(sw_psb->IsVisible());
  EXPECT_FALSE(Grayed(sw_psb));
  sw_psb->wid_bShowNoScroll = FALSE;
  SetContent(0);
  LayOutScreen();
  EXPECT_FALSE(sw_psb->IsVisible());
}

TEST_F(ScrollbarWidget, TheArrowAtTheEndReachedIsGrayed) {
  const struct {
    FLOAT fOffset;
    BOOL bTopGrayed, bBottomGrayed;
  } acases[] = {
    {0.0f, TRUE, FALSE},
    // Less than a pixel of the bar from the top still counts as the top.
    {-2.0f, TRUE, FALSE},
    {-300.0f, FALSE, FALSE},
    {-600.0f, FALSE, TRUE},
  };
  for (const auto &c : acases) {
    SetOffset(c.fOffset);
    LayOutScreen();
    EXPECT_EQ(Grayed(sw_psb->wid_pwidTopArrow), c.bTopGrayed) << c.fOffset;
    EXPECT_EQ(Grayed(sw_psb->wid_pwidBottomArrow), c.bBottomGrayed) << c.fOffset;
    EXPECT_FALSE(Grayed(sw_psb));
  }
}

TEST_F(ScrollbarWidget, TheHandleIsTheVisibleFractionOfTheTrackButNeverShorterThanItsLeast) {
  const struct {
    FLOAT fContent, fOffset;
    PIX pixHandle, pixHandleTop;
  } acases[] = {
    // A quarter visible: 150 pixels of track, a handle of 37.
    {800, 0, 37, 0},
    {800, -300, 37, 56},
    {800, -600, 37, 113},
    // A five-hundredth visible: the least handle, over 130 pixels of travel.
    {100000, 0, 20, 0},
    {100000, -99800, 20, 130},
  };
  for (const auto &c : acases) {
    SetContent(c.fContent);
    SetOffset(c.fOffset);
    LayOutScreen();
    const SScrollbarMetrics sm = sw_psb->GetMetrics();
    EXPECT_EQ(sm.sm_pixTrack, 150);
    EXPECT_EQ(sm.sm_pixHandle, c.pixHandle) << c.fContent;
    EXPECT_EQ(sm.sm_pixHandleTop, c.pixHandleTop) << c.fContent << " at " << c.fOffset;
  }
}

class ScrollbarDrawing : public ScrollbarWidget {
protected:
  CGfxDevice *sd_pgdWas = nullptr;
  CPortQuadDevice sd_pqd;
  GfxTestCanvas sd_pcv;
  Ptr<CStaticTexture> sd_ptx;

  void SetUp() override {
    ScrollbarWidget::SetUp();
    sd_pgdWas = gfx_pGfxDevice;
    sd_pcv = gfxTestMakeCurrentWithCanvas(sd_pqd);
    sd_ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    sd_ptx->Initialize(8, 8, TXF_RGBA8, 0);
    sd_ptx->tx_iGfxTexture = sd_pqd.CreateTexture(8, 8, 1, FALSE, GFX_RGBA8);
    sw_psb->wid_pimScrollTrack = new (mdTypeOf<CImageMatrix>()) CImageMatrix(sd_ptx.Get());
    sw_psb->wid_pimScrollHandle = new (mdTypeOf<CImageMatrix>()) CImageMatrix(sd_ptx.Get());
    CWidgetColorScheme wcs;
    wcs.wcs_colDefaultBase = 0xFF00FF00UL;
    wcs.wcs_colDisabledBase = 0xFF404040UL;
    sw_psb->SetColorScheme(wcs);
  }
  void TearDown() override {
    sw_psb->wid_pimScrollTrack = nullptr;
    sw_psb->wid_pimScrollHandle = nullptr;
    sd_pcv.reset();
    sd_ptx = nullptr;
    gfx_pGfxDevice = sd_pgdWas;
    ScrollbarWidget::TearDown();
  }
  // Draws the screen's widgets as the screen does; the quads of the bar.
  void Draw(void) {
    sd_pqd.hqd_ahq.clear();
    sd_pqd.pqd_aboxPorts.clear();
    widRenderRoot(sw_pwidRoot, sd_pcv->cv_pdpDrawPort);
  }
};

TEST_F(ScrollbarDrawing, DrawsTheTrackBetweenTheArrowsAndTheHandleWhereTheTargetIs) {
  const struct {
    FLOAT fContent, fOffset;
    // The handle's top and bottom on the screen.
    SLONG slTop, slBottom;
  } acases[] = {
    {800, -300, 100 + 25 + 56, 100 + 25 + 56 + 37},
    // The least handle at the bottom of its travel.
    {100000, -99800, 100 + 25 + 130, 100 + 25 + 150},
  };
  for (const auto &c : acases) {
    SetContent(c.fContent);
    SetOffset(c.fOffset);
    LayOutScreen();
    Draw();
    ASSERT_EQ(sd_pqd.pqd_aboxPorts.size(), 2u) << c.fContent;
    EXPECT_EQ(sd_pqd.pqd_aboxPorts[0], Box2l(300, 125, 325, 275));
    EXPECT_EQ(sd_pqd.pqd_aboxPorts[1], Box2l(300, c.slTop, 325, c.slBottom));
    EXPECT_EQ(sd_pqd.hqd_ahq[1].Height(), (FLOAT)(c.slBottom - c.slTop));
    EXPECT_EQ(sd_pqd.hqd_ahq[1].hq_col, 0xFF00FF00UL);
  }
}

TEST_F(ScrollbarDrawing, AGrayedBarWithNothingToScrollFillsItsTrackWithTheHandle) {
  SetContent(150);
  sw_psb->wid_bShowNoScroll = TRUE;
  LayOutScreen();
  Draw();
  ASSERT_EQ(sd_pqd.pqd_aboxPorts.size(), 2u);
  EXPECT_EQ(sd_pqd.pqd_aboxPorts[0], Box2l(300, 125, 325, 275));
  EXPECT_EQ(sd_pqd.pqd_aboxPorts[1], Box2l(300, 125, 325, 275));
  EXPECT_EQ(sd_pqd.hqd_ahq[1].hq_col, 0xFF404040UL);
  // Hidden, nothing at all.
  sw_psb->wid_bShowNoScroll = FALSE;
  LayOutScreen();
  Draw();
  EXPECT_TRUE(sd_pqd.hqd_ahq.empty());
}

TEST_F(ScrollbarDrawing, ATargetScrolledPastItsEndIsPulledBackToItsLastPageWhenDrawn) {
  SetOffset(-600);
  LayOutScreen();
  // The content shrank under the offset.
  SetContent(400);
  LayOutScreen();
  EXPECT_EQ(Offset(), -600.0f);
  Draw();
  EXPECT_EQ(Offset(), -200.0f);
  ASSERT_EQ(sd_pqd.pqd_aboxPorts.size(), 2u);
  // Half visible: a handle of 75 at the end of the track.
  EXPECT_EQ(sd_pqd.pqd_aboxPorts[1], Box2l(300, 200, 325, 275));
}

TEST_F(ScrollbarWidget, ArrowsStepAndTheTrackPagesWithinTheScrollRange) {
  // A quarter visible (200 of 800): an arrow steps 50, the track pages 200,
  // the offset stays within 0 and -600.
  const struct {
    FLOAT fOffset;
    FLOAT fY;  // on the bar
    FLOAT fExpected;
  } acases[] = {
    {0, 10, 0},          // up arrow at the top
    {-100, 10, -50},     // up arrow
    {-100, 25, -50},     // the arrow's last pixel row
    {-100, 190, -150},   // down arrow
    {-580, 190, -600},   // down arrow near the bottom
    {-300, 50, -100},    // above the handle (81 to 118): a page up
    {-100, 30, 0},       // a page up near the top
    {-300, 150, -500},   // below the handle: a page down
    {-500, 170, -600},   // a page down near the bottom
  };
  for (const auto &c : acases) {
    SetOffset(c.fOffset);
    LayOutScreen();
    ClickBar(c.fY);
    EXPECT_EQ(Offset(), c.fExpected) << "from " << c.fOffset << " at " << c.fY;
  }
}

TEST_F(ScrollbarWidget, TheGrabbedHandleDragsOverTheWholeRangeUntilTheButtonGoesUpAnywhere) {
  SetContent(100000);
  LayOutScreen();
  // The least handle at the top of the track (125 to 145 on the screen),
  // grabbed 5 pixels down.
  Mouse(WME_LMOUSE_DOWN, 310, 130);
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), sw_psb);
  EXPECT_EQ(sw_psb->wid_vHandleClickPoint, Vector2l(10, 5));
  EXPECT_EQ(Offset(), 0.0f);
  // 130 pixels of travel map onto the 99800 units that can scroll; the
  // pointer may leave the bar.
  const struct {
    FLOAT fX, fY, fExpected;
  } amoves[] = {
    {310, 195, -49900},  // half way
    {500, 260, -99800},  // the end of the travel
    {310, 400, -99800},  // past it: pinned
    {310, 0, 0},         // before the start: pinned
  };
  for (const auto &m : amoves) {
    Mouse(WME_MOUSE_MOVE, m.fX, m.fY);
    EXPECT_FLOAT_EQ(Offset(), m.fExpected) << m.fY;
  }
  // A double click on the handle grabs it too; the release anywhere lets go.
  Mouse(WME_LMOUSE_UP, 0, 0);
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
  Mouse(WME_MOUSE_MOVE, 310, 195);
  EXPECT_EQ(Offset(), 0.0f);
  Mouse(WME_LMOUSE_DOWN2X, 310, 126);
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), sw_psb);
  // A press while something holds the mouse is not a click.
  SetOffset(-50000);
  sw_psb->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(10, 190));
  EXPECT_EQ(Offset(), -50000.0f);
  sw_psb->OnMouseEvent(WME_LMOUSE_UP, Vector2f(0, 0));
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
}

TEST_F(ScrollbarWidget, AHandleWithNoRoomToTravelDoesNotDrag) {
  // A bar of 60 pixels: two arrows of 25 leave 10 of track for a handle of
  // at least 20.
  sw_pwidTarget->SetRelativeBox(Box2f(100, 100, 300, 160));
  LayOutScreen();
  const SScrollbarMetrics sm = sw_psb->GetMetrics();
  EXPECT_EQ(sm.sm_pixTrack, 10);
  EXPECT_LE(sm.sm_pixFree, 0);
  EXPECT_EQ(sm.sm_pixHandleTop, 0);
  SetOffset(-100);
  wf_pms->ms_hwidMouseTarget = sw_psb;
  for (FLOAT fY : {30.0f, 35.0f, 100.0f, -50.0f}) {
    sw_psb->OnMouseEvent(WME_MOUSE_MOVE, Vector2f(10, fY));
    EXPECT_EQ(Offset(), -100.0f) << fY;
  }
  wf_pms->ms_hwidMouseTarget = nullptr;
}

TEST_F(ScrollbarWidget, KeysAndPadsHandTheFocusOnTheBarBackToTheDefaultWidget) {
  CWidget *pwidDefault = NewInputWidget(sw_pwidRoot, Box2f(10, 10, 50, 50), "Default", WS_FOCUSABLE, nullptr);
  const struct {
    const char *strMode;
    BOOL bArrow;
    BOOL bStays;
  } acases[] = {
    {MEN_INPUT_MODE_KEYBOARD, FALSE, FALSE},
    {MEN_INPUT_MODE_GAMEPAD, TRUE, FALSE},
    {MEN_INPUT_MODE_KEYBOARD, TRUE, FALSE},
    {MEN_INPUT_MODE_MOUSE, FALSE, TRUE},
    {MEN_INPUT_MODE_MOUSE, TRUE, TRUE},
  };
  for (const auto &c : acases) {
    LayOutScreen();
    CWidget *pwidFocused = c.bArrow ? (CWidget *)sw_psb->wid_pwidBottomArrow : (CWidget *)sw_psb;
    wf_pms->SetFocusedWidget(pwidFocused, FALSE);
    menSetInputMode(c.strMode);
    LayOutScreen();
    EXPECT_EQ(wf_pms->GetFocusedWidget(), c.bStays ? pwidFocused : pwidDefault)
      << c.strMode << (c.bArrow ? " on an arrow" : " on the bar");
  }
}

TEST_F(ScrollbarWidget, CommandsGoToTheTargetAndAMissingTargetIsReportedOncePerOperation) {
  CInputWidget *pwidTaker = NewInputWidget(sw_pwidRoot, Box2f(0, 0, 10, 10), "Taker", WS_FOCUSABLE, nullptr);
  pwidTaker->iw_bTakesCommands = TRUE;
  sw_psb->SetScrolledWidget(pwidTaker);
  EXPECT_TRUE(sw_psb->OnCommandPressed(MC_DOWN, 0));
  pwidTaker->iw_bTakesCommands = FALSE;
  EXPECT_FALSE(sw_psb->OnCommandPressed(MC_DOWN, 0));

  sw_psb->SetScrolledWidget(nullptr);
  EXPECT_FALSE(sw_psb->OnCommandPressed(MC_DOWN, 0));
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Twice each: the second time says nothing.
  for (INDEX iRound = 0; iRound < 2; iRound++) {
    LayOutScreen();
    CDrawPort dp;
    sw_psb->Render(&dp);
    sw_psb->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(10, 100));
    wf_pms->ms_hwidMouseTarget = sw_psb;
    sw_psb->OnMouseEvent(WME_MOUSE_MOVE, Vector2f(10, 100));
    wf_pms->ms_hwidMouseTarget = nullptr;
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 4);
  EXPECT_EQ(sw_psb->GetMetrics().sm_fVisible, 1.0f);
  // Not placed anew either.
  EXPECT_EQ(sw_psb->wid_boxRelative, Box2f(0, 0, 0, 0));
}

// The bar on the top screen of a running menu, the mouse coming through the
// game's window events.
class ScrollbarOnAScreen : public pit::InstanceFixture {
protected:
  CKeptMenuInput ss_kmi;
  std::unique_ptr<CRecordingSoundSystem> ss_prss;
  CMenuScreen *ss_pms = nullptr;
  CWidget *ss_pwidTarget = nullptr;
  CScrollbarWidget *ss_psb = nullptr;

  void SetUp(void) override {
    pit::InstanceFixture::SetUp();
    ss_prss = std::make_unique<CRecordingSoundSystem>(Time{0});
    CMenuState *pmst = new CMenuState("CMenuScreen", 0.0f, nullptr);
    if_ppi->pi_jsqStates.Append(pmst);
    if_ppi->pi_jsqStates.ProcessFrame();
    if_ppi->pi_bStartedUp = TRUE;
    ss_pms = menGetActiveScreen();
    ASSERT_NE(ss_pms, nullptr);
    ss_pms->CreateRootWidget();
    CWidget *pwidRoot = ss_pms->ms_pwidRoot;
    // A target at (100, 100)-(300, 300) holding 100000 units: the least
    // handle over 130 pixels of travel.
    ss_pwidTarget = NewInputWidget(pwidRoot, Box2f(100, 100, 300, 300), "Target", 0, nullptr);
    NewInputWidget(ss_pwidTarget, Box2f(0, 0, 200, 100000), "Content", 0, nullptr);
    ss_psb = new CScrollbarWidget;
    ss_psb->SetParent(pwidRoot);
    ss_psb->SetScrolledWidget(ss_pwidTarget);
    ss_psb->OnPostCreate();
    ss_pms->ms_vClientSize = Vector2l(640, 480);
    ss_pms->LayoutRoot();
  }
  void TearDown(void) override {
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
    ss_prss.reset();
    pit::InstanceFixture::TearDown();
  }
  void Mouse(INDEX iKind, PIX pixX, PIX pixY) { if_ppi->OnWindowMoved(pixX, pixY, (ULONG)iKind, 0, 0); }
  FLOAT Offset(void) const { return ss_pwidTarget->wid_vPhysicalOffset.y; }
};

TEST_F(ScrollbarOnAScreen, TheHandleHeldByThePressFollowsThePointerAnywhereUntilTheRelease) {
  Mouse(WMC_MOVE, 310, 130);
  EXPECT_EQ(ss_pms->GetFocusedWidget(), ss_psb);
  Mouse(WMC_LEFT_DOWN, 310, 130);
  EXPECT_EQ(ss_pms->ms_hwidMouseTarget.Get(), ss_psb);
  // Off the bar, over the target and beyond the screen's widgets.
  Mouse(WMC_MOVE, 200, 195);
  EXPECT_FLOAT_EQ(Offset(), -49900.0f);
  EXPECT_EQ(ss_pms->GetFocusedWidget(), ss_psb);
  Mouse(WMC_MOVE, 600, 470);
  EXPECT_FLOAT_EQ(Offset(), -99800.0f);
  Mouse(WMC_LEFT_UP, 600, 470);
  EXPECT_EQ(ss_pms->ms_hwidMouseTarget.Get(), nullptr);
  Mouse(WMC_MOVE, 310, 195);
  EXPECT_FLOAT_EQ(Offset(), -99800.0f);
  // A press on the up arrow steps back a quarter of the view.
  Mouse(WMC_LEFT_DOWN, 310, 110);
  EXPECT_FLOAT_EQ(Offset(), -99750.0f);
  EXPECT_EQ(ss_pms->ms_hwidMouseTarget.Get(), nullptr);
}

}  // namespace
