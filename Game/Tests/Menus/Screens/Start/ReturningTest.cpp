// Returning to the menus: the stack queries, closing down to the start
// screen, the end of a game, the platform's user events and the wait for
// the world's job before a sign-out.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Menus/Screens/Start/Returning.h"
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace pit;

namespace {

// A sign-in step whose answer the test sets; it counts its resets.
class CFakeSignIn : public CPlayerProfileSignIn {
public:
  // The answer starts as running, so a popup that polls the steps stays up until a test sets
  // ISR_FINISHED.
  INDEX fsi_iAnswer = ISR_RUNNING;
  INDEX fsi_ctResets = 0;
  BOOL Start(void) override { return FALSE; }
  INDEX Step(void) override { return fsi_iAnswer; }
  // Counts the call and then lets the base do the real reset. Without the base call m_bFinished
  // would stay TRUE and the sign-in would not run a second time.
  INDEX Reset(void) override {
    fsi_ctResets++;
    return CInteractionStep::Reset();
  }
};

// Fixture that puts its own interaction handler, holding one finished sign-in step, in place of
// the global one. Tests build a screen stack with OpenScreens, fire an event or call a menu
// function, and then compare the stack, the queued states and the step's reset count.
class Returning : public InstanceFixture {
protected:
  // The handler found at SetUp. It has to go back before the fixture dies, because the global then
  // still points at rt_ih.
  CInteractionHandler *rt_pihWas = nullptr;
  CInteractionHandler rt_ih;
  CFakeSignIn *rt_pfsi = nullptr;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    rt_pihWas = prjGetInteractionHandler();
    rt_pfsi = new CFakeSignIn;
    rt_ih.AddStep(rt_pfsi, 40);
    // The step starts out as begun and finished, so a reset shows up as m_bFinished turning FALSE.
    rt_pfsi->m_bInProcess = rt_pfsi->m_bFinished = TRUE;
    prjSetInteractionHandler(&rt_ih);
  }
  void TearDown(void) override {
    // The handler is put back and the states are cleared before the screens close. The closed
    // screens are deleted while the base fixture's project still exists.
    prjSetInteractionHandler(rt_pihWas);
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
    InstanceFixture::TearDown();
  }
  // A menu state made current with the screens pushed in order.
  void OpenScreens(std::initializer_list<const char *> astrScreens) {
    // The list must not be empty, as its first name is read unchecked. That name opens through a
    // menu state, which ProcessFrame makes current; the others are pushed over it. {"CTestScreen",
    // "CRootScreen"} ends with CRootScreen on top.
    if_ppi->pi_jsqStates.Append(new CMenuState(*astrScreens.begin(), 0.0f, nullptr));
    if_ppi->pi_jsqStates.ProcessFrame();
    for (auto it = astrScreens.begin() + 1; it != astrScreens.end(); ++it) menPushScreen(*it, nullptr);
  }
  // The class names on the stack, the bottom first.
  static std::vector<std::string> Stack(void) {
    std::vector<std::string> astr;
    // The walk goes from the top down, so each name is inserted at the front to leave the bottom
    // one first.
    for (CMenuScreen *pms = menGetActiveScreen(); pms != nullptr; pms = pms->ms_pmsBelow) {
      astr.insert(astr.begin(), menGetScreenClassName(pms).ConstData());
    }
    return astr;
  }
  using VS = std::vector<std::string>;
};

TEST_F(Returning, ScreensAreFoundByTheirExactClassNameFromTheTopDown) {
  EXPECT_EQ(menFindScreenByClassName("CTestScreen"), nullptr);
  OpenScreens({"CTestScreen", "CRootScreen", "CTestScreen"});
  // Two screens share this class. Comparing the pointer with the active screen proves that the
  // upper one is found.
  EXPECT_EQ(menFindScreenByClassName("CTestScreen"), menGetActiveScreen());
  EXPECT_EQ(menFindScreenByClassName("CRootScreen"), menGetActiveScreen()->ms_pmsBelow);
  EXPECT_TRUE(menIsScreenOpen("CRootScreen"));
  EXPECT_FALSE(menIsScreenOpen("CROOTSCREEN"));
  EXPECT_FALSE(menIsScreenOpen(""));
  EXPECT_FALSE(menIsScreenOpen(nullptr));
}

TEST_F(Returning, ClosingAboveTheStartScreenLeavesOneScreenAboveIt) {
  struct SCase {
    std::vector<const char *> astrOpen;
    VS astrLeft;
  };
  // Each row gives the screens to open and the stack expected after the call. In the first row
  // four are open and two stay: the start screen and the one directly above it.
  const SCase aCases[] = {
    {{"CStartScreenMenu", "CMainMenu", "CTestScreen", "CRootScreen"}, {"CStartScreenMenu", "CMainMenu"}},
    {{"CStartScreenMenu", "CMainMenu"}, {"CStartScreenMenu", "CMainMenu"}},
    {{"CStartScreenMenu"}, {"CStartScreenMenu"}},
    // Without a start screen all but the bottom one close.
    {{"CTestScreen", "CRootScreen", "CTestScreen"}, {"CTestScreen"}},
    {{}, {}},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.astrLeft.size());
    // The empty row opens nothing, since the state is built from element 0.
    if (!c.astrOpen.empty()) {
      if_ppi->pi_jsqStates.Append(new CMenuState(c.astrOpen[0], 0.0f, nullptr));
      if_ppi->pi_jsqStates.ProcessFrame();
      for (size_t i = 1; i < c.astrOpen.size(); i++) menPushScreen(c.astrOpen[i], nullptr);
    }
    menCloseScreensAboveStartScreen();
    EXPECT_EQ(Stack(), c.astrLeft);
    // Leaves an empty stack and queue, so that the next row starts afresh.
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
}

TEST_F(Returning, AFinishedGameQueuesTheMainMenuAndTellsAWaitingScript) {
  OpenScreens({"CTestScreen", "CRootScreen"});
  {
    // This recorder lives in its own block, so it is gone before the second one, which listens for
    // another event, is made.
    CRecordingEvents re({"GameEnded"});
    menReturnToMainMenuAfterGame();
    EXPECT_EQ(re.re_astrSent, VS{"GameEnded"});
  }
  EXPECT_FALSE(menIsAnyScreenOpen());
  // The main menu is only queued here. The old screens are already closed, and the new one opens
  // when the state queue is next processed.
  EXPECT_EQ(QueuedStates(), VS{"menu CMainMenu 0.500000"});
  // The menus get a simulation of their own, current.
  ASSERT_NE(if_ppi->pi_psimSimulation, nullptr);
  EXPECT_EQ(simGetCurrentSimulation(), if_ppi->pi_psimSimulation);

  // A script that waits for nothing of the kind hears nothing.
  if_ppi->pi_jsqStates.Clear();
  CRecordingEvents re({"Project_Loaded"});
  menReturnToMainMenuAfterGame();
  EXPECT_TRUE(re.re_astrSent.empty());
}

TEST_F(Returning, WithoutARunningGameNothingReturnsAndTheGuardTripsOnce) {
  prjSetProjectInstance(nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // A guard site reports once until it is rearmed. Without this call a site tripped by an earlier
  // test would stay silent and the count below would be too low.
  dbgRearmCodeGuardSites();
  menReturnToMainMenuAfterGame();
  menReturnToMainMenuAfterGame();
  prjRevertToStartScreen();
  EXPECT_EQ(menPollSaveBeforeSignOut(), PFR_SUCCESS);
  EXPECT_EQ(menPollSaveBeforeSignOut(), PFR_SUCCESS);
  // Five calls give three reports: the return to the main menu and the sign-out poll each run
  // twice but report once, and the revert reports once.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 3);
  // The global instance goes back before the queue is read and the fixture is torn down.
  prjSetProjectInstance(if_ppi);
  EXPECT_TRUE(QueuedStates().empty());
}

TEST_F(Returning, RevertingOpensTheStartScreenFadingInOnlyFromNoMenu) {
  prjRevertToStartScreen();
  EXPECT_EQ(QueuedStates(), VS{"menu CStartScreenMenu 0.500000"});
  EXPECT_NE(if_ppi->pi_psimSimulation, nullptr);
  // Drops the first queued state, so the list compared below holds only the second one.
  if_ppi->pi_jsqStates.Clear();
  OpenScreens({"CTestScreen"});
  prjRevertToStartScreen();
  EXPECT_FALSE(menIsAnyScreenOpen());
  EXPECT_EQ(QueuedStates(), VS{"menu CStartScreenMenu 0.000000"});
}

TEST_F(Returning, ASignInOnThePressAnyKeyScreenChangesNothing) {
  OpenScreens({"CStartScreenMenu"});
  menOnUserEvent("EventID.UserSignedIn");
  EXPECT_EQ(Stack(), VS{"CStartScreenMenu"});
  EXPECT_EQ(rt_pfsi->fsi_ctResets, 0);
}

TEST_F(Returning, ASignInOverTheGamesMenusClosesThemAndSignsInAgainBehindAPopup) {
  OpenScreens({"CStartScreenMenu", "CMainMenu", "CTestScreen", "CRootScreen"});
  // One event does three things: it closes the screens above CMainMenu, resets the steps and
  // pushes the popup that polls them.
  menOnUserEvent("EventID.UserSignedIn");
  EXPECT_EQ(Stack(), (VS{"CStartScreenMenu", "CMainMenu", "CPopupMenuPleaseWait2"}));
  EXPECT_EQ(rt_pfsi->fsi_ctResets, 1);
  // The base reset cleared the flag, so the handler has a step to run again.
  EXPECT_FALSE(rt_pfsi->m_bFinished);
  CPopupMenuPleaseWait2 *ppmpw = dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen());
  ASSERT_NE(ppmpw, nullptr);
  EXPECT_STREQ(ppmpw->ms_strMenuName, "SigninInProgress");
  // Shown while the steps answer running; gone once they stop.
  ppmpw->Step();
  ppmpw->Step();
  EXPECT_EQ(menGetActiveScreen(), ppmpw);
  // The steps answer finished only on the pass after the last one ended.
  rt_pfsi->fsi_iAnswer = ISR_FINISHED;
  ppmpw->Step();
  EXPECT_EQ(menGetActiveScreen(), ppmpw);
  ppmpw->Step();
  EXPECT_EQ(Stack(), (VS{"CStartScreenMenu", "CMainMenu"}));
}

TEST_F(Returning, ASignInWithoutTheStepsDoesNothing) {
  OpenScreens({"CStartScreenMenu", "CMainMenu", "CTestScreen"});
  prjSetInteractionHandler(nullptr);
  menOnUserEvent("EventID.UserSignedIn");
  // With no handler even CTestScreen stays open, so nothing may be closed before the handler is
  // known to exist.
  EXPECT_EQ(Stack(), (VS{"CStartScreenMenu", "CMainMenu", "CTestScreen"}));
}

TEST_F(Returning, UnknownEventsAndOtherLetterCasesDoNothing) {
  OpenScreens({"CStartScreenMenu", "CMainMenu", "CTestScreen"});
  // The names cover a different letter case, a known name with a letter added, an empty one and an
  // unknown one. The added letter would show up a comparison of the beginning only.
  for (const char *strEvent : {"EventID.usersignedin", "EventID.UserSignedOutX", "", "EventID.Unknown"}) {
    menOnUserEvent(strEvent);
  }
  menOnUserEvent(nullptr);
  EXPECT_EQ(Stack(), (VS{"CStartScreenMenu", "CMainMenu", "CTestScreen"}));
  EXPECT_EQ(rt_pfsi->fsi_ctResets, 0);
  EXPECT_TRUE(QueuedStates().empty());
}

TEST_F(Returning, ASignOutWhileTheWorldsJobRunsWaitsForItBehindAPopup) {
  OpenScreens({"CStartScreenMenu", "CMainMenu"});
  // The poll needs both a simulation and a waiting job; lacking either it trips its guard and
  // reports success at once.
  if_ppi->pi_psimSimulation = prjCreateSimulation();
  CCreateSavedGameJob *pcsgj = new CCreateSavedGameJob;
  if_ppi->pi_siSaving.sr_pcsgjWaiting = pcsgj;
  menOnUserEvent("EventID.UserSignedOut");
  CPopupMenuPleaseWait2 *ppmpw = dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen());
  ASSERT_NE(ppmpw, nullptr);
  EXPECT_STREQ(ppmpw->ms_strMenuName, "LoadInProgress");
  EXPECT_STREQ(ppmpw->ms_strMessage, "\n...please wait...");
  // The steps must not be cancelled while the job is pending.
  EXPECT_EQ(rt_pfsi->fsi_ctResets, 0);
  ppmpw->Step();
  EXPECT_EQ(menGetActiveScreen(), ppmpw);
  // The job ends: the steps are cancelled and the popup goes.
  delete pcsgj;
  // The pointer is cleared together with the delete and before the next Step, because the popup's
  // poll looks at it.
  if_ppi->pi_siSaving.sr_pcsgjWaiting = nullptr;
  ppmpw->Step();
  EXPECT_EQ(rt_pfsi->fsi_ctResets, 1);
  EXPECT_EQ(Stack(), (VS{"CStartScreenMenu", "CMainMenu"}));
}

TEST_F(Returning, ASignOutWithoutAJobCancelsTheStepsAtOnce) {
  OpenScreens({"CStartScreenMenu", "CMainMenu"});
  menOnUserEvent("EventID.UserSignedOut");
  EXPECT_EQ(rt_pfsi->fsi_ctResets, 1);
  EXPECT_EQ(Stack(), (VS{"CStartScreenMenu", "CMainMenu"}));
}

TEST_F(Returning, TheSignOutPollWithoutAJobTripsTheGuardAndEnds) {
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  dbgRearmCodeGuardSites();
  EXPECT_EQ(menPollSaveBeforeSignOut(), PFR_SUCCESS);  // no simulation
  if_ppi->pi_psimSimulation = prjCreateSimulation();
  EXPECT_EQ(menPollSaveBeforeSignOut(), PFR_SUCCESS);  // no job
  EXPECT_EQ(menPollSaveBeforeSignOut(), PFR_SUCCESS);
  // Three polls give two reports: one for the missing simulation, and one for the missing job,
  // whose site trips twice but reports once.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
}

TEST_F(Returning, TheStorageScreenOpensOnlyAfterTheStorageSelectionFinished) {
  OpenScreens({"CMainMenu"});
  EXPECT_EQ(menFindInteractionStep("CStorageSelection"), nullptr);
  menShowReselectStorageDevice("Device gone");
  menOnUserEvent("EventID.StorageDeviceDisconnected");
  EXPECT_EQ(Stack(), VS{"CMainMenu"});
  // CFakeSignIn declares no type of its own and so answers to its base's name.
  EXPECT_EQ(menFindInteractionStep("CPlayerProfileSignIn"), rt_pfsi);
  // A base class name finds the step too, so the search accepts derived types.
  EXPECT_EQ(menFindInteractionStep("CInteractionStep"), rt_pfsi);
  EXPECT_EQ(menFindInteractionStep("NoSuchType"), nullptr);
}

}  // namespace
