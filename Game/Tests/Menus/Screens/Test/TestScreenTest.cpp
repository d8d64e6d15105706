// The widget test screen: its list of one of each widget kind, the
// blinking progress bar, the virtual list's selection and rows, the choice
// box and the label editor's answer.

#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Test/TestScreen.h"
#include "Game/Menus/Screens/Dialogs/ChoiceBox.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Opens the widget test screen on a menu stack and checks what it built and how it answers clicks,
// events and time. The fixture installs a clock read from this variable, pushes the screen and
// keeps a pointer to it, and each test then works through that pointer. Widgets are reached by
// their position in the screen's list, so the order checked in the first test is what the fixed
// indices in the others rest on. Refused calls are recognised by counting code guard reports.
Time _tmTestScreenClock = {SQUAD(150000000) << 32};
// Reads the variable on each call, so a test moves the screen's time just by assigning to it.
Time TestScreenClock(void) { return _tmTestScreenClock; }

class TestScreen : public frt::FrameFixture {
protected:
  CMSTestScreen *ts_pms = nullptr;
  void SetUp(void) override {
    FrameFixture::SetUp();
    timSetRealTimeSource(&TestScreenClock);
    // The clock goes in before the push, because the first test expects the screen's start time to
    // equal it. The cast gives null when the push yields no screen or one of another class, hence
    // the null check that opens each test.
    ts_pms = dynamic_cast<CMSTestScreen *>(menPushScreen(MEN_TEST_SCREEN_CLASS, nullptr));
  }
  void TearDown(void) override {
    // Closing and deleting are separate steps. Both come before the clock is taken out and before
    // the base fixture is torn down; from here on ts_pms must not be used.
    menCloseAllScreens();
    menDeleteClosedScreens();
    timSetRealTimeSource(nullptr);
    FrameFixture::TearDown();
  }
  // Looks only at the root's direct children and returns the first match, or null when there is
  // none.
  CListWidget *List(void) {
    for (INDEX i = 0; i < ts_pms->ms_pwidRoot->wid_cwidWidgets.Count(); i++) {
      if (auto *plw = dynamic_cast<CListWidget *>(ts_pms->ms_pwidRoot->wid_cwidWidgets[i])) return plw;
    }
    return nullptr;
  }
  // Code guard reports of what the call does, each site counted once.
  template<class F> INDEX GuardReports(F f) {
    // A site that has already reported stays quiet until rearmed. Without this, a second bad call
    // caught at the same site would count 0 instead of 1.
    dbgRearmCodeGuardSites();
    // The counter is a running total, so only the difference belongs to the call.
    const INDEX ctBefore = dbgGetCodeGuardReportCount();
    f();
    return dbgGetCodeGuardReportCount() - ctBefore;
  }
};

// A widget of the list as "<kind> <text> <identifier> <target> <flags>".
std::string Describe(CWidget *pwid) {
  std::string str;
  // Links are asked for before buttons because a link also passes the button cast, as the borders
  // expected on links below show. The other way round, each link would be described as a button.
  if (auto *plkw = dynamic_cast<CLinkWidget *>(pwid)) {
    // A link without a target adds an empty name between two spaces, which is why "link Sound
    // [SoundLink]" is expected with a double space.
    str = "link " + std::string(plkw->wid_mtxtWidgetText.GetStoredText()) + " " + plkw->wid_idScreenMenu.GetName();
  } else if (auto *pbw = dynamic_cast<CButtonWidget *>(pwid)) {
    str = "button " + std::string(pbw->wid_mtxtWidgetText.GetStoredText());
  } else if (auto *plw = dynamic_cast<CLabelWidget *>(pwid)) {
    str = "label " + std::string(plw->wid_mtxtText.GetStoredText());
  } else if (dynamic_cast<CMultichoiceWidget *>(pwid) != nullptr) {
    str = "multichoice";
  } else if (dynamic_cast<CInfiniteProgressBarWidget *>(pwid) != nullptr) {
    str = "progress";
  }
  str += std::string(" [") + pwid->wid_idIdentifier.GetName() + "]";
  if (!pwid->IsEnabled()) str += " grey";
  auto *pbw = dynamic_cast<CButtonWidget *>(pwid);
  if (pbw != nullptr && pbw->wid_pimBorder.Get() != nullptr) str += " border";
  return str;
}

TEST_F(TestScreen, TheListHoldsOneOfEachWidgetKind) {
  ASSERT_NE(ts_pms, nullptr);
  EXPECT_STREQ(ts_pms->ms_strMenuName, "Test Screen");
  EXPECT_STREQ(ts_pms->GetTooltipDescriptionText(), "Test screen");
  EXPECT_EQ(ts_pms->ms_tmStartTime, _tmTestScreenClock);
  CListWidget *plw = List();
  ASSERT_NE(plw, nullptr);
  EXPECT_EQ(plw->GetParent(), ts_pms->ms_pwidRoot);
  std::vector<std::string> astrExpected = {
    "link RORUMenu.Orvanta=Orvanta CMSOrvanta2 [TestScreen] border",
    "link RORUMenu.PlayerModel=Multiplayer Model CMSPlayerModel [TestScreen] border",
    "multichoice []",
    "button Open choice box [ChoiceBox] border",
    "link Graphics CMSGraphicsOptions [GraphicsLink] border",
    "link Sound  [SoundLink] grey border",
    "link Game  [GameLink] grey border",
    "link Keyboard and Mouse  [KeyboardMouseLink] grey border",
    "link Gamepad  [GamepadLink] grey border",
    "link Multiplayer  [MultiplayerLink] grey border",
    "link Extra  [ExtraLink] grey border",
    "label Clipping text. [EditableLabel]",
    "label Text that fits. [EditableLabel]",
    "label Internally built engine technology. [EditableLabel]",
    "link Save Game CMSSaveGame2 []",
    "progress []",
  };
  // The 16 entries above take indices 0 to 15 and these 33 take 16 to 48, so the list ends with
  // "Button 32" at index 48.
  for (INDEX i = 0; i < 33; i++) astrExpected.push_back("button Button " + std::to_string(i) + " [] border");
  std::vector<std::string> astrWidgets;
  for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) astrWidgets.push_back(Describe(plw->wid_cwidWidgets[i]));
  EXPECT_EQ(astrWidgets, astrExpected);
  // Stops the test on a wrong count, since fixed positions up to 48 are read from here on.
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), 49);
  EXPECT_EQ(ts_pms->ms_pipbInfProgressBar, plw->wid_cwidWidgets[15]);
  // A thousand values named by their numbers.
  auto *pmcw = dynamic_cast<CMultichoiceWidget *>(plw->wid_cwidWidgets[2]);
  ASSERT_EQ(pmcw->GetChoiceCount(), 1000);
  EXPECT_STREQ(pmcw->GetChoiceText(0), "0");
  EXPECT_STREQ(pmcw->GetChoiceText(999), "999");
  EXPECT_EQ(pmcw->wid_fSeparatorStart, 0.65f);
  EXPECT_EQ(pmcw->wid_fSeparatorEnd, 0.78f);
  EXPECT_STREQ(pmcw->wid_mtxtWidgetText.GetStoredText(), "Multichoice");
  EXPECT_TRUE(pmcw->wid_mtxtWidgetText.mtxt_bColonSuffix);
  // The labels: the three fitting modes, the first two with a title.
  const TextFittingMode atfm[] = {TFM_TEXT_CLIP, TFM_TEXT_SCALE, TFM_TEXT_SCROLL};
  for (INDEX i = 0; i < 3; i++) {
    auto *plbw = dynamic_cast<CLabelWidget *>(plw->wid_cwidWidgets[11 + i]);
    EXPECT_EQ(plbw->wid_tfmFitMode, atfm[i]);
    EXPECT_TRUE(plbw->IsFocusable());
    EXPECT_EQ(plbw->wid_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_LEFT);
    EXPECT_EQ(plbw->wid_mtxtText.mtxt_taTextAlignV, GFU_TEXTALIGN_MIDDLE);
    // The titled labels end their title at 0.45 and start their text at 0.55; the third has no
    // title and its text starts at 0.
    const BOOL bTitled = i < 2;
    EXPECT_STREQ(plbw->wid_mtxtTitle.GetStoredText(), bTitled ? "EditableLabel" : "");
    EXPECT_EQ(plbw->wid_boxTitle.x1, bTitled ? 0.45f : 0.0f);
    EXPECT_EQ(plbw->wid_boxText.x0, bTitled ? 0.55f : 0.0f);
    if (bTitled) EXPECT_EQ(plbw->wid_mtxtTitle.mtxt_taTextAlignH, GFU_TEXTALIGN_RIGHT);
  }
  // Tooltips: the graphics link's long one, each plain button its text.
  CWidget *pwidGraphics = plw->wid_cwidWidgets[4];
  ASSERT_NE(pwidGraphics->wid_pwiInfo, nullptr);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // tooltip begins with these words.
  EXPECT_EQ(std::string(pwidGraphics->wid_pwiInfo->wi_mtxtToolTip.GetStoredText()).rfind("Tooltip line present", 0), 0U);
  CWidget *pwidLast = plw->wid_cwidWidgets[48];
  ASSERT_NE(pwidLast->wid_pwiInfo, nullptr);
  EXPECT_STREQ(pwidLast->wid_pwiInfo->wi_mtxtToolTip.GetStoredText(), "Button 32");
  // The scroll bar scrolls the list; the virtual list holds thirty rows,
  // the last selected.
  CVirtualListWidget *pvl = ts_pms->ms_pvlwVirtualList;
  ASSERT_NE(pvl, nullptr);
  EXPECT_EQ(pvl->GetParent(), ts_pms->ms_pwidRoot);
  EXPECT_EQ(pvl->wid_iVirtualItemCount, 30);
  EXPECT_EQ(pvl->wid_iSelectedVirtualIndex, 29);
  EXPECT_EQ(pvl->wid_fItemHeight, menGetMenuPalette()->mp_fFontSizeMedium);
  EXPECT_EQ(pvl->wid_pfFetchData, &menTestScreenFillRow);
  BOOL bScrolled = FALSE;
  for (INDEX i = 0; i < ts_pms->ms_pwidRoot->wid_cwidWidgets.Count(); i++) {
    auto *psb = dynamic_cast<CScrollbarWidget *>(ts_pms->ms_pwidRoot->wid_cwidWidgets[i]);
    // One scroll bar aimed at the list is enough; for other widgets the cast is null and the
    // target is not read.
    bScrolled |= psb != nullptr && psb->wid_hwidTarget.Get() == plw;
  }
  EXPECT_TRUE(bScrolled);
}

TEST_F(TestScreen, TheProgressBarBlinksEveryFiveSeconds) {
  ASSERT_NE(ts_pms, nullptr);
  const Time tmStart = _tmTestScreenClock;
  struct SCase {
    FLOAT fSeconds;
    BOOL bVisible;
  };
  // The bar shows in even five-second spans and hides in odd ones: 4.99 falls in span 0 and shows,
  // 5.0 in span 1 and hides, 10.0 in span 2 and shows, 15.5 in span 3 and hides.
  for (const SCase &c : {SCase{0.0f, TRUE}, SCase{4.0f, TRUE}, SCase{4.99f, TRUE}, SCase{5.0f, FALSE},
                         SCase{6.0f, FALSE}, SCase{9.9f, FALSE}, SCase{10.0f, TRUE}, SCase{15.5f, FALSE}}) {
    // Time counts 2^32 units to the second, so 5.0 adds exactly 21474836480 and lands right on the
    // switch.
    _tmTestScreenClock = tmStart + Time{SQUAD(c.fSeconds * 4294967296.0)};
    ts_pms->LayoutRoot();
    EXPECT_EQ(ts_pms->ms_pipbInfProgressBar->IsVisible(), c.bVisible) << c.fSeconds;
  }
  // The clock is a global that outlives the test; left alone, later tests would start 15.5 seconds
  // on.
  _tmTestScreenClock = tmStart;
}

TEST_F(TestScreen, TheVirtualListKeepsItsSelectionWithinTheItems) {
  ASSERT_NE(ts_pms, nullptr);
  CVirtualListWidget &vl = *ts_pms->ms_pvlwVirtualList;
  ts_pms->LayoutRoot();
  // With 30 items the valid indices are 0 to 29, so 30 is the first one refused, and the old
  // selection stays.
  EXPECT_EQ(GuardReports([&] { vl.SelectItem(30); }), 1);
  EXPECT_EQ(vl.wid_iSelectedVirtualIndex, 29);
  EXPECT_EQ(GuardReports([&] { vl.SetItemCount(-1); }), 1);
  EXPECT_EQ(vl.wid_iVirtualItemCount, 30);
  // A count that leaves the selection out drops it; one that keeps it in
  // keeps it.
  vl.wid_bShowSelectedItem = FALSE;
  // With 29 items the last index is 28, so the selected 29 falls out and becomes -1, meaning none.
  vl.SetItemCount(29);
  EXPECT_EQ(vl.wid_iSelectedVirtualIndex, -1);
  // Cleared just before the count changed, so TRUE here can only have been set by that change.
  EXPECT_TRUE(vl.wid_bShowSelectedItem);
  // The accepted edges: 28 is the last of 29 items, -1 clears the selection without a report, and
  // 0 is the first.
  EXPECT_EQ(GuardReports([&] {
    vl.SelectItem(28);
    vl.SetItemCount(29);
    vl.SelectItem(-1);
    vl.SelectItem(0);
  }), 0);
  EXPECT_EQ(vl.wid_iSelectedVirtualIndex, 0);
  // The rows show their indices; another screen's rows are not filled.
  CButtonWidget bw;
  EXPECT_FALSE(menTestScreenFillRow(ts_pms, &bw, 17));
  EXPECT_STREQ(bw.wid_mtxtWidgetText.GetStoredText(), "17");
  CMenuScreen msOther;
  EXPECT_EQ(GuardReports([&] { menTestScreenFillRow(&msOther, &bw, 3); }), 1);
  EXPECT_EQ(GuardReports([&] { menTestScreenFillRow(ts_pms, nullptr, 3); }), 1);
  // Still "17", so neither refused call wrote its 3 into the button.
  EXPECT_STREQ(bw.wid_mtxtWidgetText.GetStoredText(), "17");
  EXPECT_EQ(GuardReports([&] { menTestScreenClickRow(ts_pms, &bw, 3); }), 0);
  EXPECT_EQ(GuardReports([&] { menTestScreenClickRow(&msOther, &bw, 3); }), 1);
}

TEST_F(TestScreen, TheChoiceBoxOffersFourAnswersAndCancelChangesNothing) {
  ASSERT_NE(ts_pms, nullptr);
  ts_pms->ChoiceBox_OnClick();
  auto *pcb = dynamic_cast<CMSChoiceBox *>(menGetScreenStack().mss_pmsTop);
  ASSERT_NE(pcb, nullptr);
  EXPECT_STREQ(pcb->ms_strQuestion, "Please select one of folowing choices:");
  const char *astrAnswers[] = {"Choice A", "Choice B", "Choice C", "Choice D"};
  for (INDEX i = 0; i < 4; i++) {
    ASSERT_NE(pcb->GetAnswer(i), nullptr) << i;
    EXPECT_STREQ(pcb->GetAnswer(i)->wid_mtxtWidgetText.GetStoredText(), astrAnswers[i]);
    auto *pwtcd = dynamic_cast<CWidgetTextCustomData *>(pcb->GetAnswer(i)->GetCustomData());
    ASSERT_NE(pwtcd, nullptr) << i;
    // The letter follows the index: answer 2 must carry "Ident.ChoiceC".
    EXPECT_STREQ(pwtcd->wtcd_str, (std::string("Ident.Choice") + char('A' + i)).c_str());
  }
  // Null one past the last answer shows that there are no more than four.
  EXPECT_EQ(pcb->GetAnswer(4), nullptr);
  // Back with no cancel answer leaves the screen beneath as it was.
  const INDEX ctWidgets = List()->wid_cwidWidgets.Count();
  pcb->DispatchEvent(MC_BACK, 0);
  // The box is deleted before the checks, so they see the screen beneath with the box gone.
  menDeleteClosedScreens();
  EXPECT_EQ(List()->wid_cwidWidgets.Count(), ctWidgets);
  EXPECT_EQ(ts_pms->ms_pvlwVirtualList->wid_iSelectedVirtualIndex, 29);
}

TEST_F(TestScreen, AnEditedLabelTakesItsNewText) {
  ASSERT_NE(ts_pms, nullptr);
  auto *plbw = dynamic_cast<CLabelWidget *>(List()->wid_cwidWidgets[12]);
  ASSERT_NE(plbw, nullptr);
  ts_pms->EditableLabel_SetText(plbw, "Edited");
  EXPECT_STREQ(plbw->wid_mtxtText.GetStoredText(), "Edited");
  // Index 3 is the choice box button, a widget of the wrong kind for a label's answer. It must be
  // refused just as null is, and keep its own text.
  CWidget *pwidButton = List()->wid_cwidWidgets[3];
  EXPECT_EQ(GuardReports([&] { ts_pms->EditableLabel_SetText(pwidButton, "Edited"); }), 1);
  EXPECT_EQ(GuardReports([&] { ts_pms->EditableLabel_SetText(nullptr, "Edited"); }), 1);
  EXPECT_STREQ(dynamic_cast<CButtonWidget *>(pwidButton)->wid_mtxtWidgetText.GetStoredText(), "Open choice box");
}

}  // namespace
