// Walks of a widget tree: drawing with scrolling and clipping, mouse events
// to every widget under the pointer, the search by name and the ownership
// of children.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"

using namespace wts;

namespace {

class WidgetTree : public WidgetFixture {
protected:
  SHeard wt_h;
  CRecordingWidget *Recording(CWidget *pwidParent, const Box2f &box, const char *strName) {
    CRecordingWidget *pwid = NewWidget(pwidParent, box, strName);
    pwid->rw_ph = &wt_h;
    return pwid;
  }
  // The canvas-sized draw port of the screen.
  static CDrawPort ScreenPort(PIX pixW, PIX pixH) {
    CDrawPort dp;
    dp.dp_slFullRight = dp.dp_slVisRight = pixW;
    dp.dp_slFullBottom = dp.dp_slVisBottom = pixH;
    return dp;
  }
};

TEST_F(WidgetTree, AScrolledListDrawsTheRowsInViewMovedAndClippedWithoutANewLayout) {
  wf_pms->ms_vClientSize = Vector2l(1280, 960);
  wf_pms->ms_fScale = 2.0f;
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL, "Root");
  CWidget *pwidList = Recording(pwidRoot, Box2f(100, 50, 300, 150), "List");
  for (INDEX i = 0; i < 3; i++) Recording(pwidList, Box2f(20, 40 + 100 * i, 180, 130 + 100 * i), "Row");
  LayOut(pwidRoot);
  CDrawPort dp = ScreenPort(1280, 960);
  // Unscrolled, the first row is in the list's 200 pixels, the second below.
  CWidget::RenderTree(pwidRoot, &dp);
  ASSERT_EQ(wt_h.h_adpDrawn.size(), 2u);
  EXPECT_EQ(wt_h.h_adpDrawn[1].dp_slFullTop, 100 + 80);
  EXPECT_EQ(wt_h.h_adpDrawn[1].dp_slVisBottom, 100 + 200);
  wt_h.h_adpDrawn.clear();

  // 150 units (300 pixels) down: the first row is above the view, the other
  // two move up under the list's clip.
  pwidList->wid_vPhysicalOffset = Vector2f(0, -150);
  CWidget::RenderTree(pwidRoot, &dp);
  ASSERT_EQ(wt_h.h_adpDrawn.size(), 3u);
  const CDrawPort &dpList = wt_h.h_adpDrawn[0];
  EXPECT_EQ(dpList.dp_slFullTop, -200);
  EXPECT_EQ(dpList.dp_slVisTop, 100);
  EXPECT_EQ(dpList.dp_slVisBottom, 300);
  const CDrawPort &dpRow1 = wt_h.h_adpDrawn[1];
  EXPECT_EQ(dpRow1.dp_slFullLeft, 240);
  EXPECT_EQ(dpRow1.dp_slFullTop, 80);
  EXPECT_EQ(dpRow1.dp_slFullBottom, 260);
  EXPECT_EQ(dpRow1.dp_slVisTop, 100);
  const CDrawPort &dpRow2 = wt_h.h_adpDrawn[2];
  EXPECT_EQ(dpRow2.dp_slFullTop, 280);
  EXPECT_EQ(dpRow2.dp_slVisTop, 280);
  EXPECT_EQ(dpRow2.dp_slVisBottom, 300);
  // The rows' pixel boxes stayed as laid out.
  EXPECT_EQ(pwidList->wid_cwidWidgets[1]->wid_boxAbsolute, Box2l(40, 280, 360, 460));
  delete pwidRoot;
}

TEST_F(WidgetTree, HiddenAndEmptyWidgetsDrawNothingOfTheirTrees) {
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL, "Root");
  CWidget *pwidPanel = Recording(pwidRoot, Box2f(0, 0, 100, 100), "Panel");
  Recording(pwidPanel, Box2f(0, 0, 10, 10), "Inner");
  CWidget *pwidFlat = Recording(pwidRoot, Box2f(0, 200, 100, 200), "Flat");
  Recording(pwidFlat, Box2f(0, 0, 10, 10), "UnderFlat");
  LayOut(pwidRoot);
  CDrawPort dp = ScreenPort(640, 480);
  pwidPanel->Hide();
  CWidget::RenderTree(pwidRoot, &dp);
  EXPECT_TRUE(wt_h.h_adpDrawn.empty());
  pwidPanel->Show();
  CWidget::RenderTree(pwidRoot, &dp);
  EXPECT_EQ(wt_h.h_adpDrawn.size(), 2u);
  delete pwidRoot;
}

TEST_F(WidgetTree, EveryEnabledWidgetUnderThePointerHearsTheMouseAndAGrayedOneKeepsItFromItsChildren) {
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL, "Root");
  CRecordingWidget *pwidPanel = Recording(pwidRoot, Box2f(100, 100, 400, 400), "Panel");
  CRecordingWidget *pwidA = Recording(pwidPanel, Box2f(0, 0, 100, 100), "A");
  CRecordingWidget *pwidB = Recording(pwidPanel, Box2f(50, 50, 150, 150), "B");
  Recording(pwidB, Box2f(0, 0, 100, 100), "Label");
  pwidA->SetFocusable(TRUE);
  pwidB->SetFocusable(TRUE);
  LayOut(pwidRoot);
  // Both buttons under the point, each with it in its own box; the panel and
  // the label are not focusable and hear no move.
  CWidget::DeliverMouseEvent(pwidRoot, WME_MOUSE_MOVE, Vector2f(175, 175));
  EXPECT_EQ(wt_h.h_astrEvents, (std::vector<std::string>{"A 0 75,75", "B 0 25,25"}));
  wt_h.h_astrEvents.clear();
  // Scrolling reaches everything under the point, the edges included.
  CWidget::DeliverMouseEvent(pwidRoot, WME_MOUSE_SCROLL_DOWN, Vector2f(200, 200));
  EXPECT_EQ(wt_h.h_astrEvents, (std::vector<std::string>{"Panel 2 100,100", "A 2 100,100", "B 2 50,50",
                                                         "Label 2 50,50"}));
  wt_h.h_astrEvents.clear();
  // A scrolled button takes its offset off the point of its children.
  pwidB->wid_vPhysicalOffset = Vector2f(-20, -10);
  CWidget::DeliverMouseEvent(pwidRoot, WME_LMOUSE_DOWN, Vector2f(180, 180));
  EXPECT_EQ(wt_h.h_astrEvents, (std::vector<std::string>{"A 3 80,80", "B 3 50,40"}));
  wt_h.h_astrEvents.clear();
  // A grayed button hears nothing; a grayed panel lets nothing through.
  pwidB->Gray();
  CWidget::DeliverMouseEvent(pwidRoot, WME_LMOUSE_DOWN, Vector2f(175, 175));
  EXPECT_EQ(wt_h.h_astrEvents, (std::vector<std::string>{"A 3 75,75"}));
  wt_h.h_astrEvents.clear();
  pwidB->Ungray();
  pwidPanel->Gray();
  CWidget::DeliverMouseEvent(pwidRoot, WME_LMOUSE_DOWN, Vector2f(175, 175));
  CWidget::DeliverMouseEvent(pwidRoot, WME_MOUSE_SCROLL_UP, Vector2f(175, 175));
  EXPECT_TRUE(wt_h.h_astrEvents.empty());
  // Outside every child only the root is asked (and is not focusable).
  pwidPanel->Ungray();
  CWidget::DeliverMouseEvent(pwidRoot, WME_LMOUSE_DOWN, Vector2f(600, 20));
  EXPECT_TRUE(wt_h.h_astrEvents.empty());
  delete pwidRoot;
}

TEST_F(WidgetTree, AScreensRootCoversItsClientAreaAndDrawsItsTreeThere) {
  wf_pms->ms_vClientSize = Vector2l(800, 600);
  CHolderWidget *pwidRoot = widNewRootWidget(wf_pms);
  EXPECT_FALSE(pwidRoot->IsFocusable());
  EXPECT_EQ(pwidRoot->GetMenuScreen(), wf_pms);
  CWidget *pwidPanel = Recording(pwidRoot, Box2f(-999500, -999500, 1000000, 1000000), "Panel");
  widLayOutRoot(pwidRoot);
  EXPECT_EQ(pwidRoot->wid_boxAbsolute, Box2l(0, 0, 800, 600));
  EXPECT_EQ(pwidPanel->wid_boxAbsolute, Box2l(400, 300, 800, 600));
  // Drawn into a draw port of a screen laid into a window at (100, 50).
  CDrawPort dp = ScreenPort(1000, 700);
  dp.dp_slFullLeft = dp.dp_slVisLeft = 100;
  dp.dp_slFullTop = dp.dp_slVisTop = 50;
  dp.dp_slFullRight = dp.dp_slVisRight = 900;
  dp.dp_slFullBottom = dp.dp_slVisBottom = 650;
  widRenderRoot(pwidRoot, &dp);
  ASSERT_EQ(wt_h.h_adpDrawn.size(), 1u);
  EXPECT_EQ(wt_h.h_adpDrawn[0].dp_slFullLeft, 500);
  EXPECT_EQ(wt_h.h_adpDrawn[0].dp_slFullTop, 350);
  EXPECT_EQ(wt_h.h_adpDrawn[0].dp_slVisRight, 900);
  widLayOutRoot(nullptr);
  widRenderRoot(nullptr, &dp);
  delete pwidRoot;
}

TEST_F(WidgetTree, TheSearchByNameGoesBreadthFirstFromTheRootItself) {
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL, "Menu");
  CWidget *pwidFirst = NewWidget(pwidRoot, WTS_FULL, "Panel");
  CWidget *pwidDeep = NewWidget(pwidFirst, WTS_FULL, "Quit");
  CWidget *pwidSecond = NewWidget(pwidRoot, WTS_FULL, "Quit");
  EXPECT_EQ(CWidget::FindChild(pwidRoot, IDENT("Menu")), pwidRoot);
  // The child of the root comes before the grandchild listed earlier.
  EXPECT_EQ(CWidget::FindChild(pwidRoot, IDENT("Quit")), pwidSecond);
  EXPECT_EQ(CWidget::FindChild(pwidFirst, IDENT("Quit")), pwidDeep);
  EXPECT_EQ(CWidget::FindChild(pwidRoot, IDENT("Play")), nullptr);
  EXPECT_EQ(CWidget::FindChild(nullptr, IDENT("Menu")), nullptr);
  delete pwidRoot;
}

TEST_F(WidgetTree, AParentOwnsItsChildrenInOrderAndHandsThemItsScreen) {
  INDEX ctDeleted = 0;
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL, "Root");
  CWidget *pwidOther = NewWidget(nullptr, WTS_FULL, "Other");
  pwidOther->SetMenuScreen(nullptr);
  CRecordingWidget *apwid[4];
  for (INDEX i = 0; i < 4; i++) {
    apwid[i] = NewWidget(pwidRoot, WTS_FULL, "Child");
    apwid[i]->rw_pctDeleted = &ctDeleted;
    EXPECT_EQ(apwid[i]->GetMenuScreen(), wf_pms);
    EXPECT_EQ(apwid[i]->GetParent(), pwidRoot);
  }
  // Moved to another parent: the rest keep their order, the moved one is
  // last there and takes that parent's screen (none).
  apwid[1]->SetParent(pwidOther);
  ASSERT_EQ(pwidRoot->wid_cwidWidgets.Count(), 3);
  EXPECT_EQ(pwidRoot->wid_cwidWidgets[0], apwid[0]);
  EXPECT_EQ(pwidRoot->wid_cwidWidgets[1], apwid[2]);
  EXPECT_EQ(pwidRoot->wid_cwidWidgets[2], apwid[3]);
  EXPECT_EQ(apwid[1]->GetMenuScreen(), nullptr);
  EXPECT_EQ(apwid[1]->GetParent(), pwidOther);
  // One deleted on its own leaves its parent's list.
  delete apwid[2];
  EXPECT_EQ(ctDeleted, 1);
  ASSERT_EQ(pwidRoot->wid_cwidWidgets.Count(), 2);
  EXPECT_EQ(pwidRoot->wid_cwidWidgets[1], apwid[3]);
  // A parent that goes takes its children with it; their handles to it go
  // null with it.
  const Handle<CWidget> hwidRoot = pwidRoot;
  delete pwidRoot;
  EXPECT_EQ(ctDeleted, 3);
  EXPECT_EQ(hwidRoot.Get(), nullptr);
  apwid[1]->SetParent(nullptr);
  EXPECT_EQ(apwid[1]->GetParent(), nullptr);
  EXPECT_EQ(pwidOther->wid_cwidWidgets.Count(), 0);
  delete apwid[1];
  delete pwidOther;
  EXPECT_EQ(ctDeleted, 4);
}

TEST_F(WidgetTree, AWidgetOwnsItsInfoItsLinkAndItsData) {
  CWidget *pwid = NewWidget(nullptr, WTS_FULL, "Tip");
  pwid->SetTooltip("RORUMenu.Tip=Goes back");
  ASSERT_NE(pwid->wid_pwiInfo, nullptr);
  EXPECT_STREQ(pwid->wid_pwiInfo->GetToolTipText(), "Goes back");
  CWidgetInfo wi;
  wi.wi_mtxtToolTip.SetStoredText("RORUMenu.Tip=Goes back");
  EXPECT_TRUE(wi == *pwid->wid_pwiInfo);
  wi.wi_awitlTextLines.Push().strTitle = "Speed";
  EXPECT_FALSE(wi == *pwid->wid_pwiInfo);
  pwid->wid_pwiInfo->wi_awitlTextLines.Push().strTitle = "Speed";
  EXPECT_TRUE(wi == *pwid->wid_pwiInfo);
  pwid->wid_pwiInfo->wi_awitlTextLines[0].strText = "fast";
  EXPECT_TRUE(wi != *pwid->wid_pwiInfo);
  // A second tooltip replaces the text in the same info.
  CWidgetInfo *pwiWas = pwid->wid_pwiInfo;
  pwid->SetTooltip("Menu.Other=Other");
  EXPECT_EQ(pwid->wid_pwiInfo, pwiWas);
  EXPECT_STREQ(pwid->wid_pwiInfo->wi_mtxtToolTip.GetStoredText().ConstData(), "Menu.Other=Other");

  pwid->wid_pwclCvarLink = new CWidgetCvarLink;
  pwid->wid_pwclCvarLink->wcl_strCvarName = "men_fPulseFrequency";
  pwid->wid_pwclCvarLink->wcl_pwcocOptions = new CWidgetCvarOptionCollection;
  CString strNow;
  ASSERT_TRUE(cvarFormatValue(mdTypeOf<FLOAT>(), &men_fPulseFrequency, strNow));
  pwid->wid_pwclCvarLink->wcl_strSavedValue = strNow;
  EXPECT_FALSE(pwid->wid_pwclCvarLink->HasChanged());
  men_fPulseFrequency = 2.0f;
  EXPECT_TRUE(pwid->wid_pwclCvarLink->HasChanged());
  // A name that is no variable has the empty value.
  pwid->wid_pwclCvarLink->wcl_strCvarName = "men_fNoSuchVariable";
  EXPECT_TRUE(pwid->wid_pwclCvarLink->HasChanged());
  pwid->wid_pwclCvarLink->wcl_strSavedValue = "";
  EXPECT_FALSE(pwid->wid_pwclCvarLink->HasChanged());
  CWidgetTextCustomData *pwtcd = new CWidgetTextCustomData;
  pwtcd->wtcd_str = "slot 3";
  pwid->SetCustomData(pwtcd);
  EXPECT_EQ(pwid->GetCustomData()->mdGetDataType(), mdTypeOf<CWidgetTextCustomData>());
  // Setting the same data again keeps it; new data replaces the old, which
  // goes (the leak checker tells); null leaves none.
  pwid->SetCustomData(pwtcd);
  EXPECT_EQ(pwid->GetCustomData(), pwtcd);
  pwid->SetCustomData(new CWidgetTextCustomData);
  EXPECT_NE(pwid->GetCustomData(), nullptr);
  pwid->SetCustomData(nullptr);
  EXPECT_EQ(pwid->GetCustomData(), nullptr);
  pwid->SetCustomData(new CWidgetTextCustomData);
  // The identifier names the handlers and is what the search by name finds.
  pwid->SetIdentifier(IDENT("Renamed"));
  EXPECT_EQ(pwid->wid_idIdentifier, IDENT("Renamed"));
  EXPECT_EQ(CWidget::FindChild(pwid, IDENT("Renamed")), pwid);
  EXPECT_EQ(CWidget::FindChild(pwid, IDENT("Tip")), nullptr);
  // All of it goes with the widget (the leak checker tells).
  delete pwid;
}

// The caption setter reaches the caption of each kind that has one (the
// title of a label) with its colon; a widget without one trips the guard.
TEST_F(WidgetTree, AnInfoRecordIsCopiedIntoTheWidgetsOwnMadeOnFirstUse) {
  CWidget *pwid = NewWidget(nullptr, WTS_FULL, "Level");
  CWidgetInfo wi;
  wi.wi_mtxtToolTip.SetStoredText("RORUMenu.Level=The first level");
  CWidgetInfoTextLine &witl = wi.wi_awitlTextLines.Push();
  witl.strTitle = "Episode:";
  witl.strText = "Sunlands";
  pwid->SetInfo(wi);
  ASSERT_NE(pwid->wid_pwiInfo, nullptr);
  EXPECT_NE(pwid->wid_pwiInfo, &wi);
  EXPECT_TRUE(*pwid->wid_pwiInfo == wi);
  // A second record replaces the first in the same info; the record given
  // stays the caller's.
  CWidgetInfo *pwiOwn = pwid->wid_pwiInfo;
  wi.wi_awitlTextLines[0].strText = "Ice";
  pwid->SetInfo(wi);
  EXPECT_EQ(pwid->wid_pwiInfo, pwiOwn);
  EXPECT_STREQ(pwid->wid_pwiInfo->wi_awitlTextLines[0].strText, "Ice");
  pwid->SetInfo(*pwid->wid_pwiInfo);  // its own: unchanged
  EXPECT_TRUE(*pwid->wid_pwiInfo == wi);
  EXPECT_STREQ(pwid->wid_pwiInfo->GetToolTipText(), "The first level");
  delete pwid;
}

TEST_F(WidgetTree, TheCaptionSetterReachesEachKindsCaption) {
  CCheckboxWidget *pcw = NewWidget<CCheckboxWidget>(nullptr, Box2f(0, 0, 10, 10), "Check");
  CMultichoiceWidget *pmcw = NewWidget<CMultichoiceWidget>(nullptr, Box2f(0, 0, 10, 10), "Choice");
  CSliderWidget *psw = NewWidget<CSliderWidget>(nullptr, Box2f(0, 0, 10, 10), "Slider");
  CLabelWidget *plw = NewWidget<CLabelWidget>(nullptr, Box2f(0, 0, 10, 10), "Label");
  const struct {
    CWidget *pwid;
    const CMenuText *pmtxt;
  } acCases[] = {
    {pcw, &pcw->wid_mtxtWidgetText}, {pmcw, &pmcw->wid_mtxtWidgetText},
    {psw, &psw->wid_mtxtWidgetText}, {plw, &plw->wid_mtxtTitle},
  };
  for (const auto &c : acCases) {
    c.pwid->SetWidgetText("RORUMenu.Volume=Volume", TRUE);
    EXPECT_STREQ(c.pmtxt->GetStoredText(), "RORUMenu.Volume=Volume");
    EXPECT_STREQ(c.pmtxt->GetDisplayText(), "Volume:");
    c.pwid->SetWidgetText("Plain", FALSE);
    EXPECT_STREQ(c.pmtxt->GetDisplayText(), "Plain");
    delete c.pwid;
  }
  CWidget *pwid = NewWidget(nullptr, WTS_FULL, "NoCaption");
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pwid->SetWidgetText("Lost", TRUE);
  pwid->SetWidgetText("Lost", TRUE);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  delete pwid;
}

TEST_F(WidgetTree, TheStateBitsAndWhatTheyAnswer) {
  CWidget *pwid = NewWidget(nullptr, WTS_FULL, "States");
  EXPECT_EQ(pwid->wid_wsStates, (ULONG)(WS_AUTOFOCUS | WS_GLOWABLE));
  EXPECT_EQ(pwid->wid_pidPreferredMarkedGroup, IDENT("WidgetGroup.Default"));
  EXPECT_FALSE(pwid->CanAutoFocus());
  pwid->SetFocusable(TRUE);
  EXPECT_TRUE(pwid->CanAutoFocus());
  pwid->Hide();
  EXPECT_FALSE(pwid->CanAutoFocus());
  EXPECT_FALSE(pwid->IsVisible());
  pwid->Show();
  pwid->SetAutoFocus(FALSE);
  EXPECT_FALSE(pwid->CanAutoFocus());
  pwid->wid_wsStates |= WS_MARKABLE;
  EXPECT_TRUE(pwid->IsMarkable());
  pwid->Gray();
  EXPECT_FALSE(pwid->IsMarkable());
  EXPECT_FALSE(pwid->IsEnabled());
  pwid->Ungray();
  pwid->SetGlowable(FALSE);
  EXPECT_EQ(pwid->wid_wsStates, (ULONG)(WS_FOCUSABLE | WS_MARKABLE));
  EXPECT_FALSE(pwid->IsMarked());
  delete pwid;
}

}  // namespace
