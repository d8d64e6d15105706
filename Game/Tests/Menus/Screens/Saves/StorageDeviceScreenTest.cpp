// The storage device screen over a storage selection step of the test's
// own: its message once, the device dialog asked for on OK, the close one
// second after the steps settle, and the screens beneath it closed or built
// again.

#include "Game/Tests/Menus/Screens/Levels/LevelScreensSupport.h"
#include "Game/Menus/Screens/Saves/StorageDeviceScreen.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Start/Returning.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Instance/InteractionSteps.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace lst;

namespace {

// A storage selection whose dialog stays open until the test answers.
class CTestStorageSelection : public CStorageSelection {
public:
  // What Step returns on each pass. Tests change it to ISR_FINISHED or ISR_CANCELLED to end the
  // dialog.
  INDEX tss_iAnswer = ISR_RUNNING;
  INDEX tss_ctStarts = 0;
  // Counts the openings of the dialog and returns FALSE, which leaves the outcome to Step on later
  // passes.
  BOOL Start(void) override {
    tss_ctStarts++;
    return FALSE;
  }
  INDEX Step(void) override { return tss_iAnswer; }
};

// Time stands still unless a test calls Advance, so the one-second delay can be checked exactly.
// The value is not set back between tests, which measure differences alone.
Time _tmStorageClock{(SQUAD)150000000 << 32};
Time StorageTestClock(void) { return _tmStorageClock; }

class StorageDeviceScreen : public LevelScreensFixture {
protected:
  CInteractionHandler *sd_pihWas = nullptr;
  CInteractionHandler sd_ih;
  // Kept beside the handler so that tests can steer the step and read its flags.
  CTestStorageSelection *sd_ptss = nullptr;

  void SetUp(void) override {
    LevelScreensFixture::SetUp();
    timSetRealTimeSource(StorageTestClock);
    sd_pihWas = prjGetInteractionHandler();
    sd_ptss = new CTestStorageSelection;
    sd_ih.AddStep(sd_ptss, 42);
    // The step and the handler are set as already completed, since the screen does not open before
    // the storage selection has finished.
    sd_ptss->m_bInProcess = sd_ptss->m_bFinished = TRUE;
    sd_ih.ih_bComplete = TRUE;
    prjSetInteractionHandler(&sd_ih);
  }
  // The screens go first, while the test's handler and clock are still in place, and then the
  // former handler and the real clock return.
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    prjSetInteractionHandler(sd_pihWas);
    timSetRealTimeSource(nullptr);
    LevelScreensFixture::TearDown();
  }
  static void Advance(FLOAT fSeconds) { _tmStorageClock = _tmStorageClock + timFromSeconds(fSeconds); }
  // The class names on the stack, the bottom first.
  static std::vector<std::string> Stack(void) {
    std::vector<std::string> astr;
    for (CMenuScreen *pms = menGetActiveScreen(); pms != nullptr; pms = pms->ms_pmsBelow) {
      // The walk runs from the top down, so inserting at the front puts the bottom screen first.
      astr.insert(astr.begin(), menGetScreenClassName(pms).ConstData());
    }
    return astr;
  }
  static CMSReselectStorageDevice *StorageScreen(void) {
    // Null when the screen is not on the stack, which the tests use as the sign that it has
    // closed.
    return dynamic_cast<CMSReselectStorageDevice *>(menFindScreenByClassName("CMSReselectStorageDevice"));
  }
  // Opens the screen, lays it out once and answers its message.
  CMSReselectStorageDevice *OpenAndAnswer(void) {
    menShowReselectStorageDevice("RORUProject.ChooseDevice=Choose a device.");
    CMSReselectStorageDevice *pms = StorageScreen();
    if (pms == nullptr) return nullptr;
    // The message opens during the layout, so without this pass there would be no box to answer.
    Layout(pms);
    CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
    if (pmb == nullptr) return nullptr;
    pmb->Answer(0);
    // Frees the answered box, leaving the storage screen as the active one.
    menDeleteClosedScreens();
    return pms;
  }
};

TEST_F(StorageDeviceScreen, TheMessageOpensOnceOnTheFirstLayoutAndItsOkAsksForTheDeviceDialog) {
  menShowReselectStorageDevice("RORUProject.ChooseDevice=Choose a device.");
  CMSReselectStorageDevice *pms = StorageScreen();
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"CFrameTestScreen", "CMSReselectStorageDevice"}));
  // Laid out three times to show that later passes do not open a second message.
  Layout(pms);
  Layout(pms);
  Layout(pms);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"CFrameTestScreen", "CMSReselectStorageDevice", "CMSMessageBox"}));
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_EQ(pmb->ms_strMenuName, "Message");
  // Up to the answer the dialog must not have been started.
  EXPECT_EQ(sd_ptss->tss_ctStarts, 0);
  pmb->Answer(0);
  menDeleteClosedScreens();
  EXPECT_EQ(menGetActiveScreen(), pms);
  // The screen counts as busy from the answer until it closes.
  EXPECT_EQ(pms->ms_ctBusyCounter, 1);
  EXPECT_TRUE(sd_ptss->ss_bAlwaysShowDialog);
  // OK sets the finished step back to unfinished, so that the handler runs it once more, this time
  // with the dialog forced.
  EXPECT_FALSE(sd_ptss->m_bFinished);
  // The dialog opens with the next pass of the steps.
  Layout(pms);
  EXPECT_EQ(sd_ptss->tss_ctStarts, 1);
  Layout(pms);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"CFrameTestScreen", "CMSReselectStorageDevice"}));
}

TEST_F(StorageDeviceScreen, TheScreenClosesOneSecondAfterTheStepsSettleWhetherTheDialogEndedOrWasCancelled) {
  for (INDEX iAnswer : {ISR_FINISHED, ISR_CANCELLED}) {
    sd_ptss->tss_iAnswer = ISR_RUNNING;
    CMSReselectStorageDevice *pms = OpenAndAnswer();
    ASSERT_NE(pms, nullptr) << iAnswer;
    // The dialog stays open for ten seconds.
    for (INDEX i = 0; i < 10; i++) {
      Layout(pms);
      // Ten seconds pass while the step still runs, which shows that the delay does not count from
      // the answer to the message.
      Advance(1.0f);
    }
    EXPECT_EQ(StorageScreen(), pms) << iAnswer;
    sd_ptss->tss_iAnswer = iAnswer;
    // The first pass takes the step's end and the second sees the steps settled. The second of
    // delay is counted from there: after 0.9 s the screen is still open, after 1.1 s it has
    // closed.
    Layout(pms);
    Layout(pms);
    Advance(0.9f);
    Layout(pms);
    EXPECT_EQ(StorageScreen(), pms) << iAnswer;
    Advance(0.2f);
    Layout(pms);
    EXPECT_EQ(StorageScreen(), nullptr) << iAnswer;
    // The closed screen can still be read, as it is freed by menDeleteClosedScreens further down.
    EXPECT_EQ(pms->ms_ctBusyCounter, 0) << iAnswer;
    EXPECT_EQ(Stack(), (std::vector<std::string>{"CFrameTestScreen"})) << iAnswer;
    menDeleteClosedScreens();
    // Back to the completed state of SetUp, without which the screen would not open for the next
    // answer.
    sd_ptss->m_bInProcess = sd_ptss->m_bFinished = TRUE;
    sd_ih.ih_bComplete = TRUE;
  }
}

TEST_F(StorageDeviceScreen, OverALoadOrSaveScreenBothCloseAndAStorageMenuBeneathIsBuiltAgain) {
  struct SCase {
    // Class names from the bottom up, in the order they are pushed; the first is the menu that may
    // be built again.
    std::vector<const char *> astrBelow;
    std::vector<std::string> astrAfter;
    BOOL bRebuilt;
  };
  std::vector<SCase> aCases = {
    {{"CMSChooseEpisode", "CMSLoadGame2"}, {"CFrameTestScreen", "CMSChooseEpisode"}, TRUE},
    {{"CMSChooseEpisode", "CMSSaveGame2"}, {"CFrameTestScreen", "CMSChooseEpisode"}, TRUE},
    {{"CMSChooseEpisode"}, {"CFrameTestScreen", "CMSChooseEpisode"}, TRUE},
    {{"CMSSaveGame2"}, {"CFrameTestScreen"}, FALSE},
  };
  // The in-game menu, once the game has it.
  if (menFindScreenClass("CMSInGameMenu2") != nullptr) {
    // The class may not be registered, so this case is added after a lookup instead of standing in
    // the table.
    aCases.push_back({{"CMSInGameMenu2", "CMSLoadGame2"}, {"CFrameTestScreen", "CMSInGameMenu2"}, TRUE});
  }
  for (const SCase &c : aCases) {
    for (const char *strClass : c.astrBelow) ASSERT_NE(menPushScreen(strClass, nullptr), nullptr) << strClass;
    CMenuScreen *pmsMenu = menFindScreenByClassName(c.astrBelow[0]);
    CMSReselectStorageDevice *pms = OpenAndAnswer();
    ASSERT_NE(pms, nullptr) << c.astrBelow.back();
    sd_ptss->tss_iAnswer = ISR_FINISHED;
    // Three passes: one starts the dialog, one takes its end and one finds the steps settled,
    // after which the second begins to count.
    Layout(pms);
    Layout(pms);
    Layout(pms);
    Advance(1.0f);
    Layout(pms);
    EXPECT_EQ(Stack(), c.astrAfter) << c.astrBelow.back();
    if (c.bRebuilt) {
      // A rebuilt menu has the same class name, so the stack's names cannot show it. The object
      // has to be a different one, and the old pointer is compared without being read.
      EXPECT_NE(menGetActiveScreen(), pmsMenu) << c.astrBelow.back();
      EXPECT_FALSE(menGetScreenStack().Contains(pmsMenu)) << c.astrBelow.back();
    }
    // Back to the frame screen alone.
    while (menGetActiveScreen() != nullptr && menGetActiveScreen() != ff_pfts) menGetActiveScreen()->Close(0);
    // The closed screens are freed and the step completed again, so the next case starts from the
    // frame screen alone.
    menDeleteClosedScreens();
    sd_ptss->m_bInProcess = sd_ptss->m_bFinished = TRUE;
    sd_ih.ih_bComplete = TRUE;
  }
}

TEST_F(StorageDeviceScreen, BeforeTheStorageSelectionFinishedNothingOpensAndTheProgressFollowsTheSteps) {
  // Undoes the completed state of SetUp, as if the first storage selection were still to come.
  sd_ptss->m_bFinished = FALSE;
  sd_ih.ih_bComplete = FALSE;
  menShowReselectStorageDevice("Gone");
  EXPECT_EQ(StorageScreen(), nullptr);
  // The pass that starts the dialog, then the dialog open, then its end and
  // the pass after it.
  EXPECT_EQ(menInteractionStepsProgress(), PFR_RUNNING);
  EXPECT_EQ(menInteractionStepsProgress(), PFR_RUNNING);
  sd_ptss->tss_iAnswer = ISR_FINISHED;
  // The pass in which the step ends still reports running; success comes with the one after it.
  EXPECT_EQ(menInteractionStepsProgress(), PFR_RUNNING);
  EXPECT_EQ(menInteractionStepsProgress(), PFR_SUCCESS);
  prjSetInteractionHandler(nullptr);
  // Without a handler there are no steps to wait for, which counts as success.
  EXPECT_EQ(menInteractionStepsProgress(), PFR_SUCCESS);
}

}  // namespace
