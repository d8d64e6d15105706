// The message box and the choice box, polled frame by frame.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

CMenuScreen *NewBoxScreen(void) { return new CMenuScreen; }

class ModalBoxes : public pit::InstanceFixture {
protected:
  void SetUp(void) override {
    pit::InstanceFixture::SetUp();
    menRegisterScreenClass("CMessageBoxScreen", NewBoxScreen);
    menRegisterScreenClass("CChoiceBoxScreen", NewBoxScreen);
  }
  void TearDown(void) override {
    menRegisterScreenClass("CMessageBoxScreen", nullptr);
    menRegisterScreenClass("CChoiceBoxScreen", nullptr);
    pit::InstanceFixture::TearDown();
  }
};

TEST_F(ModalBoxes, AMessageBoxIsPolledUntilAnsweredThenANewOneOpens) {
  EXPECT_EQ(if_ppi->ShowMessageBox("First"), 0);
  CMenuScreen *pms = menGetActiveScreen();
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(strGetKeyValue(pms->ms_strParams, "Title", ";"), "MessageBox");
  EXPECT_STREQ(strGetKeyValue(pms->ms_strParams, "Text", ";"), "First");
  EXPECT_EQ(if_ppi->ShowMessageBox("Second"), -1);
  EXPECT_EQ(if_mf.mf_apmsStack.Count(), 1);
  pms->Answer(0);
  EXPECT_EQ(if_ppi->pi_pmbrMessageBox->mbr_iAnswer, 0);
  EXPECT_EQ(if_ppi->ShowMessageBox("Third"), 1);
  EXPECT_EQ(if_mf.mf_apmsStack.Count(), 0);
  EXPECT_EQ(if_ppi->ShowMessageBox("Fourth"), 0);
  EXPECT_EQ(if_mf.mf_apmsStack.Count(), 1);
}

TEST_F(ModalBoxes, AChoiceBoxGivesTheNumberOfTheChosenChoice) {
  CStaticStackArray<CString> astrChoices;
  for (const char *str : {"Red", "Green", "Blue"}) astrChoices.Push() = str;
  EXPECT_EQ(if_ppi->ShowChoiceBox("Colour", astrChoices, 1, -1), -1);
  CMenuScreen *pms = menGetActiveScreen();
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(strGetKeyValue(pms->ms_strParams, "ChoiceText2", ";"), "Blue");
  EXPECT_STREQ(strGetKeyValue(pms->ms_strParams, "Choice2", ";"), "2");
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
  if_ppi->CloseMessageBox();
  EXPECT_EQ(if_mf.mf_apmsStack.Count(), 0);
  EXPECT_EQ(if_ppi->pi_pmbrMessageBox, nullptr);

  CStaticStackArray<CString> astrChoices;
  astrChoices.Push() = "Only";
  if_ppi->ShowMessageBox("Kept");
  if_ppi->ShowChoiceBox("Title", astrChoices, -1, -1);
  CMenuScreen *pmsOld = menGetActiveScreen();
  if_ppi->StopGame();
  EXPECT_EQ(if_ppi->pi_pmbrMessageBox, nullptr);
  EXPECT_EQ(if_ppi->pi_pcbrChoiceBox, nullptr);
  EXPECT_EQ(if_mf.mf_apmsStack.Count(), 2);
  // An old screen's answer reaches no new box.
  EXPECT_EQ(if_ppi->ShowChoiceBox("Title", astrChoices, -1, -1), -1);
  pmsOld->Answer(0);
  EXPECT_TRUE(if_ppi->pi_pcbrChoiceBox->cbr_bBusy);
}

TEST_F(ModalBoxes, WithoutABoxScreenTheMessageOnlyGoesToTheLog) {
  menRegisterScreenClass("CMessageBoxScreen", nullptr);
  CLogLines ll(LL_INFO);
  EXPECT_EQ(if_ppi->ShowMessageBox("Logged"), 0);
  EXPECT_TRUE(ll.Has("MessageBox: Logged\n"));
  EXPECT_EQ(if_ppi->ShowMessageBox("Again"), 1);
}

}  // namespace
