// The message box: which buttons, default and icon the flags give, the
// answers, and what happens without a display.

#include "Engine/Input/MessageBox.h"
#include "Engine/Input/WindowServices.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Platform/PlatformMessageBox.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Shared by the answerer, the hooks and the tests: a test sets iPress, MbtAnswer records what the
// box was given, and the hooks count open boxes.
struct SMbtSeen {
  std::string strTitle;
  std::string strButtons;
  INDEX iDefault = -1;
  EPltMessageIcon pmi = PMI_ERROR;
  // The index of the button to press, counted from 0 in the order shown; -1 stands for a box that
  // could not be shown.
  INDEX iPress = 0;
  // Goes up when a box opens and down when it closes, so it must be back at 0 afterwards.
  INDEX ctModalShowing = 0;
  BOOL bModalDuringBox = FALSE;
} mbt_seen;

INDEX MbtAnswer(const char *strTitle, const char *, const char *const *astrButtons, INDEX ctButtons, INDEX iDefault,
                EPltMessageIcon pmi) {
  mbt_seen.strTitle = strTitle;
  mbt_seen.strButtons.clear();
  for (INDEX i = 0; i < ctButtons; i++) mbt_seen.strButtons += std::string(astrButtons[i]) + ";";
  mbt_seen.iDefault = iDefault;
  mbt_seen.pmi = pmi;
  // True only if the hook was told before the box came up, and told once.
  mbt_seen.bModalDuringBox = mbt_seen.ctModalShowing == 1;
  return mbt_seen.iPress;
}

class CMbtHooks : public IWindowSystemHooks {
public:
  void OnModalBox(BOOL bShowing) override { mbt_seen.ctModalShowing += bShowing ? 1 : -1; }
  void RestoreDesktopDisplayMode(void) override {}
};

class MessageBox : public testing::Test {
protected:
  CMbtHooks mb_hooks;
  // Read while the fixture is being built, before SetUp puts its own hooks in place.
  IWindowSystemHooks *mb_phooksWas = win_pWindowSystemHooks;
  void SetUp() override {
    // The record is global, so it is reset here to keep one test's press from answering in the
    // next.
    mbt_seen = SMbtSeen();
    win_pWindowSystemHooks = &mb_hooks;
    pltSetMessageBoxAnswerer(MbtAnswer);
  }
  void TearDown() override {
    pltSetMessageBoxAnswerer(nullptr);
    win_pWindowSystemHooks = mb_phooksWas;
  }
};

// The lowest default bit that is set wins: 0x10 picks button 0, 0x20 button 1, 0x40 the last. So
// 0x30 gives 0, and 0x60 with three buttons gives 1. With two buttons 0x40 is held to index 1, and
// with OK alone the default is always 0. DLG_OK beats DLG_YESNO, error beats warning, question
// beats information, and no icon flag gives error.
TEST(MessageBoxLayout, FlagsGiveButtonsDefaultAndIcon) {
  struct SCase {
    ULONG ulFlags, ulDefault;
    INDEX ctButtons, iDefault;
    EDlgIcon eIcon;
  } acases[] = {
    {0, 0, 1, 0, DLGI_ERROR},
    {DLG_OK | DLG_YESNO, 0x20, 1, 0, DLGI_ERROR},
    {DLG_YESNO, 0x20, 2, 1, DLGI_ERROR},
    {DLG_YESNO, 0x30, 2, 0, DLGI_ERROR},
    {DLG_OKCANCEL | DLG_ICONWARNING, 0x40, 2, 1, DLGI_WARNING},
    {DLG_OKCANCEL, 0x50, 2, 0, DLGI_ERROR},
    {DLG_YESNOCANCEL, 0x30, 3, 0, DLGI_ERROR},  // 0x10 wins
    {DLG_YESNOCANCEL, 0x20, 3, 1, DLGI_ERROR},
    {DLG_YESNOCANCEL, 0x60, 3, 1, DLGI_ERROR},
    {DLG_YESNOCANCEL | DLG_ICONQUESTION | DLG_ICONINFORMATION, 0x40, 3, 2, DLGI_QUESTION},
    {DLG_ICONINFORMATION, 0, 1, 0, DLGI_INFORMATION},
    {DLG_ICONERROR | DLG_ICONWARNING, 0, 1, 0, DLGI_ERROR},
  };
  for (const SCase &c : acases) {
    const SMessageBoxLayout mbl = dlgGetMessageBoxLayout(c.ulFlags, c.ulDefault);
    EXPECT_EQ(mbl.mbl_ctButtons, c.ctButtons) << c.ulFlags << " " << c.ulDefault;
    EXPECT_EQ(mbl.mbl_iDefault, c.iDefault) << c.ulFlags << " " << c.ulDefault;
    EXPECT_EQ(mbl.mbl_eIcon, c.eIcon) << c.ulFlags << " " << c.ulDefault;
  }
}

TEST_F(MessageBox, ButtonsAnswerAndTheWindowSystemKnowsTheBoxIsOpen) {
  mbt_seen.iPress = 2;
  EXPECT_EQ(dlgMessageBox("Go on?", DLG_YESNOCANCEL | DLG_ICONQUESTION, 0x30), DLG_ANSWER_CANCEL);
  EXPECT_EQ(mbt_seen.strTitle, "Message");
  EXPECT_EQ(mbt_seen.strButtons, "Yes;No;Cancel;");
  EXPECT_EQ(mbt_seen.iDefault, 0);
  EXPECT_EQ(mbt_seen.pmi, PMI_QUESTION);
  EXPECT_TRUE(mbt_seen.bModalDuringBox);
  EXPECT_EQ(mbt_seen.ctModalShowing, 0);

  mbt_seen.iPress = 1;
  EXPECT_EQ(dlgMessageBox("Go on?", DLG_YESNO, 0), DLG_ANSWER_NO);
  // The same press, index 1, is read against the buttons shown: No in the box before, Cancel in
  // this one.
  EXPECT_EQ(dlgMessageBox("Go on?", DLG_OKCANCEL, 0), DLG_ANSWER_CANCEL);
  // Any other outcome is OK.
  EXPECT_EQ(dlgMessageBox("Note", 0, 0), DLG_ANSWER_OK);
  EXPECT_EQ(mbt_seen.strButtons, "OK;");
}

TEST_F(MessageBox, WithoutABoxTheTextIsLoggedAndTheDefaultAnswers) {
  mbt_seen.iPress = -1;
  CLogLines ll;
  // The "%1" must reach the log as it is: the text is a message and not a format to be filled in.
  // It also gains the line end that the next text already brings along.
  EXPECT_EQ(dlgMessageBox("No sound %1 device.", DLG_YESNO, DLG_ANSWER_NO), DLG_ANSWER_NO);
  EXPECT_EQ(dlgMessageBox("Go on?\n", DLG_YESNOCANCEL, DLG_ANSWER_CANCEL), DLG_ANSWER_CANCEL);
  EXPECT_TRUE(ll.Has("No sound %1 device.\n"));
  EXPECT_TRUE(ll.Has("Go on?\n"));
}

}  // namespace
