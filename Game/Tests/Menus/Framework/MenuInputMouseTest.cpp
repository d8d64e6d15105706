// The mouse and the commands on a screen of the menu state: the focus
// under the pointer, the right click as Back, the grayed widget that only
// sounds its error, the input mode that decides whether a command focuses,
// and the key event of the window as the menu state hands it on.
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>
#include <memory>

using namespace pit;
using namespace mit;

namespace {

class MenuInputMouse : public InstanceFixture {
protected:
  CKeptMenuInput mim_kmi;
  std::unique_ptr<CRecordingSoundSystem> mim_prss;
  Ptr<CStaticSound> mim_psndMove, mim_psndError, mim_psndSelect;
  CMenuState *mim_pmst = nullptr;
  CMenuScreen *mim_pms = nullptr;
  std::vector<std::string> mim_astrHeard;
  // A (20, 20)-(100, 100), B (200, 200)-(300, 300) holding B1 at (10, 10)
  // in it, and a command handler H beside the tree's focusable widgets.
  CInputWidget *mim_pwidA = nullptr, *mim_pwidB = nullptr, *mim_pwidB1 = nullptr, *mim_pwidH = nullptr;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    mim_prss = std::make_unique<CRecordingSoundSystem>(Time{0});
    mim_psndMove = sndtestStaticSound(5.0f);
    mim_psndError = sndtestStaticSound(5.0f);
    mim_psndSelect = sndtestStaticSound(5.0f);
    mim_pmst = new CMenuState("CMenuScreen", 0.0f, nullptr);
    if_ppi->pi_jsqStates.Append(mim_pmst);
    if_ppi->pi_jsqStates.ProcessFrame();
    // After the state's start, which may load the menus' own.
    menGetResourceSet().mrs_apsndSounds[MSS_MOVE] = mim_psndMove.Get();
    menGetResourceSet().mrs_apsndSounds[MSS_ERROR] = mim_psndError.Get();
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = mim_psndSelect.Get();
    if_ppi->pi_bStartedUp = TRUE;
    mim_pms = menGetActiveScreen();
    ASSERT_NE(mim_pms, nullptr);
    mim_pms->CreateRootWidget();
    CWidget *pwidRoot = mim_pms->ms_pwidRoot;
    mim_pwidA = NewInputWidget(pwidRoot, Box2f(20, 20, 100, 100), "A", WS_FOCUSABLE | WS_MARKABLE, &mim_astrHeard);
    mim_pwidB = NewInputWidget(pwidRoot, Box2f(200, 200, 300, 300), "B", WS_FOCUSABLE, &mim_astrHeard);
    mim_pwidB1 = NewInputWidget(mim_pwidB, Box2f(10, 10, 40, 40), "B1", WS_FOCUSABLE, &mim_astrHeard);
    mim_pwidH = new CInputWidget;
    mim_pwidH->wid_idIdentifier = IDENT("H");
    mim_pwidH->iw_pastrHeard = &mim_astrHeard;
    mim_pms->ms_awidCommandHandlers.Push() = mim_pwidH;
    mim_pms->ms_vClientSize = Vector2l(640, 480);
    mim_pms->LayoutRoot();
  }
  void TearDown(void) override {
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
    delete mim_pwidH;
    menGetResourceSet().mrs_apsndSounds[MSS_MOVE] = nullptr;
    menGetResourceSet().mrs_apsndSounds[MSS_ERROR] = nullptr;
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = nullptr;
    mim_psndMove = mim_psndError = mim_psndSelect = nullptr;
    mim_prss.reset();
    InstanceFixture::TearDown();
  }
  // The pointer at the point, with the window's mouse event.
  void Mouse(INDEX iKind, PIX pixX, PIX pixY) { if_ppi->OnWindowMoved(pixX, pixY, (ULONG)iKind, 0, 0); }
  INDEX CountPlaying(CBaseSound *pbs) {
    COwnSoundList &osl = mim_pmst->ms_pmsoSound->mso_oslSounds;
    INDEX ct = 0;
    for (INDEX i = 0; i < osl.osl_apscChannels.Count(); i++) {
      CSoundChannel *psc = osl.osl_apscChannels[i];
      if (psc->IsPlaying() && psc->sc_pbsPlaying.Get() == pbs) ct++;
    }
    return ct;
  }
};

TEST_F(MenuInputMouse, ThePointerFocusesWhatIsUnderItAndALeftClickMarksIt) {
  Mouse(WMC_MOVE, 50, 60);
  EXPECT_TRUE(menIsInputMode(MEN_INPUT_MODE_MOUSE));
  EXPECT_EQ(mim_pms->GetFocusedWidget(), mim_pwidA);
  EXPECT_EQ(mim_astrHeard, std::vector<std::string>{"A mouse 0 30,40"});
  // The move sound plays when the focus changes, not on every move.
  Mouse(WMC_MOVE, 51, 60);
  EXPECT_EQ(CountPlaying(mim_psndMove.Get()), 1);
  // The mouse leaves the mark where it was until a click.
  EXPECT_FALSE(mim_pwidA->IsMarked());
  Mouse(WMC_LEFT_DOWN, 51, 60);
  EXPECT_TRUE(mim_pwidA->IsMarked());
  EXPECT_EQ(mim_pms->GetMarkedWidget(IDENT(MEN_DEFAULT_WIDGET_GROUP)), mim_pwidA);
  // Deeper wins; every widget under the point hears the event.
  mim_astrHeard.clear();
  Mouse(WMC_MOVE, 215, 225);
  EXPECT_EQ(mim_pms->GetFocusedWidget(), mim_pwidB1);
  EXPECT_EQ(mim_astrHeard, (std::vector<std::string>{"B mouse 0 15,25", "B1 mouse 0 5,15"}));
  // Off every widget the focus goes.
  Mouse(WMC_MOVE, 600, 400);
  EXPECT_EQ(mim_pms->GetFocusedWidget(), nullptr);
}

TEST_F(MenuInputMouse, ACapturingWidgetTakesTheMouseAndAKeyboardTargetKeepsTheFocus) {
  mim_pms->ms_hwidMouseTarget = mim_pwidB1;
  Mouse(WMC_MOVE, 50, 60);
  EXPECT_EQ(mim_astrHeard, std::vector<std::string>{"B1 mouse 0 -160,-150"});
  EXPECT_EQ(mim_pms->GetFocusedWidget(), nullptr);
  mim_pms->ms_hwidMouseTarget = nullptr;
  mim_pms->ms_hwidKeyboardTarget = mim_pwidB;
  mim_astrHeard.clear();
  Mouse(WMC_MOVE, 50, 60);
  EXPECT_EQ(mim_pms->GetFocusedWidget(), nullptr);
  EXPECT_EQ(mim_astrHeard, std::vector<std::string>{"A mouse 0 30,40"});
  // A gone target counts as none.
  CInputWidget *pwidGone = NewInputWidget(mim_pms->ms_pwidRoot, Box2f(0, 0, 1, 1), "Gone", 0, nullptr);
  mim_pms->ms_hwidKeyboardTarget = pwidGone;
  mim_pms->ms_hwidMouseTarget = pwidGone;
  delete pwidGone;
  Mouse(WMC_MOVE, 50, 60);
  EXPECT_EQ(mim_pms->GetFocusedWidget(), mim_pwidA);
}

TEST_F(MenuInputMouse, ARightClickAnywhereActsAsBack) {
  for (INDEX iKind : {WMC_RIGHT_DOWN, WMC_RIGHT_DOUBLE}) {
    mim_astrHeard.clear();
    Mouse(iKind, 50, 60);
    // Nothing is focused: the handlers are offered it, and the widgets
    // under the pointer hear no mouse event.
    EXPECT_EQ(mim_astrHeard, std::vector<std::string>{"H command 12 0"}) << iKind;
  }
  mim_pms->SetFocusedWidget(mim_pwidB1, FALSE);
  mim_astrHeard.clear();
  Mouse(WMC_RIGHT_DOWN, 600, 400);
  EXPECT_EQ(mim_astrHeard, (std::vector<std::string>{"B1 command 12 0", "B command 12 0", "H command 12 0"}));
  EXPECT_EQ(mim_pms->GetFocusedWidget(), mim_pwidB1);
}

TEST_F(MenuInputMouse, AGrayedFocusedWidgetAnswersOkAndALeftClickWithTheErrorSoundOnly) {
  mim_pwidB->iw_bTakesCommands = TRUE;
  mim_pms->SetFocusedWidget(mim_pwidB1, FALSE);
  mim_pwidB1->Gray();
  EXPECT_TRUE(mim_pms->DispatchEvent(MC_OK, 0));
  EXPECT_TRUE(mim_astrHeard.empty());
  EXPECT_EQ(CountPlaying(mim_psndError.Get()), 1);
  Mouse(WMC_LEFT_DOWN, 215, 225);
  EXPECT_TRUE(mim_astrHeard.empty());
  EXPECT_EQ(CountPlaying(mim_psndError.Get()), 2);
  EXPECT_EQ(mim_pms->GetFocusedWidget(), mim_pwidB1);
  EXPECT_EQ(CountPlaying(mim_psndSelect.Get()) + CountPlaying(mim_psndMove.Get()), 0);
  // Another command passes the grayed widget by, to its parent.
  EXPECT_TRUE(mim_pms->DispatchEvent(MC_DOWN, 1));
  EXPECT_EQ(mim_astrHeard, std::vector<std::string>{"B command 16 1"});
  // A grayed parent sounds the error for OK its focused child left.
  mim_astrHeard.clear();
  mim_pwidB1->Ungray();
  mim_pwidB->Gray();
  EXPECT_TRUE(mim_pms->DispatchEvent(MC_OK, 0));
  EXPECT_EQ(mim_astrHeard, std::vector<std::string>{"B1 command 11 0"});
  EXPECT_EQ(CountPlaying(mim_psndError.Get()), 3);
}

TEST_F(MenuInputMouse, InMouseModeACommandFocusesNothingUntilAKeyOrAPadCommand) {
  Mouse(WMC_MOVE, 600, 400);
  ASSERT_TRUE(menIsInputMode(MEN_INPUT_MODE_MOUSE));
  EXPECT_FALSE(mim_pms->DispatchEvent(MC_DOWN, 0));
  EXPECT_EQ(mim_pms->GetFocusedWidget(), nullptr);
  // The first key after the mouse: the first widget that can take the
  // automatic focus, with the move sound.
  menOnKeyPressed(129, 0, nullptr);
  EXPECT_EQ(mim_pms->GetFocusedWidget(), mim_pwidA);
  EXPECT_EQ(CountPlaying(mim_psndMove.Get()), 1);
  // And the first pad command.
  Mouse(WMC_MOVE, 600, 400);
  ASSERT_EQ(mim_pms->GetFocusedWidget(), nullptr);
  mim_pwidA->SetAutoFocus(FALSE);
  menOnBoundCommandPressed(MC_UP, FALSE);
  EXPECT_TRUE(menIsInputMode(MEN_INPUT_MODE_GAMEPAD));
  EXPECT_EQ(mim_pms->GetFocusedWidget(), mim_pwidB);
}

TEST_F(MenuInputMouse, LeftClicksWaitForTheGamesStartUp) {
  if_ppi->pi_bStartedUp = FALSE;
  for (INDEX iKind : {WMC_LEFT_DOWN, WMC_LEFT_DOUBLE}) Mouse(iKind, 50, 60);
  EXPECT_TRUE(mim_astrHeard.empty());
  Mouse(WMC_LEFT_UP, 50, 60);
  EXPECT_EQ(mim_astrHeard, std::vector<std::string>{"A mouse 5 30,40"});
  // OK from the pad waits too; Back does not.
  mim_pms->SetFocusedWidget(mim_pwidA, FALSE);
  mim_astrHeard.clear();
  menOnBoundCommandPressed(MC_OK, FALSE);
  menOnBoundCommandPressed(MC_BACK, FALSE);
  EXPECT_EQ(mim_astrHeard, (std::vector<std::string>{"A command 12 0", "H command 12 0"}));
}

TEST_F(MenuInputMouse, TheMenuStateHandsOnTheKeysFlagsAndText) {
  mim_pms->SetFocusedWidget(mim_pwidA, FALSE);
  SWindowEvent we = wndMakeEvent(WET_KEY);
  we.we_aulWords[WE_KEYINDEX] = 81;
  we.we_aulWords[WE_KEYSTATE] = WEKS_PRESSED;
  we.SetKeyText("a");
  EXPECT_TRUE(mim_pmst->OnKeyEvent(&we.we_aulWords[WE_KEYINDEX]));
  EXPECT_EQ(mim_astrHeard,
            (std::vector<std::string>{"A key 81", "A command 21 0", "H command 21 0", "A chars a"}));
  // Held, the window repeats it: F1 is not told again, the text is.
  mim_astrHeard.clear();
  we.we_aulWords[WE_KEYREPEAT] = 1;
  EXPECT_TRUE(mim_pmst->OnKeyEvent(&we.we_aulWords[WE_KEYINDEX]));
  EXPECT_EQ(mim_astrHeard, (std::vector<std::string>{"A key 81", "A chars a"}));
}

}  // namespace
