// The message box and the choice box, polled frame by frame.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Game/Project/GameConstants.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Dialogs/ChoiceBox.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"

namespace {

// Polls the instance's two modal boxes by calling the same Show method again and again, as a frame
// loop would. ShowMessageBox answers 0 when it opens a box, -1 while that box is pending and 1
// once it is over; ShowChoiceBox answers -1 until it can give the index of the choice. The
// instance owns a result object for each box, and the screen reaches it through a handle to write
// the answer. The poll that reports the end also drops the result object, so the call after it can
// open a new box.
class ModalBoxes : public pit::InstanceFixture {
protected:
  INDEX mb_bMenusOffBefore = 0;
  void SetUp(void) override {
    pit::InstanceFixture::SetUp();
    // The switch is global and one test turns the menus off, so the old value is kept for
    // TearDown.
    mb_bMenusOffBefore = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    // With a menu state current a box opens at once. Under another state it would only be queued,
    // as the test of the running game shows.
    MakeMenuStateCurrent();
  }
  void TearDown(void) override {
    men_bDisableMenuSystem = mb_bMenusOffBefore;
    pit::InstanceFixture::TearDown();
  }
  // Null when the active screen is of another class.
  static CMSMessageBox *TopBox(void) { return dynamic_cast<CMSMessageBox *>(menGetActiveScreen()); }
};

TEST_F(ModalBoxes, AMessageBoxIsPolledUntilAnsweredThenANewOneOpens) {
  EXPECT_EQ(if_ppi->ShowMessageBox("First"), 0);
  CMSMessageBox *pmb = TopBox();
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "MessageBox");
  EXPECT_STREQ(pmb->ms_strMessage, "First");
  EXPECT_EQ(pmb->ms_hmbrResult.Get(), if_ppi->pi_pmbrMessageBox.get());
  // The text of a poll is ignored while a box is pending: "Second" neither replaces "First" nor
  // opens another screen.
  EXPECT_EQ(if_ppi->ShowMessageBox("Second"), -1);
  EXPECT_EQ(menGetScreenStack().Count(), 1);
  // Back answers with button 0. The result is written and marked inactive at once, but the caller
  // learns of it only from the next poll.
  pmb->DispatchEvent(MC_BACK, 0);
  EXPECT_EQ(if_ppi->pi_pmbrMessageBox->mbr_iResult, 0);
  EXPECT_FALSE(if_ppi->pi_pmbrMessageBox->mbr_bActive);
  // This call only collects the answer, so "Third" is never shown; the call after it opens a box
  // again.
  EXPECT_EQ(if_ppi->ShowMessageBox("Third"), 1);
  EXPECT_EQ(menGetScreenStack().Count(), 0);
  EXPECT_EQ(if_ppi->ShowMessageBox("Fourth"), 0);
  EXPECT_EQ(menGetScreenStack().Count(), 1);
}

TEST_F(ModalBoxes, TheTextIsShownWholeWhateverItHolds) {
  // Once joined into a "key;=value;" text, this cut the text and took the
  // buttons away.
  EXPECT_EQ(if_ppi->ShowMessageBox("a;Buttons;=0;b"), 0);
  CMSMessageBox *pmb = TopBox();
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMessage, "a;Buttons;=0;b");
  EXPECT_STREQ(pmb->GetMessageLabel()->wid_mtxtText.GetStoredText(), "a;Buttons;=0;b");
  CAuxButtonHolder *pabh = pmb->GetButtonBar();
  ASSERT_NE(pabh, nullptr);
  EXPECT_NE(pabh->GetButton(0), nullptr);
  EXPECT_EQ(pabh->GetButton(3), nullptr);
  EXPECT_EQ(pabh->wid_iPrimaryButton, 0);
}

TEST_F(ModalBoxes, ABoxClosedWithoutAnAnswerIsOverToo) {
  EXPECT_EQ(if_ppi->ShowMessageBox("Closed"), 0);
  // Closing does not yet delete the screen. The box counts as pending while the closed screen
  // still exists, and is over once menDeleteClosedScreens has removed it.
  menCloseAllScreens();
  EXPECT_EQ(if_ppi->ShowMessageBox("Closed"), -1);
  menDeleteClosedScreens();
  EXPECT_EQ(if_ppi->ShowMessageBox("Closed"), 1);
  EXPECT_EQ(if_ppi->pi_pmbrMessageBox, nullptr);
}

TEST_F(ModalBoxes, OverARunningGameTheBoxWaitsInAMenuStateAndStillAnswers) {
  // The game's state is current: the box is queued as a menu state.
  if_ppi->pi_jsqStates.FinishCurrent();
  MakeRecordingStateCurrent();
  EXPECT_EQ(if_ppi->ShowMessageBox("Later"), 0);
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu CMSMessageBox -1.000000"});
  EXPECT_EQ(menGetScreenStack().Count(), 0);
  // A box that is still queued counts as pending, although no screen exists yet.
  EXPECT_EQ(if_ppi->ShowMessageBox("Again"), -1);
  CMenuState *pms = dynamic_cast<CMenuState *>(if_ppi->pi_jsqStates.ssq_cssQueue[0]);
  ASSERT_NE(pms, nullptr);
  // Opens the queued screen by hand. It shows the text of the call that queued it, not that of the
  // later poll.
  pms->OpenScreen();
  CMSMessageBox *pmb = TopBox();
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMessage, "Later");
  pmb->DispatchEvent(MC_BACK, 0);
  EXPECT_EQ(if_ppi->ShowMessageBox("Again"), 1);
}

TEST_F(ModalBoxes, AChoiceBoxShowsEachChoiceWholeAndGivesTheNumberOfTheChosenOne) {
  CMenuScreen *pmsUnder = menPushScreen("CTestScreen", nullptr);
  ASSERT_NE(pmsUnder, nullptr);
  // The choice box takes over the client size of the screen it opens above, which is checked
  // below.
  pmsUnder->ms_vClientSize = Vector2l(800, 600);
  CStaticStackArray<CString> astrChoices;
  // Once joined into a "key;=value;" text, the first replaced a choice and
  // the ";" cut the third.
  for (const char *str : {"a;ChoiceText0;=b", "Green", "Blue;Red"}) astrChoices.Push() = str;
  // Here -1 means "no choice yet", also on the call that opens the box, unlike the 0 of
  // ShowMessageBox.
  EXPECT_EQ(if_ppi->ShowChoiceBox("Colour;ChoiceText1;=x", astrChoices, 1, -1), -1);
  CMSChoiceBox *pcb = dynamic_cast<CMSChoiceBox *>(menGetActiveScreen());
  ASSERT_NE(pcb, nullptr);
  EXPECT_EQ(pcb->ms_vClientSize, Vector2l(800, 600));
  EXPECT_STREQ(pcb->ms_strQuestion, "Colour;ChoiceText1;=x");
  // Three choices make answers 0 to 2, and an index past them gives null.
  ASSERT_NE(pcb->GetAnswer(2), nullptr);
  EXPECT_EQ(pcb->GetAnswer(3), nullptr);
  EXPECT_STREQ(pcb->GetAnswer(0)->GetTitleText(), "a;ChoiceText0;=b");
  EXPECT_STREQ(pcb->GetAnswer(1)->GetTitleText(), "Green");
  EXPECT_STREQ(pcb->GetAnswer(2)->GetTitleText(), "Blue;Red");
  EXPECT_EQ(pcb->ms_hcbrResult.Get(), if_ppi->pi_pcbrChoiceBox.get());
  EXPECT_TRUE(if_ppi->pi_pcbrChoiceBox->cbr_bActive);
  // Polled while open: no second box.
  EXPECT_EQ(if_ppi->ShowChoiceBox("Colour", astrChoices, 1, -1), -1);
  EXPECT_EQ(menGetScreenStack().Count(), 2);
  // No choice has an empty identifier: Back does not answer.
  EXPECT_TRUE(pcb->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(menGetActiveScreen(), pcb);
  // Each answer's identifier is its index as text. The third writes "2", and the next poll turns
  // that into the number 2 and drops the result object.
  pcb->GetAnswer(2)->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(if_ppi->pi_pcbrChoiceBox->cbr_idResult, IDENT("2"));
  EXPECT_FALSE(if_ppi->pi_pcbrChoiceBox->cbr_bActive);
  EXPECT_EQ(menGetActiveScreen(), pmsUnder);
  EXPECT_EQ(if_ppi->ShowChoiceBox("Colour", astrChoices, 1, -1), 2);
  EXPECT_EQ(if_ppi->pi_pcbrChoiceBox, nullptr);
}

TEST_F(ModalBoxes, WithoutAScreenToAskOverTheChoiceBoxGivesNoChoice) {
  CStaticStackArray<CString> astrChoices;
  astrChoices.Push() = "Only";
  // A guard site that tripped in an earlier test would stay silent, and the unchanged count below
  // would then prove nothing.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(if_ppi->ShowChoiceBox("Title", astrChoices, -1, -1), -1);
  EXPECT_EQ(menGetScreenStack().Count(), 0);
  EXPECT_EQ(if_ppi->ShowChoiceBox("Title", astrChoices, -1, -1), -1);
  EXPECT_EQ(if_ppi->pi_pcbrChoiceBox, nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(ModalBoxes, ClosingClosesTheScreenAndAStoppedGameForgetsTheBoxes) {
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Closing without an open box trips a code guard once.
  if_ppi->CloseMessageBox();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(if_ppi->ShowMessageBox("Open"), 0);
  ASSERT_NE(TopBox(), nullptr);
  if_ppi->CloseMessageBox();
  EXPECT_EQ(menGetScreenStack().Count(), 0);
  EXPECT_EQ(if_ppi->pi_pmbrMessageBox, nullptr);

  CStaticStackArray<CString> astrChoices;
  astrChoices.Push() = "Only";
  if_ppi->ShowMessageBox("Kept");
  // The message box serves as the screen to ask over, which makes two screens on the stack.
  if_ppi->ShowChoiceBox("Title", astrChoices, -1, -1);
  CMenuScreen *pmsOld = menGetActiveScreen();
  // Stopping drops both result objects but leaves the two screens open, so the old choice box can
  // still be pressed.
  if_ppi->StopGame();
  EXPECT_EQ(if_ppi->pi_pmbrMessageBox, nullptr);
  EXPECT_EQ(if_ppi->pi_pcbrChoiceBox, nullptr);
  EXPECT_EQ(menGetScreenStack().Count(), 2);
  // An old screen's answer reaches no new box.
  EXPECT_EQ(if_ppi->ShowChoiceBox("Title", astrChoices, -1, -1), -1);
  ASSERT_NE(dynamic_cast<CMSChoiceBox *>(pmsOld), nullptr);
  // The old screen's handle belongs to the dropped result object, so its answer must leave the new
  // box active.
  static_cast<CMSChoiceBox *>(pmsOld)->GetAnswer(0)->OnCommandPressed(MC_OK, 0);
  EXPECT_TRUE(if_ppi->pi_pcbrChoiceBox->cbr_bActive);
}

TEST_F(ModalBoxes, WithoutMenusTheMessageOnlyGoesToTheLog) {
  men_bDisableMenuSystem = 1;
  CLogLines ll(LL_INFO);
  EXPECT_EQ(if_ppi->ShowMessageBox("Logged"), 0);
  EXPECT_TRUE(ll.Has("MessageBox: Logged\n"));
  // Without menus the second poll already reports the end, so a caller that waits for an answer
  // does not hang.
  EXPECT_EQ(if_ppi->ShowMessageBox("Again"), 1);
}

}  // namespace
