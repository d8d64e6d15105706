// The message box and the choice box, polled frame by frame.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Game/Project/GameConstants.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"

namespace {

class ModalBoxes : public pit::InstanceFixture {
protected:
  INDEX mb_bMenusOffBefore = 0;
  void SetUp(void) override {
    pit::InstanceFixture::SetUp();
    mb_bMenusOffBefore = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    MakeMenuStateCurrent();
  }
  void TearDown(void) override {
    men_bDisableMenuSystem = mb_bMenusOffBefore;
    pit::InstanceFixture::TearDown();
  }
  // The parameter of the top screen's box as text.
  static CString TopParam(const char *strName) {
    pit::CTestScreen *pts = dynamic_cast<pit::CTestScreen *>(menGetActiveScreen());
    return pts != nullptr ? pts->ts_mphParams.GetNamedString(strName) : CString();
  }
  static CMSMessageBox *TopBox(void) { return dynamic_cast<CMSMessageBox *>(menGetActiveScreen()); }
};

TEST_F(ModalBoxes, AMessageBoxIsPolledUntilAnsweredThenANewOneOpens) {
  EXPECT_EQ(if_ppi->ShowMessageBox("First"), 0);
  CMSMessageBox *pmb = TopBox();
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "MessageBox");
  EXPECT_STREQ(pmb->ms_strMessage, "First");
  EXPECT_EQ(pmb->ms_hmbrResult.Get(), if_ppi->pi_pmbrMessageBox.get());
  EXPECT_EQ(if_ppi->ShowMessageBox("Second"), -1);
  EXPECT_EQ(menGetScreenStack().Count(), 1);
  pmb->DispatchEvent(MC_BACK, 0);
  EXPECT_EQ(if_ppi->pi_pmbrMessageBox->mbr_iResult, 0);
  EXPECT_FALSE(if_ppi->pi_pmbrMessageBox->mbr_bActive);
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

TEST_F(ModalBoxes, OverARunningGameTheBoxWaitsInAMenuStateAndStillAnswers) {
  // The game's state is current: the box is queued as a menu state.
  if_ppi->pi_jsqStates.FinishCurrent();
  MakeRecordingStateCurrent();
  EXPECT_EQ(if_ppi->ShowMessageBox("Later"), 0);
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu CMSMessageBox -1.000000"});
  EXPECT_EQ(menGetScreenStack().Count(), 0);
  EXPECT_EQ(if_ppi->ShowMessageBox("Again"), -1);
  CMenuState *pms = dynamic_cast<CMenuState *>(if_ppi->pi_jsqStates.ssq_cssQueue[0]);
  ASSERT_NE(pms, nullptr);
  pms->OpenScreen();
  CMSMessageBox *pmb = TopBox();
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMessage, "Later");
  pmb->DispatchEvent(MC_BACK, 0);
  EXPECT_EQ(if_ppi->ShowMessageBox("Again"), 1);
}

TEST_F(ModalBoxes, AChoiceBoxGivesTheNumberOfTheChosenChoice) {
  CStaticStackArray<CString> astrChoices;
  for (const char *str : {"Red", "Green", "Blue"}) astrChoices.Push() = str;
  EXPECT_EQ(if_ppi->ShowChoiceBox("Colour", astrChoices, 1, -1), -1);
  CMenuScreen *pms = menGetActiveScreen();
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(TopParam("MenuParam.ChoiceText2"), "Blue");
  EXPECT_STREQ(TopParam("MenuParam.Choice2"), "2");
  EXPECT_EQ(if_ppi->ShowChoiceBox("Colour", astrChoices, 1, -1), -1);
  pms->Answer(2);
  EXPECT_EQ(if_ppi->ShowChoiceBox("Colour", astrChoices, 1, -1), 2);
  EXPECT_EQ(if_ppi->pi_pcbrChoiceBox, nullptr);
}

TEST_F(ModalBoxes, ClosingClosesTheScreenAndAStoppedGameForgetsTheBoxes) {
  const INDEX ctReports = dbgGetCodeGuardReportCount();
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
  if_ppi->ShowChoiceBox("Title", astrChoices, -1, -1);
  CMenuScreen *pmsOld = menGetActiveScreen();
  if_ppi->StopGame();
  EXPECT_EQ(if_ppi->pi_pmbrMessageBox, nullptr);
  EXPECT_EQ(if_ppi->pi_pcbrChoiceBox, nullptr);
  EXPECT_EQ(menGetScreenStack().Count(), 2);
  // An old screen's answer reaches no new box.
  EXPECT_EQ(if_ppi->ShowChoiceBox("Title", astrChoices, -1, -1), -1);
  pmsOld->Answer(0);
  EXPECT_TRUE(if_ppi->pi_pcbrChoiceBox->cbr_bBusy);
}

TEST_F(ModalBoxes, WithoutMenusTheMessageOnlyGoesToTheLog) {
  men_bDisableMenuSystem = 1;
  CLogLines ll(LL_INFO);
  EXPECT_EQ(if_ppi->ShowMessageBox("Logged"), 0);
  EXPECT_TRUE(ll.Has("MessageBox: Logged\n"));
  EXPECT_EQ(if_ppi->ShowMessageBox("Again"), 1);
}

}  // namespace
