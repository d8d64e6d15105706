// The main menu over the start screen: its items, the game type its roads
// set, the quit question's answers, going back to the start screen and the
// game-pad hint of its Back button.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Screens/Start/StartScreen.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Rules/ProjectParams.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/GamepadInputDevice.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace frt;

namespace {

// Stands in for the episode screen while the game has none.
class CMainMenuTestEpisodes : public CMenuScreen {
public:
  // Needed so that the screen reports its own data type, by which its class name can be found.
  CDataType *mdGetDataType(void) const override;
};

}  // namespace

CDataType *CMainMenuTestEpisodes::mdGetDataType(void) const { return mdTypeOf<CMainMenuTestEpisodes>(); }

namespace {

constexpr SDeclRecord _adrMainMenuTest[] = {
  mdStruct<CMainMenuTestEpisodes>(MEN_CHOOSE_EPISODE_CLASS).Base("CMenuScreen"),
};

// Every test starts signed in, with the main menu on top of the start screen. Tests that close or
// replace a screen must set these pointers anew before using them again.
class MainMenu : public FrameFixture {
protected:
  CStartScreenMenu *mm_pssm = nullptr;
  CMainMenu *mm_pmm = nullptr;
  EGameType mm_gtWas = GT_NONE;

  void SetUp(void) override {
    FrameFixture::SetUp();
    // The game type is global and the menu items change it, so the old value is kept for TearDown.
    mm_gtWas = gam_gtGameType;
    // Past the staged start-up: the start screen takes presses.
    if_ppi->pi_iStartUpPhase = 3;
    mm_pssm = dynamic_cast<CStartScreenMenu *>(menPushScreen("CStartScreenMenu", nullptr));
    ASSERT_NE(mm_pssm, nullptr);
    // Comes last: if opening fails, SetUp ends with a fatal failure and the test body is not run,
    // so the bodies may rely on mm_pmm.
    OpenMainMenu();
  }
  void TearDown(void) override {
    gam_gtGameType = mm_gtWas;
    // Signs the player out again, as before the test.
    if (CInteractionHandler *pih = prjGetInteractionHandler()) pih->ResetAll();
    // The base fixture goes last, as it was set up first.
    FrameFixture::TearDown();
  }
  // Signs in as a press on the start screen does, and opens the main menu.
  void OpenMainMenu(void) {
    CInteractionHandler *pih = prjGetInteractionHandler();
    ASSERT_NE(pih, nullptr);
    INDEX iResult = ISR_RUNNING;
    // The steps may need several passes. The limit of ten turns a step that never finishes into a
    // failed check instead of an endless loop.
    for (INDEX iPass = 0; iPass < 10 && iResult != ISR_FINISHED; iPass++) iResult = pih->Process();
    ASSERT_EQ(iResult, ISR_FINISHED);
    mm_pmm = dynamic_cast<CMainMenu *>(menPushScreen("CMainMenu", nullptr));
    ASSERT_NE(mm_pmm, nullptr);
    // The size must be known before the layout below can place the widgets.
    mm_pmm->ms_vClientSize = Vector2l(640, 480);
    mm_pmm->LayoutRoot();
  }
  CListWidget *Items(void) const {
    CWidget *pwidPanel = CWidget::FindChild(mm_pmm->ms_pwidRoot, IDENT("MainPanel"));
    if (pwidPanel == nullptr) return nullptr;
    // Looks at direct children of the panel and takes the first list found.
    for (INDEX i = 0; i < pwidPanel->wid_cwidWidgets.Count(); i++) {
      if (auto *plw = dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i])) return plw;
    }
    return nullptr;
  }
  // Searches again on every call, so it follows mm_pmm when a test opens a new menu. It gives null
  // both for an unknown identifier and for a widget that is no button.
  CButtonWidget *Item(const char *strIdentifier) const {
    return dynamic_cast<CButtonWidget *>(CWidget::FindChild(mm_pmm->ms_pwidRoot, IDENT(strIdentifier)));
  }
  // Whether every interaction step waits to be run again.
  static BOOL StepsCancelled(void) {
    CInteractionHandler *pih = prjGetInteractionHandler();
    for (INDEX i = 0; i < pih->ih_apisSteps.Count(); i++) {
      // One finished step is enough for FALSE, so FALSE after a sign-in means that some step has
      // run to its end.
      if (pih->ih_apisSteps[i]->m_bFinished) return FALSE;
    }
    return TRUE;
  }
};

TEST_F(MainMenu, ListsItsItemsInOrderUnderTheSubtitle) {
  auto *plwSubtitle = dynamic_cast<CLabelWidget *>(CWidget::FindChild(mm_pmm->ms_pwidRoot, IDENT("SubtitleLabel")));
  ASSERT_NE(plwSubtitle, nullptr);
  EXPECT_STREQ(plwSubtitle->wid_mtxtText.GetDisplayText().ConstData(), "H A R R O W F A L L");
  auto *plwTitle = dynamic_cast<CLabelWidget *>(CWidget::FindChild(mm_pmm->ms_pwidRoot, IDENT("MenuNameLabel")));
  ASSERT_NE(plwTitle, nullptr);
  EXPECT_STREQ(plwTitle->wid_mtxtText.GetDisplayText().ConstData(), "Brovik Jorr HD");

  CListWidget *plw = Items();
  ASSERT_NE(plw, nullptr);
  std::vector<std::string> astrItems;
  for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
    auto *pbw = dynamic_cast<CButtonWidget *>(plw->wid_cwidWidgets[i]);
    ASSERT_NE(pbw, nullptr);
    std::string strItem = pbw->GetTitleText().ConstData();
    // A link also shows the screen it leads to, as in "Options -> CMSOptions". Items without an
    // arrow are handled by the menu itself.
    if (auto *plkw = dynamic_cast<CLinkWidget *>(pbw)) strItem += std::string(" -> ") + plkw->wid_idScreenMenu.GetName();
    // Hidden items keep their place in the list, so they are marked rather than skipped.
    if (!pbw->IsVisible()) strItem += " (hidden)";
    astrItems.push_back(strItem);
  }
  EXPECT_EQ(astrItems, (std::vector<std::string>{"Single Player", "Cooperative", "Options -> CMSOptions",
                                                 "Extras -> CMSExtras", "Download Content (hidden)", "Quit"}));
  // The first item has the focus outside the mouse mode.
  menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
  mm_pmm->ApplyDefaultFocus(nullptr, FALSE);
  EXPECT_EQ(mm_pmm->GetFocusedWidget(), Item("SinglePlayer"));
}

TEST_F(MainMenu, SinglePlayerSetsTheGameTypeThatStaysAfterBack) {
  if (menFindScreenClass(MEN_CHOOSE_EPISODE_CLASS) == nullptr) {
    // The module may exist already while the class is still unknown; then just its blocks are
    // declared.
    if (modFindModule("MainMenuTest") == nullptr) mdDeclareModule("MainMenuTest");
    else mdDeclareModuleBlocks("MainMenuTest");
  }
  // Cleared first, so a value left from earlier cannot make the check below pass.
  gam_gtGameType = GT_NONE;
  Item("SinglePlayer")->Act();
  EXPECT_EQ(gam_gtGameType, GT_SINGLEPLAYER);
  CMenuScreen *pmsEpisodes = menGetActiveScreen();
  // Fatal on purpose: if no new screen had opened, the Close below would close the main menu
  // itself.
  ASSERT_NE(pmsEpisodes, mm_pmm);
  EXPECT_STREQ(menGetScreenClassName(pmsEpisodes).ConstData(), MEN_CHOOSE_EPISODE_CLASS);
  pmsEpisodes->Close(MC_BACK);
  EXPECT_EQ(menGetActiveScreen(), mm_pmm);
  // Going back does not undo the choice; the type stays until something else sets it.
  EXPECT_EQ(gam_gtGameType, GT_SINGLEPLAYER);
}

TEST_F(MainMenu, CooperativeSetsItsGameTypeBeforeItsRoad) {
  gam_gtGameType = GT_NONE;
  Item("Cooperative")->Act();
  EXPECT_EQ(gam_gtGameType, GT_COOPERATIVE);
}

TEST_F(MainMenu, QuitAsksAndOnlyYesClosesTheMenuAndEndsTheProgram) {
  // Set by hand, so that the check after No can tell that the answer left it alone.
  if_ppi->pi_bRunning = TRUE;
  // Asked: "Quit" with Yes and No; No (MC_BACK answers it) leaves the menu.
  Item("Quit")->Act();
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName.ConstData(), "Quit");
  EXPECT_STREQ(pmb->ms_astrExitResponse[0].ConstData(), "OnYes");
  // The answers sit at the positions of their buttons: 0 is Yes and 3 is No.
  EXPECT_STREQ(pmb->ms_astrExitResponse[3].ConstData(), "OnNo");
  ASSERT_NE(pmb->GetMessageLabel(), nullptr);
  EXPECT_STREQ(pmb->GetMessageLabel()->wid_mtxtText.GetDisplayText().ConstData(), "Are you brovik?");
  EXPECT_TRUE(pmb->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(menGetActiveScreen(), mm_pmm);
  EXPECT_TRUE(if_ppi->pi_bRunning);
  EXPECT_TRUE(Item("Quit")->IsVisible());

  Item("Quit")->Act();
  pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  ASSERT_NE(pmb->GetButtonBar(), nullptr);
  // Button 0 carries OnYes, so this is the answer that quits.
  pmb->AnswerWith(pmb->GetButtonBar()->GetButton(0), 0);
  // The question and the main menu are both gone, which leaves the start screen beneath them on
  // top.
  EXPECT_EQ(menGetActiveScreen(), mm_pssm);
  // The answer takes effect in the program's next step, which returns FALSE to end the main loop.
  EXPECT_FALSE(if_ppi->SimulationStep());
}

TEST_F(MainMenu, BackOrItsButtonReturnsToTheStartScreensPromptAndAPressSignsInAgain) {
  // The second round works on the menu that the first one opened at its end, so signing in again
  // is also tested as a fresh start.
  for (const BOOL bButton : {FALSE, TRUE}) {
    SCOPED_TRACE(bButton ? "aux button 0" : "MC_BACK");
    if (bButton) {
      auto *pbw = dynamic_cast<CButtonWidget *>(CWidget::FindChild(mm_pmm->ms_pwidRoot, IDENT("Aux0")));
      ASSERT_NE(pbw, nullptr);
      pbw->Act();
    } else {
      EXPECT_TRUE(mm_pmm->DispatchEvent(MC_BACK, 0));
    }
    EXPECT_TRUE(StepsCancelled());
    // The program goes back to a start screen of its own, asking for a press.
    for (INDEX iFrame = 0; iFrame < 5; iFrame++) if_ppi->pi_jsqStates.ProcessFrame();
    // The program has opened a new start screen, so the pointer from SetUp must be replaced before
    // it is used.
    mm_pssm = dynamic_cast<CStartScreenMenu *>(menGetActiveScreen());
    ASSERT_NE(mm_pssm, nullptr);
    EXPECT_FALSE(mm_pssm->ssm_bSigningIn);
    ASSERT_NE(mm_pssm->ssm_plwPrompt, nullptr);
    EXPECT_TRUE(mm_pssm->ssm_plwPrompt->IsVisible());
    // A press on the prompt signs in again and opens the menu.
    mm_pssm->Step();
    mm_pssm->StartRequest(-1);
    // Stops as soon as another screen is active, so the start screen is not stepped after the menu
    // has taken over; ten frames are the limit.
    for (INDEX iFrame = 0; iFrame < 10 && menGetActiveScreen() == mm_pssm; iFrame++) mm_pssm->Step();
    EXPECT_FALSE(StepsCancelled());
    mm_pmm = dynamic_cast<CMainMenu *>(menGetActiveScreen());
    ASSERT_NE(mm_pmm, nullptr);
  }
}

// A store platform that sells downloadable content, to a user who may or
// may not use online content.
class CContentPlatform : public CGameEnvInterface {
public:
  BOOL cp_bOnline = FALSE;
  // The content is always offered; only the user's right to go online varies, through cp_bOnline.
  ULONG GetCapabilities(void) override { return GEC_DOWNLOADABLE_CONTENT; }
  BOOL CanPlayOnline(INDEX, ULONG) override { return cp_bOnline; }
};

TEST_F(MainMenu, DownloadContentShowsOnlyWhereOfferedAndGraysWithoutOnlineRights) {
  CContentPlatform cp;
  // The current platform now points to a local object, so it has to be taken out again before the
  // test ends.
  genvSetCurrent(&cp);
  for (const BOOL bOnline : {FALSE, TRUE}) {
    cp.cp_bOnline = bOnline;
    // A layout follows every change of the platform or its rights, before the item's state is
    // read.
    mm_pmm->LayoutRoot();
    CButtonWidget *pbw = Item("DownloadContent");
    ASSERT_NE(pbw, nullptr);
    EXPECT_TRUE(pbw->IsVisible());
    // Without the right the item stays visible but grayed; with it the item can be used.
    EXPECT_EQ(pbw->IsEnabled(), bOnline);
  }
  genvSetCurrent(nullptr);
  mm_pmm->LayoutRoot();
  EXPECT_FALSE(Item("DownloadContent")->IsVisible());
  EXPECT_TRUE(Item("Quit")->IsVisible());
}

TEST_F(MainMenu, BacksPadHintNamesThePadButtonOfTheProfilesQuickLoad) {
  // Declared before the fake device that refers to it, so it is destroyed after it.
  CGamepadInputDevice gpdNames{0};
  fid::CNamedFakeDevice padRouter{"GamepadX", gpdNames, fid::IsPadDigital};
  // The pad must be registered before the menu is opened, or its button would have no name to
  // show.
  inpRegisterDevice(&padRouter);
  CPlayerProfile *pppWas = prjGetPlayerProfile();
  CPlayerProfile pp;
  pp.po_poOptions.po_pibBindings = new CInputBindings;
  CInputBindings &ib = *pp.po_poOptions.po_pibBindings;
  // Uses the player's real command table, since the quick load command bound next comes from
  // there.
  ib.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  ib.BindControl("GamepadX", "ButtonBack", IDENT("plcmdQuickLoadTogglePlayerList"));
  prjSetPlayerProfile(&pp);
  // The menu from SetUp was built before this profile was set, so it is closed and opened again to
  // pick up the new binding.
  mm_pmm->Close(0);
  OpenMainMenu();
  // Can be put back at once, because the hint was stored when the menu was built. It also keeps
  // the local profile from staying current after the test.
  prjSetPlayerProfile(pppWas);

  const INDEX iPad = inpFindDevice("GamepadX");
  const CString strExpected = inpGetControlDisplayName(iPad, (INDEX)(inpFindControl(iPad, "ButtonBack") & 0xFFFF));
  // With an empty name the comparison below would also pass for a hint that was never set.
  ASSERT_NE(strExpected.ConstData()[0], 0);
  auto *pbw = dynamic_cast<CButtonWidget *>(CWidget::FindChild(mm_pmm->ms_pwidRoot, IDENT("Aux0")));
  ASSERT_NE(pbw, nullptr);
  // The hints are kept per input mode in the holder, not in the button, so the test goes through
  // the button's parent to read the game-pad one.
  auto *pabh = dynamic_cast<CAuxButtonHolder *>(pbw->GetParent());
  ASSERT_NE(pabh, nullptr);
  CAuxButtonModeData *pabmd = pabh->wid_aabAuxButton[0].FindMode(IDENT(MEN_INPUT_MODE_GAMEPAD));
  ASSERT_NE(pabmd, nullptr);
  EXPECT_STREQ(pabmd->abmd_strShortcut.ConstData(), strExpected.ConstData());
  // The hint is given as text, so no picture goes with it.
  EXPECT_EQ(pabmd->abmd_pimImage.Get(), nullptr);
  // The screens go first, while the pad is still registered. The device is then unregistered
  // before it goes out of scope.
  menCloseAllScreens();
  menDeleteClosedScreens();
  padRouter.ClearControls();
  inpUnregisterDevice(&padRouter);
}

TEST_F(MainMenu, ActivatedItChecksTheGraphicsCardAsTheStartScreenDoes) {
  const BOOL bDetectWas = men_bDetectVideoChange;
  // Kept as copies, since the originals are overwritten below and must be restored for later
  // tests.
  const CString strCardWas = prj_strGraphicCardName;
  const CString strAdapterWas = gfxGetCurrentAdapter().ai_strDescription;
  men_bDetectVideoChange = TRUE;
  gfxGetCurrentAdapter().ai_strDescription = "New Card";
  // The two names must differ for the check to have something to notice.
  prj_strGraphicCardName = "Old Card";
  mm_pmm->OnActivate();
  // Activation stores the current adapter's name as the known card, so "Old Card" gives way to
  // "New Card".
  EXPECT_STREQ(prj_strGraphicCardName, "New Card");
  gfxGetCurrentAdapter().ai_strDescription = strAdapterWas;
  prj_strGraphicCardName = strCardWas;
  men_bDetectVideoChange = bDetectWas;
}

}  // namespace

MD_DECLARE_BLOCK("MainMenuTest", "MainMenuTestScreens", _adrMainMenuTest);
