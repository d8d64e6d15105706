// The choice box: which answer has the focus, what Back presses, where an
// answer goes and where the question and the answers lie.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Screens/Dialogs/ChoiceBox.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Game/Tests/Menus/Screens/Dialogs/DialogDrawingScope.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens choice boxes over a caller screen and checks their focus, their answers, their layout and
// what they draw. Show turns a list of identifiers into answers and returns the open box;
// AttachResult then ties a record to it, and an answer, clicked or pressed through Back, writes
// its identifier there and closes the box. A record must be attached before the answer is given.
// CHeardEvents notes menu events, so that a test can show that an answer sends none.
class CHeardEvents : public CBaseMenuEventCallback {
public:
  std::vector<std::string> he_astr;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnMenuEvent(const char *strMenuName, const char *strEvent) override {
    he_astr.push_back(std::string(strMenuName) + " " + strEvent);
  }
};

// Each test starts with a caller screen of 1280 by 720 on the stack. A box that has closed is
// recognised by the caller being the active screen again.
class ChoiceBox : public pit::InstanceFixture {
protected:
  INDEX cb_bMenusOffBefore = 0;
  CHeardEvents cb_he;
  CMenuScreen *cb_pmsCaller = nullptr;

  void SetUp(void) override {
    pit::InstanceFixture::SetUp();
    cb_bMenusOffBefore = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    MakeMenuStateCurrent();
    // Registered before the caller is pushed, so a test that expects no events covers the opening
    // of the screens too.
    if_ppi->pi_apmecMenuCallbacks.Push() = &cb_he;
    cb_pmsCaller = menPushScreen("CTestScreen", nullptr);
    ASSERT_NE(cb_pmsCaller, nullptr);
    cb_pmsCaller->ms_vClientSize = Vector2l(1280, 720);
  }
  void TearDown(void) override {
    // The list holds the address of a member of this fixture, so it is emptied before the fixture
    // goes away.
    if_ppi->pi_apmecMenuCallbacks.Clear();
    men_bDisableMenuSystem = cb_bMenusOffBefore;
    pit::InstanceFixture::TearDown();
  }
  // Answers named by their identifiers, each with the text "Text <id>".
  CMSChoiceBox *Show(std::initializer_list<const char *> astrIds, const char *strCancel, const char *strFocus) {
    CGlobalStackArray<CChoiceBoxChoice> acbc;
    for (const char *strId : astrIds) {
      CChoiceBoxChoice *pcbc = acbc.Push(1);
      pcbc->cbc_idIdent = IDENT(strId);
      pcbc->cbc_strText = CString::PrintF("Text %1", strId);
    }
    return menShowChoiceBox(cb_pmsCaller, "Which one?", acbc, IDENT(strCancel), IDENT(strFocus));
  }
};

TEST_F(ChoiceBox, TheFocusGoesToTheFirstAnswerOrToTheLastOneOfTheFocusIdentifier) {
  // The answers are A, B, C, A. Asking for "A" expects index 3, the later of the two, and "None"
  // expects no answer to have the focus instead of a fallback to the first.
  const struct {
    const char *strFocus;
    INDEX iFocused;
  } acases[] = {{"", 0}, {"C", 2}, {"B", 1}, {"A", 3}, {"None", -1}};
  for (const auto &c : acases) {
    CMSChoiceBox *pcb = Show({"A", "B", "C", "A"}, "", c.strFocus);
    ASSERT_NE(pcb, nullptr);
    EXPECT_EQ(menGetActiveScreen(), pcb);
    CWidget *pwidExpected = c.iFocused >= 0 ? pcb->GetAnswer(c.iFocused) : nullptr;
    if (c.iFocused >= 0) {
      EXPECT_EQ(pcb->GetFocusedWidget(), pwidExpected) << c.strFocus;
    } else {
      for (INDEX i = 0; i < 4; i++) EXPECT_NE(pcb->GetFocusedWidget(), pcb->GetAnswer(i)) << i;
    }
    // The box was never answered, so it is closed by hand before the next case opens another.
    pcb->Close(0);
  }
}

TEST_F(ChoiceBox, EachAnswerIsAButtonWithItsTextItsIdentifierAndTheCallersSize) {
  CMSChoiceBox *pcb = Show({"Keep", "Drop"}, "Keep", "");
  ASSERT_NE(pcb, nullptr);
  EXPECT_EQ(pcb->ms_vClientSize, Vector2l(1280, 720));
  EXPECT_STREQ(pcb->GetMessageLabel()->wid_mtxtText.GetStoredText(), "Which one?");
  for (INDEX i = 0; i < 2; i++) {
    CButtonWidget *pbw = pcb->GetAnswer(i);
    ASSERT_NE(pbw, nullptr);
    EXPECT_EQ(pbw->GetParent(), pcb->GetList());
    // The answers share one widget identifier, which matches the handler ChoiceSelected_OnClick.
    // What tells them apart is the custom data, which holds each answer's own identifier.
    EXPECT_EQ(pbw->wid_idIdentifier, IDENT("ChoiceSelected"));
    const CWidgetTextCustomData *pwtcd = dynamic_cast<const CWidgetTextCustomData *>(pbw->GetCustomData());
    ASSERT_NE(pwtcd, nullptr);
    EXPECT_STREQ(pwtcd->wtcd_str, i == 0 ? "Keep" : "Drop");
    EXPECT_STREQ(pbw->GetTitleText(), i == 0 ? "Text Keep" : "Text Drop");
  }
  EXPECT_EQ(pcb->ms_hbwCancel.Get(), pcb->GetAnswer(0));
}

TEST_F(ChoiceBox, BackPressesTheCancelAnswerAndWithoutOneDoesNothing) {
  const struct {
    const char *strCancel;
    BOOL bAnswered;
  } acases[] = {{"B", TRUE}, {"Z", FALSE}, {"", FALSE}};
  for (const auto &c : acases) {
    std::unique_ptr<CChoiceBoxResult> pcbr(new CChoiceBoxResult);
    CMSChoiceBox *pcb = Show({"A", "B"}, c.strCancel, "");
    ASSERT_NE(pcb, nullptr);
    pcb->AttachResult(pcbr.get());
    // Back counts as handled in each case, even where no answer matches strCancel and the box
    // stays open.
    EXPECT_TRUE(pcb->DispatchEvent(MC_BACK, 0)) << c.strCancel;
    EXPECT_EQ(menGetActiveScreen() == pcb, !c.bAnswered) << c.strCancel;
    EXPECT_EQ(pcbr->cbr_bActive, !c.bAnswered) << c.strCancel;
    // Attaching empties the record's identifier, so an unanswered box leaves it empty.
    EXPECT_EQ(pcbr->cbr_idResult, c.bAnswered ? IDENT("B") : IDENT()) << c.strCancel;
    if (menGetActiveScreen() == pcb) pcb->Close(0);
  }
}

TEST_F(ChoiceBox, AnAnswerGoesIntoTheRecordAndClosesTheBoxTellingNoOne) {
  std::unique_ptr<CChoiceBoxResult> pcbr(new CChoiceBoxResult);
  // An old value is put in to show that attaching the record clears it, so that it cannot pass for
  // a new answer.
  pcbr->cbr_idResult = IDENT("Old");
  CMSChoiceBox *pcb = Show({"A", "B", "C"}, "", "");
  ASSERT_NE(pcb, nullptr);
  // The box gets a menu name, so that the silence expected below is not owed to its having none.
  pcb->ms_strMenuName = "DeleteSavedGame";
  pcb->AttachResult(pcbr.get());
  EXPECT_TRUE(pcbr->cbr_bActive);
  EXPECT_EQ(pcbr->cbr_idResult, IDENT());
  EXPECT_EQ(pcbr->cbr_hmsChoiceBox.Get(), pcb);
  EXPECT_EQ(pcb->ms_hcbrResult.Get(), pcbr.get());
  pcb->GetAnswer(1)->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(pcbr->cbr_idResult, IDENT("B"));
  EXPECT_FALSE(pcbr->cbr_bActive);
  EXPECT_EQ(menGetActiveScreen(), cb_pmsCaller);
  EXPECT_TRUE(cb_he.he_astr.empty());
}

TEST_F(ChoiceBox, AFreedRecordOrAClickWithoutAnIdentifierChangesNoRecord) {
  CMSChoiceBox *pcb = Show({"A"}, "", "");
  ASSERT_NE(pcb, nullptr);
  {
    // The inner scope frees the record while the box is still tied to it. The press afterwards
    // must find the link empty and simply close the box.
    std::unique_ptr<CChoiceBoxResult> pcbr(new CChoiceBoxResult);
    pcb->AttachResult(pcbr.get());
  }
  pcb->GetAnswer(0)->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(menGetActiveScreen(), cb_pmsCaller);

  std::unique_ptr<CChoiceBoxResult> pcbr(new CChoiceBoxResult);
  pcb = Show({"A"}, "", "");
  ASSERT_NE(pcb, nullptr);
  pcb->AttachResult(pcbr.get());
  // A widget with no identifier of its own answers the empty one.
  pcb->ChoiceSelected_OnClick(pcb->GetMessageLabel());
  EXPECT_EQ(pcbr->cbr_idResult, IDENT());
  // The identifier was already empty after attaching, so this flag is what shows that the click
  // was taken as an answer.
  EXPECT_FALSE(pcbr->cbr_bActive);
}

TEST_F(ChoiceBox, WithoutACallerNothingOpens) {
  CGlobalStackArray<CChoiceBoxChoice> acbc;
  // Without rearming, a site tripped by an earlier test would stay quiet and the exact count of
  // one would depend on the order of the tests.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(menShowChoiceBox(nullptr, "Q", acbc, IDENT(), IDENT()), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(menGetActiveScreen(), cb_pmsCaller);
}

TEST_F(ChoiceBox, TheQuestionLiesAboveAListOfFourRowsAcrossHalfTheScreen) {
  CMSChoiceBox *pcb = Show({"A", "B"}, "", "");
  ASSERT_NE(pcb, nullptr);
  pcb->ms_fScale = 1.0f;
  pcb->LayoutRoot();
  const Box2l boxLabel = pcb->GetMessageLabel()->wid_boxAbsolute;
  const Box2l boxList = pcb->GetList()->wid_boxAbsolute;
  const FLOAT fScale = widGetMenuScale(pcb);
  // Four rows are expected although there are only two answers, so the list's height does not
  // follow their number.
  const FLOAT fRows = 4.0f * pcb->GetList()->wid_fListItemHeight * fScale;
  // Half of 1280 is 640, and centring it leaves 320 on the left; the question takes 1024, four
  // fifths of the width. The tolerances allow for rounding to whole pixels.
  EXPECT_NEAR(boxList.x1 - boxList.x0, 640, 2);
  EXPECT_NEAR(boxList.x0, 320, 2);
  EXPECT_NEAR(boxLabel.x1 - boxLabel.x0, 1024, 2);
  EXPECT_NEAR(boxList.y1 - boxList.y0, fRows, 2);
  EXPECT_NEAR(boxList.y0, boxLabel.y1, 1);
  // One line of question: its block is two label lines high.
  EXPECT_NEAR(boxLabel.y1 - boxLabel.y0, 2.0f * pcb->GetMessageLabel()->wid_fFontSize * fScale, 2);
  // Centred vertically with half a label line below the list.
  const FLOAT fTotal = (FLOAT)(boxList.y1 - boxLabel.y0) + pcb->GetMessageLabel()->wid_fFontSize * fScale * 0.5f;
  // 360 is the middle of the 720 high screen. A block of 200 pixels, the half line included, would
  // start at 260.
  EXPECT_NEAR(boxLabel.y0, 360.0f - fTotal * 0.5f, 2);
}

TEST_F(ChoiceBox, TheBandRunsFromTheQuestionsTopToHalfALineUnderTheAnswers) {
  CDialogDrawingScope dds(1280, 720);
  // The two colours differ, so that Drawn can tell the rectangle over the whole screen from the
  // band.
  dds.dds_pmp->mp_colMessageBox = 0xB2102030UL;
  dds.dds_pmp->mp_colMessageBoxScreen = 0xD8405060UL;
  CMSChoiceBox *pcb = Show({"A", "B"}, "", "");
  ASSERT_NE(pcb, nullptr);
  pcb->ms_fScale = 1.0f;
  pcb->LayoutRoot();
  const std::vector<Box2f> aboxScreen = dds.Drawn(pcb, dds.dds_pmp->mp_colMessageBoxScreen);
  const std::vector<Box2f> aboxBand = dds.Drawn(pcb, dds.dds_pmp->mp_colMessageBox);
  // Comparing the whole vector also shows that the screen is covered exactly once.
  EXPECT_EQ(aboxScreen, std::vector<Box2f>{Box2f(0, 0, 1280, 720)});
  ASSERT_EQ(aboxBand.size(), 1u);
  const CLabelWidget *plw = pcb->GetMessageLabel();
  const FLOAT fHalfLine = plw->wid_fFontSize * widGetMenuScale(pcb) * 0.5f;
  EXPECT_FLOAT_EQ(aboxBand[0].y0, (FLOAT)plw->wid_boxAbsolute.y0);
  // The half line is scaled like the text and lies below the whole list, whose height includes
  // rows without an answer.
  EXPECT_FLOAT_EQ(aboxBand[0].y1, (FLOAT)pcb->GetList()->wid_boxAbsolute.y1 + fHalfLine);
  // The band spans the full width of the screen, although the question and the list are narrower.
  EXPECT_FLOAT_EQ(aboxBand[0].x1 - aboxBand[0].x0, 1280.0f);
  pcb->Close(0);
}

}  // namespace
