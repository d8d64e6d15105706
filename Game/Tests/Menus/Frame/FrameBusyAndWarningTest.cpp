// The frame's busy indicator, waiting hidden in every standard frame, and
// the resolution warning that exists only while full screen cannot reach
// the desktop's size.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Framework/Frame/ResolutionWarning.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Widgets/Images/BusyIndicator.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include <gtest/gtest.h>

using namespace frt;

namespace {

// Monitors and display modes are global to the window system, so each test starts by keeping the
// monitor list and ends by putting it back; otherwise a made-up desktop would leak into later
// tests.
class FrameBusyAndWarning : public FrameFixture {
protected:
  CStaticStackArray<SMonitor> fbw_amonWas;
  void SetUp(void) override {
    FrameFixture::SetUp();
    wndGetMonitors(fbw_amonWas);
  }
  void TearDown(void) override {
    wndSetMonitors(fbw_amonWas);
    // The override may point at an array local to the test, which is gone by now, so it is cleared
    // before a later test asks for modes.
    wndOverrideDisplayModes(nullptr);
    FrameFixture::TearDown();
  }
  // Compares the box as stored in the widget, edge by edge, so no layout is needed first and a
  // failure tells which edge is off.
  static void ExpectBox(const CWidget *pwid, const Box2f &box) {
    EXPECT_FLOAT_EQ(pwid->wid_boxRelative.x0, box.x0);
    EXPECT_FLOAT_EQ(pwid->wid_boxRelative.y0, box.y0);
    EXPECT_FLOAT_EQ(pwid->wid_boxRelative.x1, box.x1);
    EXPECT_FLOAT_EQ(pwid->wid_boxRelative.y1, box.y1);
  }
};

TEST_F(FrameBusyAndWarning, EveryFrameHoldsAHiddenBarAndPleaseWait) {
  for (BOOL bOwnPanel : {FALSE, TRUE}) {
    SCOPED_TRACE(bOwnPanel);
    CWidget *pwidPanel = bOwnPanel ? new CHolderWidget : nullptr;
    // The first pass passes null and gets a panel made for it, the second hands in its own. The
    // returned panel replaces the variable, so the parent check below works for both.
    pwidPanel = menBuildScreenFrame(ff_pfts, "Options", pwidPanel, MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);
    auto *pbi = dynamic_cast<CBusyIndicator *>(CWidget::FindChild(ff_pfts->ms_pwidRoot, IDENT("BusyIndicator")));
    ASSERT_NE(pbi, nullptr);
    EXPECT_EQ(pbi->GetParent(), pwidPanel);
    ASSERT_NE(pbi->wid_ppbProgress, nullptr);
    ASSERT_NE(pbi->wid_plwLabel, nullptr);
    EXPECT_FALSE(pbi->wid_ppbProgress->IsVisible());
    EXPECT_FALSE(pbi->wid_plwLabel->IsVisible());
    ExpectBox(pbi->wid_ppbProgress, Box2f(0, 0, 1020000, 1000000));
    ExpectBox(pbi->wid_plwLabel, Box2f(1020000, 0, 1000000, 1000000));
    EXPECT_EQ(pbi->wid_ppbProgress->wid_btBlendType, GFU_BT_TRANSLUCENT);
    EXPECT_STREQ(pbi->wid_plwLabel->wid_mtxtText.GetStoredText().ConstData(), "RORUMenu.PleaseWait=Please wait...");
    EXPECT_STREQ(pbi->wid_plwLabel->wid_mtxtText.mtxt_idFontTemplate.GetName(), "InfoFont");
    EXPECT_FLOAT_EQ(pbi->wid_plwLabel->wid_fFontSize, menGetMenuPalette()->mp_fFontSizeSmall);
  }
}

TEST_F(FrameBusyAndWarning, TheResolutionWarningIsMadeOnlyWhenFullScreenIsLimited) {
  ff_pfts->CreateRootWidget();
  CStaticStackArray<SMonitor> amon;
  amon.Push(SMonitor{1, Box2l(0, 0, 1920, 1080), Box2l(0, 0, 1920, 1040)});
  wndSetMonitors(amon);
  CStaticStackArray<SDisplayMode> adm;
  adm.Push(SDisplayMode{1280, 720, 60, 32});
  // Taller than 1280x720 but with fewer pixels, 786432 against 921600; the text is expected to
  // name 1280x720 as the limit.
  adm.Push(SDisplayMode{1024, 768, 60, 32});
  wndOverrideDisplayModes(&adm);

  CLabelWidget *plw = menNewResolutionWarning(ff_pfts->ms_pwidRoot);
  ASSERT_NE(plw, nullptr);
  EXPECT_EQ(plw->GetParent(), ff_pfts->ms_pwidRoot);
  ExpectBox(plw, Box2f(211000, 1000000, 189000, 997000));
  EXPECT_TRUE(plw->wid_bMultiline);
  EXPECT_FALSE(plw->IsFocusable());
  EXPECT_FLOAT_EQ(plw->wid_fFontSize, menGetMenuPalette()->mp_fFontSizeSmall);
  const std::string strText = plw->wid_mtxtText.GetStoredText().ConstData();
  EXPECT_NE(strText.find("limited to at most 1280x720. On some GPUs"), std::string::npos) << strText;

  // The desktop among the modes: nothing is made.
  adm.Push(SDisplayMode{1920, 1080, 60, 32});
  // The override was given the array's address, so the mode pushed after it counts without a
  // second call. The first warning is still a child here, so an unchanged count shows that null
  // also means no widget was added.
  const INDEX ctChildren = ff_pfts->ms_pwidRoot->wid_cwidWidgets.Count();
  EXPECT_EQ(menNewResolutionWarning(ff_pfts->ms_pwidRoot), nullptr);
  EXPECT_EQ(ff_pfts->ms_pwidRoot->wid_cwidWidgets.Count(), ctChildren);
}

}  // namespace
