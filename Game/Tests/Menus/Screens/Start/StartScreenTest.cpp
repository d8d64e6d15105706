// The start screen: it waits for the start-up, takes a press (key, mouse or
// pad) to run the interaction steps and push the main menu, and warns about
// a limited full-screen resolution and a changed graphics card.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Screens/Start/StartScreen.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/Startup/ProjectStartup.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Reflection/Variant/Variant.h"
#include <cstring>

using namespace pit;

namespace {

// A step that answers what the test says.
class CScriptedStep : public CInteractionStep {
public:
  // TRUE ends the step in Start itself, so ss_iAnswer is never asked for. FALSE leaves the step
  // running, and Step's answer then decides.
  BOOL ss_bStartFinishes = FALSE;
  INDEX ss_iAnswer = ISR_RUNNING;
  INDEX ss_ctCancels = 0;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  BOOL Start(void) override { return ss_bStartFinishes; }
  INDEX Step(void) override { return ss_iAnswer; }
  void CancelStep(void) override {
    ss_ctCancels++;
    CInteractionStep::CancelStep();
  }
};

// The input fixture's devices (null device, keyboard, the router "GamepadX")
// for a test of another fixture, and two pads.
struct CPadRig : public fid::CInputFixture {
  fid::CNamedFakeDevice pr_pad0{"Gamepad0", if_gpdNames, fid::IsPadDigital};
  fid::CNamedFakeDevice pr_pad1{"Gamepad1", if_gpdNames, fid::IsPadDigital};
  // A gtest fixture is abstract until TestBody is defined. The empty body lets a test create the
  // rig as a plain local object.
  void TestBody(void) override {}
  fid::CNamedFakeDevice &Router(void) { return if_pad; }
  // gtest does not run this rig as a test, so the caller has to call Start and Stop itself.
  void Start(void) {
    SetUp();
    inpRegisterDevice(&pr_pad0);
    inpRegisterDevice(&pr_pad1);
  }
  // Undoes Start in reverse order. The pads are members of the rig, so they must be unregistered
  // before it goes out of scope.
  void Stop(void) {
    pr_pad0.ClearControls();
    pr_pad1.ClearControls();
    inpUnregisterDevice(&pr_pad1);
    inpUnregisterDevice(&pr_pad0);
    TearDown();
  }
};

// Fixture with one scripted step in its own interaction handler and the start-up already at phase
// 3. SetUp saves the globals the tests alter (handler, first-run flag, card names, monitors,
// active user) and TearDown puts them back, so the tests do not depend on their order.
class StartScreen : public InstanceFixture {
protected:
  CInteractionHandler ss_ih;
  CScriptedStep *ss_pss = nullptr;
  CInteractionHandler *ss_pihWas = nullptr;
  BOOL ss_bFirstRunWas = TRUE;
  BOOL ss_bDetectWas = FALSE;
  CString ss_strCardWas;
  CString ss_strAdapterWas;
  CStaticStackArray<SMonitor> ss_amonWas;
  INDEX ss_iUserWas = 0;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    ss_pihWas = prjGetInteractionHandler();
    ss_pss = new CScriptedStep;
    ss_ih.AddStep(ss_pss, 40);
    prjSetInteractionHandler(&ss_ih);
    // From phase 3 on the screen accepts presses. The test of the loading state sets it back to 2.
    if_ppi->pi_iStartUpPhase = 3;
    ss_bFirstRunWas = prjFirstRunFlag();
    // With the first-run flag off no resolution warning is pushed over the screen. The test of
    // that warning sets the flag itself.
    appSetFirstStart(FALSE);
    ss_bDetectWas = men_bDetectVideoChange;
    ss_strCardWas = prj_strGraphicCardName;
    ss_strAdapterWas = gfxGetCurrentAdapter().ai_strDescription;
    wndGetMonitors(ss_amonWas);
    ss_iUserWas = prjGetActiveUserIndex();
  }
  void TearDown(void) override {
    // prjGetActiveUserIndex returns a reference, so assigning to the call writes the global.
    prjGetActiveUserIndex() = ss_iUserWas;
    wndSetMonitors(ss_amonWas);
    wndOverrideDisplayModes(nullptr);
    gfxGetCurrentAdapter().ai_strDescription = ss_strAdapterWas;
    prj_strGraphicCardName = ss_strCardWas;
    men_bDetectVideoChange = ss_bDetectWas;
    appSetFirstStart(ss_bFirstRunWas);
    prjSetInteractionHandler(ss_pihWas);
    InstanceFixture::TearDown();
  }
  // Yields null when the push fails or gives another class, hence the ASSERT_NE after most calls.
  CStartScreenMenu *Push(void) {
    return dynamic_cast<CStartScreenMenu *>(menPushScreen("CStartScreenMenu", nullptr));
  }
  // Reads the stored text, not the translated one, which is why the expected strings keep their
  // "key=" part.
  static std::string Text(const CLabelWidget *plw) { return plw->wid_mtxtText.GetStoredText().ConstData(); }
  static std::string ActiveClass(void) { return menGetScreenClassName(menGetActiveScreen()).ConstData(); }
  // The top screen's box title, empty when the top is no box.
  static std::string BoxTitle(void) {
    // In this test program message boxes come up as CTestScreen, which keeps the parameters it was
    // opened with. The title is read from those.
    CTestScreen *pts = dynamic_cast<CTestScreen *>(menGetActiveScreen());
    return pts != nullptr ? pts->ts_mphParams.GetNamedString("MenuParam.Title").ConstData() : "";
  }
};

TEST_F(StartScreen, BelowPhaseThreeItShowsLoadingAndIgnoresPresses) {
  if_ppi->pi_iStartUpPhase = 2;
  CStartScreenMenu *pssm = Push();
  ASSERT_NE(pssm, nullptr);
  EXPECT_EQ(Text(pssm->ssm_plwPrompt), "");
  EXPECT_TRUE(pssm->ssm_phwProgress->IsVisible());
  EXPECT_EQ(Text(pssm->ssm_plwStatus), "RORUMenu.Loading=Loading...");
  // FALSE means the key was not consumed; from phase 3 on the same key gives TRUE.
  EXPECT_FALSE(pssm->OnKeyDown(40, 0));
  pssm->OnMouseEvent(WME_LMOUSE_DOWN);
  pssm->Step();
  EXPECT_EQ(menGetActiveScreen(), pssm);
  EXPECT_FALSE(pssm->ssm_bSigningIn);
  // The step was not even started, so the presses were dropped and not saved up for later.
  EXPECT_FALSE(ss_pss->m_bInProcess);

  if_ppi->pi_iStartUpPhase = 3;
  // The screen notices the new phase in its Step. The status text changes to "Initializing..."
  // already here, although the progress is hidden until a press.
  pssm->Step();
  EXPECT_FALSE(pssm->ssm_phwProgress->IsVisible());
  EXPECT_EQ(Text(pssm->ssm_plwPrompt), "RORUMenu.PressAnyKey=Press any key to start");
  EXPECT_EQ(Text(pssm->ssm_plwStatus), "RORUMenu.Initializing=Initializing...");
}

TEST_F(StartScreen, BackIsConsumedAndChangesNothing) {
  CStartScreenMenu *pssm = Push();
  ASSERT_NE(pssm, nullptr);
  // Back counts as handled although it does nothing. The count of 1 shows that the start screen
  // did not close.
  EXPECT_TRUE(pssm->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(menGetScreenStack().Count(), 1);
  EXPECT_FALSE(pssm->ssm_bSigningIn);
  EXPECT_TRUE(pssm->ssm_plwPrompt->IsVisible());
  EXPECT_FALSE(ss_pss->m_bInProcess);
}

TEST_F(StartScreen, APressWithEveryStepDonePushesTheMainMenu) {
  ss_pss->ss_bStartFinishes = TRUE;
  // The pass that finishes the last step still answers running.
  ASSERT_EQ(ss_ih.Process(), ISR_RUNNING);
  // Starting from -1, the 0 checked at the end can only come from the press.
  prjGetActiveUserIndex() = -1;
  CStartScreenMenu *pssm = Push();
  ASSERT_NE(pssm, nullptr);
  // All steps are done, so the main menu is up as soon as the key call returns, with no Step in
  // between.
  EXPECT_TRUE(pssm->OnKeyDown(40, 0));
  EXPECT_EQ(ActiveClass(), "CMainMenu");
  EXPECT_EQ(prjGetActiveUserIndex(), 0);
}

TEST_F(StartScreen, ARunningStepShowsInitializingUntilItEnds) {
  struct SCase {
    INDEX c_iAnswer;
    const char *c_strTop;
    BOOL c_bPromptBack;
  };
  // A cancelled step leads back to the prompt. A finished one puts the main menu on top and leaves
  // the prompt hidden beneath it.
  const SCase acs[] = {
    {ISR_CANCELLED, "CStartScreenMenu", TRUE},
    {ISR_FINISHED, "CMainMenu", FALSE},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.c_iAnswer);
    menCloseAllScreens();
    menDeleteClosedScreens();
    // The first row leaves the step cancelled. It has to be reset and set to running again, or the
    // second row's press would not find a running step.
    ss_pss->Reset();
    ss_pss->ss_iAnswer = ISR_RUNNING;
    CStartScreenMenu *pssm = Push();
    ASSERT_NE(pssm, nullptr);
    pssm->OnMouseEvent(WME_RMOUSE_DOWN);
    EXPECT_TRUE(pssm->ssm_bSigningIn);
    EXPECT_FALSE(pssm->ssm_plwPrompt->IsVisible());
    EXPECT_TRUE(pssm->ssm_phwProgress->IsVisible());
    EXPECT_EQ(Text(pssm->ssm_plwStatus), "RORUMenu.Initializing=Initializing...");
    // A second press while signing in changes nothing.
    pssm->OnKeyDown(40, 0);
    pssm->Step();
    EXPECT_TRUE(pssm->ssm_bSigningIn);

    ss_pss->ss_iAnswer = cs.c_iAnswer;
    // One Step is enough for the cancelled row; the finished row needs the second one below.
    pssm->Step();
    // A finished step leaves one more pass that completes the list.
    if (cs.c_iAnswer == ISR_FINISHED) pssm->Step();
    EXPECT_EQ(ActiveClass(), cs.c_strTop);
    EXPECT_FALSE(pssm->ssm_bSigningIn);
    EXPECT_EQ(pssm->ssm_plwPrompt->IsVisible(), cs.c_bPromptBack);
    if (cs.c_bPromptBack) EXPECT_FALSE(pssm->ssm_phwProgress->IsVisible());
  }
}

TEST_F(StartScreen, TheLowestPadStartsAndItsPressIsInjected) {
  CPadRig rig;
  rig.Start();
  // The step finishes at its start, so an accepted press leads straight to the main menu.
  ss_pss->ss_bStartFinishes = TRUE;
  ss_ih.Process();
  CStartScreenMenu *pssm = Push();
  ASSERT_NE(pssm, nullptr);
  // The codes are looked up on the router "GamepadX" and not on a pad, because the injected
  // buttons are recorded under the router's controls.
  const INDEX iRouter = inpFindDevice("GamepadX");
  const ULONG ulA = inpFindControl(iRouter, "ButtonA");
  const ULONG ulStart = inpFindControl(iRouter, "ButtonStart");

  // A press that the screen beneath already took (held, injected) starts
  // nothing.
  rig.Router().Set("ButtonA", 1.0f);
  inpInjectButton(ulA);
  rig.pr_pad0.Set("ButtonA", 1.0f);
  pssm->Step();
  EXPECT_EQ(menGetActiveScreen(), pssm);

  rig.Router().Set("ButtonA", 0.0f);
  // The old injection has to expire first, or the next press would count as taken as well. Two
  // updates are run, and the ASSERT makes sure that it is gone.
  for (INDEX i = 0; i < 2; i++) inpGetInjectedButtons()->Update();
  ASSERT_FALSE(inpGetInjectedButtons()->Contains(ulA));
  // Pad 0 was not released, so both pads hold ButtonA in the Step that follows.
  rig.pr_pad1.Set("ButtonA", 1.0f);
  pssm->Step();
  EXPECT_EQ(ActiveClass(), "CMainMenu");
  EXPECT_TRUE(inpGetInjectedButtons()->Contains(ulA));
  // ButtonStart is injected along with ButtonA although only ButtonA was pressed. Both thus count
  // as taken for the main menu that has just opened.
  EXPECT_TRUE(inpGetInjectedButtons()->Contains(ulStart));
  EXPECT_TRUE(menIsInputMode(MEN_INPUT_MODE_GAMEPAD));
  EXPECT_EQ(menGetScreenStack().Count(), 2);
  rig.Stop();
}

TEST_F(StartScreen, AFirstRunWarnsWhenTheDesktopIsNoFullScreenMode) {
  struct SCase {
    BOOL c_bFirstRun;
    Vector2l c_vDesktop;
    std::vector<Vector2l> c_avModes;
    BOOL c_bWarned;
  };
  const std::vector<Vector2l> avThree = {{640, 480}, {800, 600}, {1024, 768}};
  // A warning needs a first run, a known list of modes and a desktop size missing from it.
  // 1920x1080 against the three small modes warns; an empty list, a list with 1920x1080 in it, or
  // a later run does not.
  const SCase acs[] = {
    {TRUE, {1920, 1080}, avThree, TRUE},
    {TRUE, {1024, 768}, {}, FALSE},
    {TRUE, {1920, 1080}, {{1920, 1080}, {1024, 768}}, FALSE},
    {FALSE, {1920, 1080}, avThree, FALSE},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.c_vDesktop.x);
    menCloseAllScreens();
    menDeleteClosedScreens();
    appSetFirstStart(cs.c_bFirstRun);
    CStaticStackArray<SMonitor> amon;
    // This monitor comes first but lies left of the origin, and its size is 800x600. Were it taken
    // for the desktop, the first row would find 800x600 among the modes and not warn.
    amon.Push(SMonitor{0, Box2l(-800, 0, 0, 600), Box2l(-800, 0, 0, 600)});
    // The desktop size is in the first box. The other one is only 10x10, so a size taken from it
    // would make the third row warn.
    amon.Push(SMonitor{1, Box2l(0, 0, cs.c_vDesktop.x, cs.c_vDesktop.y), Box2l(0, 0, 10, 10)});
    wndSetMonitors(amon);
    CStaticStackArray<SDisplayMode> adm;
    for (const Vector2l &v : cs.c_avModes) adm.Push(SDisplayMode{v.x, v.y, 60, 32});
    wndOverrideDisplayModes(&adm);

    CStartScreenMenu *pssm = Push();
    ASSERT_NE(pssm, nullptr);
    // Two steps show that the warning comes only once: the stack below holds 2 screens, not 3.
    pssm->Step();
    pssm->Step();
    if (!cs.c_bWarned) {
      EXPECT_EQ(menGetScreenStack().Count(), 1);
      continue;
    }
    ASSERT_EQ(menGetScreenStack().Count(), 2);
    EXPECT_EQ(BoxTitle(), "ResolutionProblem");
    CTestScreen *pts = dynamic_cast<CTestScreen *>(menGetActiveScreen());
    EXPECT_EQ(GetVariantInt(pts->ts_mphParams.GetNamedValue("MenuParam.Type")), WMBT_OK);
    const CString strMessage = pts->ts_mphParams.GetNamedString("MenuParam.Message");
    // The message names the largest mode of the list, 1024x768 out of three.
    EXPECT_NE(strstr(strMessage.ConstData(), "at most 1024x768."), nullptr) << strMessage.ConstData();
    // The placeholder must have been replaced by that size.
    EXPECT_EQ(strstr(strMessage.ConstData(), "%1"), nullptr);
  }
  wndOverrideDisplayModes(nullptr);
}

TEST_F(StartScreen, AChangedGraphicsCardIsToldOnceAndStored) {
  men_bDetectVideoChange = TRUE;
  gfxGetCurrentAdapter().ai_strDescription = "llvmpipe (LLVM 15.0.6, 256 bits)";
  // Differs from the adapter's name in letter case only. That counts as the same card, so nothing
  // is queued and the stored spelling stays as it is.
  prj_strGraphicCardName = "LLVMPIPE (llvm 15.0.6, 256 BITS)";
  Push();
  EXPECT_TRUE(QueuedStates().empty());
  EXPECT_EQ(prj_strGraphicCardName, "LLVMPIPE (llvm 15.0.6, 256 BITS)");

  menCloseAllScreens();
  menDeleteClosedScreens();
  prj_strGraphicCardName = "Another Card";
  Push();
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu CPopupMenuOkLarge 0.500000"});
  EXPECT_EQ(prj_strGraphicCardName, "llvmpipe (LLVM 15.0.6, 256 bits)");
  // Activated again, the stored name matches.
  menCheckGraphicCardChange();
  // The queue was not cleared after the first notice, so a second one would make this 2.
  EXPECT_EQ(QueuedStates().size(), 1u);
}

TEST_F(StartScreen, ResetPromptShowsThePromptAndHidesTheProgress) {
  CStartScreenMenu *pssm = Push();
  ASSERT_NE(pssm, nullptr);
  // The step has to stay running, or the request would end at once and leave nothing for
  // ResetPrompt to undo.
  ss_pss->ss_iAnswer = ISR_RUNNING;
  pssm->StartRequest(-1);
  ASSERT_TRUE(pssm->ssm_bSigningIn);
  pssm->ResetPrompt();
  EXPECT_FALSE(pssm->ssm_bSigningIn);
  EXPECT_TRUE(pssm->ssm_plwPrompt->IsVisible());
  EXPECT_FALSE(pssm->ssm_phwProgress->IsVisible());
}

}  // namespace
