// The standard screen frame: its background by frame kind, the main panel
// built or kept, the bands' colour, the title and the result handlers'
// prefix, the optional logo and version, and where the parts lie.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Widgets/Frame/EffectWidget.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Menus/Widgets/Frame/TooltipWidget.h"
#include "Game/Menus/Widgets/Images/BusyIndicator.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Game/Menus/MenuSimulation.h"
#include <memory>
#include <gtest/gtest.h>

using namespace frt;

namespace {

// A game world that runs as far as the frame can tell.
class CRunningSimulation : public CSimulation {
public:
  BOOL IsRunning(void) override { return TRUE; }
};

class ScreenFrame : public FrameFixture {
protected:
  // Not owned here: the base fixture's TearDown closes and deletes the open screens.
  CMenuScreen *sf_pms = nullptr;

  void SetUp(void) override {
    FrameFixture::SetUp();
    // Framed over the counting screen, which hears its results.
    sf_pms = menPushScreen("CMenuScreen", nullptr);
    ASSERT_NE(sf_pms, nullptr);
    sf_pms->ms_vClientSize = Vector2l(640, 480);
  }
  // Searches from the screen's present root and gives null when nothing has that identifier, which
  // the tests use to show that a part was not made. After another build, look the widgets up
  // again.
  CWidget *Find(const char *strIdentifier) { return CWidget::FindChild(sf_pms->ms_pwidRoot, IDENT(strIdentifier)); }
  // The root's children of the type, in order.
  template<class T> std::vector<T *> RootChildren(void) {
    std::vector<T *> apw;
    CWidget *pwidRoot = sf_pms->ms_pwidRoot;
    // Only direct children are looked at, so a label inside the panel or a band is not counted.
    // The cast also accepts classes derived from T.
    for (INDEX i = 0; i < pwidRoot->wid_cwidWidgets.Count(); i++) {
      if (T *pw = dynamic_cast<T *>(pwidRoot->wid_cwidWidgets[i])) apw.push_back(pw);
    }
    return apw;
  }
  // The top and bottom bands' fills.
  std::vector<COLOR> BandColours(void) {
    std::vector<COLOR> acol;
    for (CEffectWidget *pew : RootChildren<CEffectWidget>()) {
      // The blur panel is an effect widget of the root too, so it is left out by its identifier.
      // What remains is expected to be exactly two bands; one more effect widget in the root would
      // lengthen the list and fail the comparisons.
      if (pew->wid_idIdentifier != IDENT("BlurPanel")) {
        EXPECT_EQ(pew->wid_ulEffectType, WET_BLEND_EFFECT);
        acol.push_back(pew->wid_colEffect);
      }
    }
    return acol;
  }
};

TEST_F(ScreenFrame, TheBuiltPanelIsBlurredAndReturned) {
  CWidget *pwidPanel = menBuildScreenFrame(sf_pms, nullptr, nullptr, MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);
  ASSERT_NE(pwidPanel, nullptr);
  EXPECT_EQ(pwidPanel, Find("MainPanel"));
  EXPECT_EQ(pwidPanel->GetParent(), sf_pms->ms_pwidRoot);
  auto *pewBlur = dynamic_cast<CEffectWidget *>(Find("BlurPanel"));
  ASSERT_NE(pewBlur, nullptr);
  EXPECT_EQ(pewBlur->wid_ulEffectType, WET_BLUR_EFFECT);
  EXPECT_FLOAT_EQ(pewBlur->wid_fBlurRadius, 5.0f);
  // With no panel handed in, both bands take the palette's menu panel colour; with one handed in
  // they take the simple colour, as the next test shows.
  EXPECT_EQ(BandColours(), (std::vector<COLOR>{FRT_MENU_PANEL, FRT_MENU_PANEL}));
  // The busy indicator waits hidden in the panel.
  auto *pbi = dynamic_cast<CBusyIndicator *>(Find("BusyIndicator"));
  ASSERT_NE(pbi, nullptr);
  EXPECT_EQ(pbi->GetParent(), pwidPanel);
  EXPECT_FALSE(pbi->wid_plwLabel->IsVisible());
  EXPECT_FALSE(pbi->wid_ppbProgress->IsVisible());
  // The tooltip line follows the screen's tooltip.
  auto *ptw = dynamic_cast<CTooltipWidget *>(Find("Tooltip"));
  ASSERT_NE(ptw, nullptr);
  EXPECT_STREQ(ptw->GetFontTemplate().GetName(), "InfoFont");
  // The description is set on the screen, not on the widget, and the widget is expected to hold it
  // once the screen has been laid out.
  sf_pms->SetTooltipDescription("Pick a level");
  sf_pms->LayoutRoot();
  EXPECT_STREQ(ptw->wid_strText.ConstData(), "Pick a level");
  // Nothing of the frame takes the focus.
  sf_pms->ApplyDefaultFocus(nullptr, FALSE);
  EXPECT_EQ(sf_pms->GetFocusedWidget(), nullptr);
}

TEST_F(ScreenFrame, BuiltAgainWithTheSamePanelTheBandsTakeTheSimpleColour) {
  CWidget *pwidPanel = menBuildScreenFrame(sf_pms, "Options", nullptr, MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);
  // The screen's own widget in the panel.
  auto *plw = new CLabelWidget;
  plw->wid_idIdentifier = IDENT("Row");
  plw->SetParent(pwidPanel);
  // A panel handed in counts as the caller's own: it is moved under the new root with its
  // children, no blur panel is made and the bands take the simple colour. It has to outlive the
  // root that held it before, or the pointers to it and to the row would dangle.
  CWidget *pwidAgain = menBuildScreenFrame(sf_pms, "Options", pwidPanel, MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);
  EXPECT_EQ(pwidAgain, pwidPanel);
  EXPECT_EQ(pwidPanel->GetParent(), sf_pms->ms_pwidRoot);
  EXPECT_EQ(Find("Row"), plw);
  EXPECT_EQ(plw->GetMenuScreen(), sf_pms);
  EXPECT_EQ(Find("BlurPanel"), nullptr);
  EXPECT_EQ(BandColours(), (std::vector<COLOR>{FRT_SIMPLE_PANEL, FRT_SIMPLE_PANEL}));
  sf_pms->LayoutRoot();
  EXPECT_GT(widPixelBoxSize(pwidPanel->wid_boxAbsolute).y, 0);
}

TEST_F(ScreenFrame, TheBackgroundFollowsTheFrameKind) {
  // No game world runs in the test; the menu state's start made the menu
  // world's simulation (not started), which every kind is given behind the
  // rest.
  struct {
    INDEX iKind;
    // TRUE where the world shows as its still image. The kinds 7 and 0 match neither named kind
    // and get it too.
    BOOL bImposter;
  } aCases[] = {{MEN_FRAME_OVER_GAME, FALSE}, {MEN_FRAME_OVER_MENU_WORLD, FALSE}, {7, TRUE}, {0, TRUE}};
  for (const auto &c : aCases) {
    menBuildScreenFrame(sf_pms, nullptr, nullptr, c.iKind, FALSE, FALSE);
    ASSERT_NE(dynamic_cast<CHolderWidget *>(sf_pms->ms_pwidRoot), nullptr) << c.iKind;
    ASSERT_GT(sf_pms->ms_pwidRoot->wid_cwidWidgets.Count(), 0) << c.iKind;
    // Being child 0 is what puts the world behind the rest of the frame.
    auto *psw = dynamic_cast<CSimulationWidget *>(sf_pms->ms_pwidRoot->wid_cwidWidgets[0]);
    ASSERT_NE(psw, nullptr) << c.iKind;
    EXPECT_EQ(psw, Find("MenuWorld")) << c.iKind;
    EXPECT_EQ(psw->wid_bForceImposter, c.bImposter) << c.iKind;
    EXPECT_EQ(psw->wid_pmsWorldSim, menGetMenuWorldSimulation()) << c.iKind;
    // The comparison above would also pass with null on both sides; this rules that out.
    EXPECT_NE(psw->wid_pmsWorldSim, nullptr) << c.iKind;
    EXPECT_EQ(psw->GetMenuScreen(), sf_pms) << c.iKind;
    EXPECT_FALSE(psw->IsFocusable()) << c.iKind;
    sf_pms->LayoutRoot();
    EXPECT_EQ(psw->wid_boxAbsolute, Box2l(0, 0, 640, 480)) << c.iKind;
  }
}

TEST_F(ScreenFrame, WithoutAMenuWorldNothingIsBehindTheFrame) {
  // Moved out rather than reset, so the same simulation can be put back at the end. Only EXPECT
  // checks stand between the two moves: an ASSERT that failed would leave the test early and
  // destroy the simulation with this local.
  std::unique_ptr<CMenuSimulation> pmsWas = std::move(if_ppi->pi_miMenus.mi_pmsMenuSim);
  const INDEX ctReportsWas = dbgGetCodeGuardReportCount();
  CWidget *pwidPanel = menBuildScreenFrame(sf_pms, nullptr, nullptr, MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);
  EXPECT_EQ(Find("MenuWorld"), nullptr);
  EXPECT_EQ(pwidPanel, Find("MainPanel"));
  // A simulation widget made without a menu world reports to the code guard, so an unchanged count
  // shows that the frame did not even make one.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReportsWas);
  if_ppi->pi_miMenus.mi_pmsMenuSim = std::move(pmsWas);
}

TEST_F(ScreenFrame, OverARunningGameTheRootIsAPlainHolder) {
  CSimulation *psimWas = if_ppi->pi_psimSimulation;
  CRunningSimulation *prs = new CRunningSimulation;
  if_ppi->pi_psimSimulation = prs;
  // Without this the checks below could fail merely because the fake simulation did not count as a
  // running game.
  ASSERT_TRUE(prjIsGameRunning());
  CWidget *pwidPanel = menBuildScreenFrame(sf_pms, nullptr, nullptr, MEN_FRAME_OVER_GAME, FALSE, FALSE);
  EXPECT_NE(dynamic_cast<CHolderWidget *>(sf_pms->ms_pwidRoot), nullptr);
  EXPECT_EQ(Find("MenuWorld"), nullptr);
  EXPECT_EQ(pwidPanel, Find("MainPanel"));
  // Over the menu world the game does not matter.
  menBuildScreenFrame(sf_pms, nullptr, nullptr, MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);
  EXPECT_NE(dynamic_cast<CSimulationWidget *>(Find("MenuWorld")), nullptr);
  // The instance holds a plain pointer, so the old simulation goes back before the fake one is
  // deleted.
  if_ppi->pi_psimSimulation = psimWas;
  delete prs;
}

TEST_F(ScreenFrame, WithoutAMenuNameTheResultsHaveAnEmptyPrefix) {
  menBuildScreenFrame(sf_pms, nullptr, nullptr, MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);
  EXPECT_EQ(Find("MenuNameLabel"), nullptr);
  EXPECT_TRUE(sf_pms->ms_strMenuName.IsEmpty());
  // The handler's name is the menu name, an underscore and the result. With an empty menu name
  // that gives "_OnYes", the name under which UnnamedYes is declared; with "Quit", as in the next
  // test, it gives "Quit_OnYes".
  sf_pms->CloseWithResult("OnYes", 0);
  EXPECT_EQ(ff_pfts->fts_ctUnnamedYes, 1);
  EXPECT_EQ(ff_pfts->fts_ctQuitYes, 0);
}

TEST_F(ScreenFrame, TheTitleNamesTheResultsAndAlwaysShowsItsHighlight) {
  menBuildScreenFrame(sf_pms, "Quit", nullptr, MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);
  auto *plw = dynamic_cast<CLabelWidget *>(Find("MenuNameLabel"));
  ASSERT_NE(plw, nullptr);
  EXPECT_STREQ(plw->wid_mtxtText.GetDisplayText().ConstData(), "Quit");
  EXPECT_FLOAT_EQ(plw->wid_fFontSize, ff_pwtp->wtp_pmp->mp_fFontSizeExtra);
  // Focus moving about the screen leaves the title lit.
  auto *pbw = new CButtonWidget;
  pbw->SetRelativeBox(Box2f(100, 200, 200, 240));
  pbw->SetParent(Find("MainPanel"));
  // Focus goes to the button and then to nothing. Both entries are cast because the list needs a
  // single element type.
  for (CWidget *pwidFocus : {(CWidget *)pbw, (CWidget *)nullptr}) {
    sf_pms->SetFocusedWidget(pwidFocus, FALSE);
    sf_pms->LayoutRoot();
    EXPECT_EQ(plw->GetCurrentColor(), FRT_TITLE_HIGHLIGHT);
    EXPECT_EQ(plw->GetCurrentColor(TRUE), FRT_TITLE_GLOW);
  }
  EXPECT_STREQ(sf_pms->ms_strMenuName.ConstData(), "Quit");
  sf_pms->CloseWithResult("OnYes", 0);
  EXPECT_EQ(ff_pfts->fts_ctQuitYes, 1);
  EXPECT_EQ(ff_pfts->fts_ctUnnamedYes, 0);
}

TEST_F(ScreenFrame, TheLogoAndTheVersionAreThereWhenAskedFor) {
  menBuildScreenFrame(sf_pms, nullptr, nullptr, MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);
  // Counted on a frame without logo and version, so the checks below ask for one more of each and
  // do not depend on how many images or labels a plain frame has.
  const size_t ctImages = RootChildren<CImageWidget>().size();
  const size_t ctLabels = RootChildren<CLabelWidget>().size();
  Ptr<CTexture> ptxLogo = wtpTexture(4, 2, [](INDEX, INDEX) { return 0xFFFFFFFFUL; });
  ff_pwtp->wtp_pmp->mp_ptxGameLogo = ptxLogo.Get();
  menBuildScreenFrame(sf_pms, nullptr, nullptr, MEN_FRAME_OVER_MENU_WORLD, TRUE, TRUE);
  const std::vector<CImageWidget *> apiw = RootChildren<CImageWidget>();
  ASSERT_EQ(apiw.size(), ctImages + 1);
  ASSERT_NE(apiw.back()->wid_pimImage.Get(), nullptr);
  EXPECT_EQ(apiw.back()->wid_pimImage->wim_ptexTexture.Get(), ptxLogo.Get());
  const std::vector<CLabelWidget *> aplw = RootChildren<CLabelWidget>();
  ASSERT_EQ(aplw.size(), ctLabels + 1);
  // Taking the last one relies on the version label being added to the root after its other
  // labels; the logo is found among the images the same way.
  CLabelWidget *plwVersion = aplw.back();
  EXPECT_STREQ(plwVersion->wid_mtxtText.GetDisplayText().ConstData(),
               CString::PrintF("%1", sys_vrVersion.vr_iBuild).ConstData());
  EXPECT_STREQ(plwVersion->wid_mtxtText.mtxt_idFontTemplate.GetName(), "VersionLabel");
  EXPECT_EQ(plwVersion->wid_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_RIGHT);
}

TEST_F(ScreenFrame, ThePartsLieWithinTheSafeArea) {
  // A tenth of each axis unsafe: margins of 32 and 24 pixels.
  gfx_fSafeAreaX = gfx_fSafeAreaY = 0.9f;
  menBuildScreenFrame(sf_pms, "Quit", nullptr, MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);
  sf_pms->LayoutRoot();
  const Box2l boxPanel = Find("MainPanel")->wid_boxAbsolute;
  // Across, the panel ignores the margins and spans the whole client. Down, it keeps them and
  // leaves room for the bands, from 109.5 to 377.5. Boxes are whole pixels, hence the tolerance of
  // 1.
  EXPECT_NEAR(boxPanel.x0, 0, 1);
  EXPECT_NEAR(boxPanel.x1, 640, 1);
  EXPECT_NEAR(boxPanel.y0, 24 + 85.5, 1);
  EXPECT_NEAR(boxPanel.y1, 480 - 24 - 78.5, 1);
  const Box2l boxTitle = Find("MenuNameLabel")->wid_boxAbsolute;
  EXPECT_NEAR(boxTitle.x0, 32 + 20, 1);
  EXPECT_NEAR(boxTitle.y0, 24, 1);
  EXPECT_NEAR(boxTitle.y1, 24 + 85, 1);
  // The tooltip in the bottom band, between the safe edges.
  CWidget *pwidTooltip = Find("Tooltip");
  const Box2l boxBand = pwidTooltip->GetParent()->wid_boxAbsolute;
  EXPECT_NEAR(boxBand.y0, 480 - 24 - 78.5, 1);
  // The band begins where the panel ends, at about 377, but runs on through the unsafe margin to
  // the client's edge; only its contents keep inside.
  EXPECT_EQ(boxBand.y1, 480);
  const Box2l boxTooltip = pwidTooltip->wid_boxAbsolute;
  EXPECT_NEAR(boxTooltip.x0, 32, 1);
  EXPECT_NEAR(boxTooltip.x1, 640 - 32, 1);
  // Measured from the top of the band, not of the screen: the band itself starts near 377.
  EXPECT_NEAR(boxTooltip.y0, 2, 1);
}

}  // namespace
