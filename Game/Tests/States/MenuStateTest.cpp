// The menu state: the screen it opens and its fade, its end when the screens
// close, the input it hands the menu system, its queries, and the project's
// popup, credits and logon operations around it.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/CreditsScreen.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Screens/Start/StartScreen.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace pit;

namespace {

class CRunningSimulation : public CSimulation {
public:
  BOOL IsRunning(void) override { return TRUE; }
};

class MenuState : public InstanceFixture {
protected:
  void TearDown(void) override {
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
    InstanceFixture::TearDown();
  }
  // A menu state for the screen made current.
  CMenuState *OpenCurrentMenu(const char *strScreen, FLOAT fFadeTime) {
    CMenuState *pms = new CMenuState(strScreen, fFadeTime, nullptr);
    if_ppi->pi_jsqStates.Append(pms);
    if_ppi->pi_jsqStates.ProcessFrame();
    return pms;
  }
};

TEST_F(MenuState, TheScreenNameSetsTheFade) {
  struct SCase {
    const char *strScreen;
    BOOL bWorldRunning;
    FLOAT fFadeTime;
    const char *strOpened;
    FLOAT fFadeAfter;
  };
  const SCase aCases[] = {
    {"", FALSE, 0.5f, "CStartScreenMenu", 1.0f},
    {"CMSOrvanta2", FALSE, 0.5f, "CMSOrvanta2", 0.0f},
    {"CTestScreen", FALSE, 0.75f, "CTestScreen", 0.75f},
  };
  for (const SCase &c : aCases) {
    CRunningSimulation *psim = c.bWorldRunning ? memNewObject<CRunningSimulation>() : nullptr;
    if_ppi->pi_psimSimulation = psim;
    if_ppi->pi_strSessionLabel = "";
    CMenuState *pms = OpenCurrentMenu(c.strScreen, c.fFadeTime);
    ASSERT_EQ(if_ppi->pi_jsqStates.ssq_pssCurrent, pms) << c.strOpened;
    EXPECT_TRUE(pms->ms_bOpened);
    EXPECT_STREQ(pms->ms_strScreen, c.strOpened);
    EXPECT_FLOAT_EQ(pms->ms_fFadeTime, c.fFadeAfter) << c.strOpened;
    EXPECT_EQ(pms->ms_bFadingIn, c.fFadeAfter > 0.0f) << c.strOpened;
    ASSERT_NE(menGetActiveScreen(), nullptr);
    EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), c.strOpened);
    EXPECT_EQ(menGetActiveScreenHandle().GetValue(), pms->ms_ulScreen);
    EXPECT_STREQ(if_ppi->pi_strSessionLabel, "[Menu]");
    EXPECT_EQ(pms->GetReleaseLevel(), 1);
    ASSERT_NE(pms->ms_pmsoSound, nullptr);
    EXPECT_EQ(pms->ms_pmsoSound->mso_oslSounds.osl_apscChannels.Count(), MS_SOUND_CHANNELS);
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
    if_ppi->pi_psimSimulation = nullptr;
    if (psim != nullptr) memDeleteObject(psim);
  }
}

TEST_F(MenuState, TheFadeGoesFromBlackToClearOverItsTime) {
  CMenuState ms("CTestScreen", 2.0f, nullptr);
  ms.ms_fFadeTime = 2.0f;
  ms.Activate();
  ASSERT_TRUE(ms.ms_bFadingIn);
  const Time tmStart = ms.ms_tmFadeStart;
  EXPECT_EQ(ms.StepFade(tmStart), 255);
  EXPECT_EQ(ms.StepFade(tmStart + Time{TIM_ONESECOND}), 128);
  EXPECT_EQ(ms.StepFade(tmStart + Time{2 * TIM_ONESECOND}), 0);
  EXPECT_TRUE(ms.ms_bFadingIn);
  // Past its time the fade ends.
  EXPECT_EQ(ms.StepFade(tmStart + Time{3 * TIM_ONESECOND}), 0);
  EXPECT_FALSE(ms.ms_bFadingIn);
  EXPECT_EQ(ms.StepFade(tmStart + Time{4 * TIM_ONESECOND}), -1);
  // Without a fade time nothing fades.
  CMenuState msNoFade("CTestScreen", 0.0f, nullptr);
  msNoFade.Activate();
  EXPECT_FALSE(msNoFade.ms_bFadingIn);
  EXPECT_EQ(msNoFade.StepFade(tmStart), -1);
}

TEST_F(MenuState, TheStateEndsWhenTheLastScreenClosesAndFreesTheClosedOnes) {
  CMenuState *pms = OpenCurrentMenu("CTestScreen", 0.5f);
  ScreenEvents().clear();
  if_ppi->pi_jsqStates.ProcessFrame();
  EXPECT_EQ(ScreenEvents(), std::vector<std::string>{"step"});
  EXPECT_EQ(if_ppi->pi_jsqStates.ssq_pssCurrent, pms);
  // A box over the screen closes: the state stays and the box is freed.
  menPushScreen("CTestScreen", nullptr);
  menGetActiveScreen()->Close();
  EXPECT_EQ(menGetScreenStack().mss_apmsReleased.Count(), 1);
  if_ppi->pi_jsqStates.ProcessFrame();
  EXPECT_EQ(menGetScreenStack().mss_apmsReleased.Count(), 0);
  EXPECT_EQ(if_ppi->pi_jsqStates.ssq_pssCurrent, pms);
  menGetActiveScreen()->Close();
  if_ppi->pi_jsqStates.ProcessFrame();
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 0);
  EXPECT_EQ(menGetScreenStack().mss_apmsReleased.Count(), 0);
}

TEST_F(MenuState, OpeningTwiceOrOutsideAGameIsRefused) {
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  dbgRearmCodeGuardSites();
  CMenuState msAlone("CTestScreen", 0.5f, nullptr);
  EXPECT_FALSE(msAlone.Start());
  EXPECT_EQ(msAlone.ms_pmsoSound, nullptr);
  EXPECT_FALSE(menIsAnyScreenOpen());
  CMenuState *pms = OpenCurrentMenu("CTestScreen", 0.5f);
  pms->OpenScreen();
  EXPECT_EQ(menGetScreenStack().Count(), 1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
}

// The menu key in a running world opens the in-game menu with its quarter
// second of fade.
TEST_F(MenuState, AnEmptyNameOverARunningWorldOpensTheInGameMenu) {
  CRunningSimulation *psim = memNewObject<CRunningSimulation>();
  if_ppi->pi_psimSimulation = psim;
  CLogLines ll;
  CMenuState *pms = new CMenuState("", 0.5f, nullptr);
  if_ppi->pi_jsqStates.Append(pms);
  pms->OpenScreen();
  EXPECT_STREQ(pms->ms_strScreen, MEN_INGAME_MENU_CLASS);
  EXPECT_FLOAT_EQ(pms->ms_fFadeTime, 0.25f);
  ASSERT_NE(menGetActiveScreen(), nullptr);
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), MEN_INGAME_MENU_CLASS);
  EXPECT_EQ(ll.Count(LL_INFO, "doesn't exist"), 0);
  menCloseAllScreens();
  if_ppi->pi_jsqStates.ProcessFrame();
  if_ppi->pi_jsqStates.Clear();
  menDeleteClosedScreens();
  if_ppi->pi_psimSimulation = nullptr;
  memDeleteObject(psim);
}

// A screen class the menus do not have is told once, as information: a key
// that opens it must not log an error on every press.
TEST_F(MenuState, AMissingScreenClassIsToldOnceAsInformation) {
  CLogLines ll;
  for (INDEX iPress = 0; iPress < 3; iPress++) {
    // With no screen to show, the state ends in its first frame.
    CMenuState *pms = new CMenuState("CMSNoSuchScreenForTheMenuState", 0.5f, nullptr);
    if_ppi->pi_jsqStates.Append(pms);
    pms->OpenScreen();
    EXPECT_FALSE(menIsAnyScreenOpen());
    if_ppi->pi_jsqStates.ProcessFrame();
    EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 0);
    if_ppi->pi_jsqStates.Clear();
  }
  EXPECT_EQ(ll.Count(LL_INFO, "Menu screen class 'CMSNoSuchScreenForTheMenuState' doesn't exist.\n"), 1);
  EXPECT_EQ(ll.Count(LL_ERROR | LL_WARNING, ""), 0);
}

TEST_F(MenuState, QueriesFollowTheTopScreenAndAreFalseWithoutOne) {
  CMenuState *pms = OpenCurrentMenu("CTestScreen", 0.5f);
  EXPECT_TRUE(pms->WantsMousePointer());
  EXPECT_FALSE(pms->AllowsInputCapture());
  EXPECT_TRUE(pms->AllowsNotifications());
  EXPECT_TRUE(pms->GetFrameResult());
  // The credits let the game's frame through while they scroll.
  menPushScreen("CMSCredits", nullptr);
  EXPECT_FALSE(pms->GetFrameResult());
  // The pointer moved off the widget the last mouse event was on.
  CHolderWidget wid;
  if_mf.mf_pwidPointerTarget = &wid;
  EXPECT_FALSE(pms->WantsMousePointer());
  menOnMouseEventFromState(WMC_MOVE);
  EXPECT_TRUE(pms->WantsMousePointer());
  if_mf.mf_pwidPointerTarget = if_mf.mf_pwidLastMouseEvent = nullptr;
  menCloseAllScreens();
  EXPECT_FALSE(pms->WantsMousePointer());
  EXPECT_FALSE(pms->AllowsInputCapture());
  EXPECT_FALSE(pms->AllowsNotifications());
  EXPECT_FALSE(pms->GetFrameResult());
}

TEST_F(MenuState, MouseKindsBecomeMenuCodesAndEarlyLeftClicksAreDropped) {
  OpenCurrentMenu("CTestScreen", 0.5f);
  // A wheel turned three notches: the window sends one event a notch.
  ScreenEvents().clear();
  for (INDEX i = 0; i < 3; i++) if_ppi->OnWindowMoved(10, 10, WMC_WHEEL_UP, 0, 0);
  EXPECT_EQ(ScreenEvents(), (std::vector<std::string>{"mouse 1", "mouse 1", "mouse 1"}));

  // Before the controllers are set up a left press does not reach the
  // screen; a move and the other buttons do.
  ScreenEvents().clear();
  if_ppi->pi_bStartedUp = FALSE;
  for (ULONG ulKind : {WMC_LEFT_DOWN, WMC_LEFT_DOUBLE, WMC_MOVE, WMC_RIGHT_DOWN, WMC_LEFT_UP}) {
    if_ppi->OnWindowMoved(10, 10, ulKind, 0, 0);
  }
  EXPECT_EQ(ScreenEvents(), (std::vector<std::string>{"mouse 0", "mouse 6", "mouse 5"}));

  struct SCase {
    INDEX iKind;
    INDEX iCode;
  };
  const SCase aCases[] = {
    {WMC_MOVE, 0},        {WMC_REFRESH, -1},      {WMC_LEFT_UP, 5},        {WMC_LEFT_DOWN, 3},
    {WMC_LEFT_DOUBLE, 4}, {WMC_RIGHT_UP, 8},      {WMC_RIGHT_DOWN, 6},     {WMC_RIGHT_DOUBLE, 7},
    {WMC_MIDDLE_UP, -1},  {WMC_MIDDLE_DOWN, -1},  {WMC_MIDDLE_DOUBLE, -1}, {WMC_WHEEL_UP, 1},
    {WMC_WHEEL_DOWN, 2},
  };
  if_ppi->pi_bStartedUp = TRUE;
  CJorrState *pjs = if_ppi->pi_jsqStates.ssq_pssCurrent;
  for (const SCase &c : aCases) {
    ScreenEvents().clear();
    EXPECT_EQ(pjs->OnMouseEvent(c.iKind, 0, 0, 0, 0), c.iCode >= 0) << c.iKind;
    const std::vector<std::string> astrExpected =
      c.iCode >= 0 ? std::vector<std::string>{"mouse " + std::to_string(c.iCode)} : std::vector<std::string>{};
    EXPECT_EQ(ScreenEvents(), astrExpected) << c.iKind;
  }
  if_ppi->pi_bStartedUp = FALSE;
}

TEST_F(MenuState, KeysGoDownAndUpWithTheirCodesAndTheMouseResetsTheIdleTime) {
  OpenCurrentMenu("CTestScreen", 0.5f);
  CJorrState *pjs = if_ppi->pi_jsqStates.ssq_pssCurrent;
  ScreenEvents().clear();
  const ULONG aulDown[4] = {40, 1, 0, WEKS_PRESSED};
  const ULONG aulUp[4] = {40, 0, 0, WEKS_RELEASED};
  const ULONG aulOther[4] = {40, 0, 0, 5};
  EXPECT_TRUE(pjs->OnKeyEvent(aulDown));
  EXPECT_TRUE(pjs->OnKeyEvent(aulUp));
  EXPECT_FALSE(pjs->OnKeyEvent(aulOther));
  EXPECT_EQ(ScreenEvents(), (std::vector<std::string>{"down 40 1", "up 40"}));
  // A key hides the pointer until the mouse moves again.
  EXPECT_EQ(menGetScreenStack().mss_idInputMode, IDENT(MEN_INPUT_MODE_KEYBOARD));
  EXPECT_FALSE(pjs->WantsMousePointer());
  if_mf.mf_tmLastActivity = Time{0};
  pjs->OnMouseEvent(WMC_MOVE, 0, 0, 0, 0);
  EXPECT_GT(menGetLastActivityTime(), Time{0});
  EXPECT_EQ(menGetScreenStack().mss_idInputMode, IDENT(MEN_INPUT_MODE_MOUSE));
  EXPECT_GT(menGetScreenStack().mss_tmLastInput, Time{0});
  EXPECT_TRUE(pjs->WantsMousePointer());
  // Without an open screen nothing is recorded.
  menCloseAllScreens();
  if_mf.mf_tmLastActivity = Time{0};
  menOnMouseEventFromState(WMC_MOVE);
  EXPECT_EQ(menGetLastActivityTime(), Time{0});
}

TEST_F(MenuState, APopupGoesOverTheMenuOrOpensAMenuOfItsOwn) {
  // No menu: it opens in a pushed menu state without a fade.
  prjShowPopupMenu("CTestScreen", "First");
  CMenuState *pms = prjGetCurrentMenuState();
  ASSERT_NE(pms, nullptr);
  EXPECT_FALSE(pms->ms_bFadingIn);
  ASSERT_NE(menGetActiveScreen(), nullptr);
  EXPECT_STREQ(menGetActiveScreen()->ms_strPopupName, "First");
  // Over the current menu: one more screen in the same state.
  prjShowPopupMenu("CPopupMenuOk", "Second");
  EXPECT_EQ(prjGetCurrentMenuState(), pms);
  EXPECT_EQ(menGetScreenStack().Count(), 2);
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), "CPopupMenuOk");
  EXPECT_STREQ(menGetActiveScreen()->ms_strPopupName, "Second");
}

TEST_F(MenuState, StoppingTheScrollingTextClosesOnlyTheCredits) {
  menPushScreen("CTestScreen", nullptr);
  {
    CLogLines ll(LL_ERROR);
    prjStopTextScrollingMenuScreen();
    EXPECT_TRUE(ll.HasSubstring("Text scrolling menu screen isn't set as current"));
    EXPECT_EQ(menGetScreenStack().Count(), 1);
  }
  menPushScreen("CMSCredits", nullptr);
  prjStopTextScrollingMenuScreen();
  EXPECT_FALSE(menIsAnyScreenOpen());
}

// An online service whose logon ends at once, logged on or not.
class CLogonEnvironment : public CGameEnvInterface {
public:
  BOOL le_bLoggedOn = FALSE;
  INDEX le_ctBegun = 0, le_ctCallbacks = 0;
  void StartSignIn(void) override { le_ctBegun++; }
  void Update(void) override { le_ctCallbacks++; }
  BOOL IsSignedIn(void) override { return le_bLoggedOn; }
};

// A service that never answers: its logon stays pending until abandoned.
class CSilentEnvironment : public CLogonEnvironment {
public:
  INDEX se_ctCancelled = 0;
  BOOL IsSignInPending(void) override { return se_ctCancelled == 0; }
  void CancelSignIn(void) override { se_ctCancelled++; }
};

// A real-time clock that moves a second each time it is read.
Time _tmFastClock = Time{0};
Time ReadFastClock(void) {
  _tmFastClock += Time{TIM_ONESECOND};
  return _tmFastClock;
}

// Installs the environment for a scope.
struct SCurrentEnvironment {
  explicit SCurrentEnvironment(CGameEnvInterface *pgei) { genvSetCurrent(pgei); }
  ~SCurrentEnvironment() { genvSetCurrent(nullptr); }
};

TEST_F(MenuState, AFailedLogonOpensTheDefaultMenuWithAPopup) {
  CLogonEnvironment le;
  SCurrentEnvironment ce(&le);
  le.le_bLoggedOn = TRUE;
  EXPECT_TRUE(if_ppi->WaitForOnlineLogon());
  EXPECT_EQ(le.le_ctBegun, 1);
  EXPECT_EQ(le.le_ctCallbacks, 1);
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 0);

  le.le_bLoggedOn = FALSE;
  EXPECT_FALSE(if_ppi->WaitForOnlineLogon());
  EXPECT_NE(if_ppi->pi_psimSimulation, nullptr);
  ASSERT_NE(prjGetCurrentMenuState(), nullptr);
  ASSERT_EQ(menGetScreenStack().Count(), 2);
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()->ms_pmsBelow), "CStartScreenMenu");
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), "CPopupMenuOk");
}

TEST_F(MenuState, ALogonThatNeverAnswersIsAbandonedAfterTenSeconds) {
  CSilentEnvironment se;
  SCurrentEnvironment ce(&se);
  _tmFastClock = Time{1000 * TIM_ONESECOND};
  timSetRealTimeSource(ReadFastClock);
  const BOOL bLoggedOn = if_ppi->WaitForOnlineLogon();
  timSetRealTimeSource(nullptr);
  EXPECT_FALSE(bLoggedOn);
  EXPECT_EQ(se.se_ctCancelled, 1);
  // One pump a reading of the clock, until ten seconds have passed.
  EXPECT_GE(se.le_ctCallbacks, 9);
  EXPECT_LE(se.le_ctCallbacks, 10);
  EXPECT_NE(prjGetCurrentMenuState(), nullptr);
}

// The menu state over the test's keyboard and pad, with the game's menu
// bindings.
class MenuStateInput : public fid::CInputFixture {
protected:
  CProjectInstance *msi_ppi = nullptr;
  CMenuFramework msi_mf;
  void SetUp(void) override {
    fid::CInputFixture::SetUp();
    menSetFramework(&msi_mf);
    // The screens are made by class name: the game's types and the test's.
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    DeclareTestScreens();
    ScreenEvents().clear();
    msi_ppi = new CProjectInstance;
    msi_ppi->pi_pibMenuBindings = new CInputBindings;
    inpSetupMenuBindings(*msi_ppi->pi_pibMenuBindings);
  }
  void TearDown(void) override {
    delete msi_ppi;
    menCloseAllScreens();
    menDeleteClosedScreens();
    menSetFramework(nullptr);
    menGetScreenStack().mss_idInputMode = IDENT(MEN_INPUT_MODE_MOUSE);
    ScreenEvents().clear();
    fid::CInputFixture::TearDown();
  }
  // The menu state polls the devices itself.
  void Frame(void) {
    fid::AdvanceClock(0.02);
    msi_ppi->pi_jsqStates.ProcessFrame();
  }
};

TEST_F(MenuStateInput, AScreenThatClosesInTheInputPassEndsTheStateInTheSameFrame) {
  msi_ppi->pi_bStartedUp = TRUE;
  msi_ppi->pi_jsqStates.Append(new CMenuState("CClosingScreen", 0.5f, nullptr));
  Frame();
  Frame();
  ASSERT_EQ(msi_ppi->pi_jsqStates.Count(), 1);
  ScreenEvents().clear();
  if_pad.Set("ButtonA", 1.0f);
  Frame();
  EXPECT_EQ(msi_ppi->pi_jsqStates.Count(), 0);
  // The command reached the screen; its frame never ran.
  EXPECT_EQ(ScreenEvents(), std::vector<std::string>{"command " + std::to_string(MC_OK)});
  EXPECT_EQ(menGetScreenStack().mss_apmsReleased.Count(), 0);
}

TEST_F(MenuStateInput, OkIsSwallowedUntilTheGameHasStartedUp) {
  msi_ppi->pi_jsqStates.Append(new CMenuState("CClosingScreen", 0.5f, nullptr));
  Frame();
  ScreenEvents().clear();
  if_pad.Set("ButtonA", 1.0f);
  Frame();
  EXPECT_EQ(msi_ppi->pi_jsqStates.Count(), 1);
  EXPECT_EQ(ScreenEvents(), std::vector<std::string>{"step"});
  // Back goes through.
  if_pad.Set("ButtonA", 0.0f);
  if_pad.Set("ButtonB", 1.0f);
  Frame();
  EXPECT_EQ(msi_ppi->pi_jsqStates.Count(), 0);
  EXPECT_EQ(ScreenEvents(), (std::vector<std::string>{"step", "command " + std::to_string(MC_BACK)}));
}

}  // namespace
