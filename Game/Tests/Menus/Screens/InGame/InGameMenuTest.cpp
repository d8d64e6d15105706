// The in-game menu: its entries by the kind of game and the storage, the
// saved-game enumeration that ungrays "Load Game", the Cheats button by the
// cheat level, the stop-game question and its please-wait popup in a
// networked game, quick save and quick load.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Tests/Menus/Screens/SavedGamesTestStore.h"
#include "Game/Menus/Screens/InGame/InGameMenu.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Saving/InitiateGameSavingState.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The queued states the menu asked for, deleted unstarted.
void DropQueuedStates(CJorrStateQueue &jsq);


// A running world named after a level the level list does not have.
class CIgmRunningSimulation : public CSimulation {
public:
  BOOL IsRunning(void) override { return TRUE; }
  // The quick save takes its name from the last part of this path without the extension:
  // "QuickLevel".
  CString GetWorldFileName(void) override { return "Content/BrovikVimo/Levels/Test/QuickLevel.wld"; }
};

// A session that shuts down when the test says so.
class CIgmSession : public CNetworkInterface {
public:
  // TRUE ends the session inside Disconnect. FALSE leaves it running for good, so that the
  // please-wait popup has to give up by itself.
  BOOL is_bEndsAtOnce = FALSE;
  INDEX is_ctShutDowns = 0;
  // Not local, yet the server: a game hosted for others, whose stop goes through the please-wait
  // popup.
  BOOL IsLocal(void) const override { return FALSE; }
  BOOL IsServer(void) const override { return TRUE; }
  void Disconnect(void) override {
    is_ctShutDowns++;
    if (is_bEndsAtOnce) ni_iState = NIS_INACTIVE;
  }
  // The remaining overrides do nothing, as the tests look only at the Disconnect count and the
  // session's state.
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
  void SetControlledPuppet(INDEX, const Handle<CEntity> &) override {}
};

// Goes into men_pfIsStorageDeviceSelected. A null pointer there counts as a selected device, so
// the tests need no opposite function.
BOOL IgmNoDevice(void) { return FALSE; }

// Opens the real menu over a game-data manager whose store the test controls, and keeps the
// globals the menu reads so that TearDown can put them back. Tests start with cheats off, in a
// single-player game.
class InGameMenu : public frt::FrameFixture {
protected:
  CGameDataManager *igm_pgdmWas = nullptr;
  // Handed to the manager made in SetUp. The tests use this pointer to hold up an enumeration
  // through the store's mutex, to add saved games and to count enumerations.
  CSavedGamesTestStore *igm_pits = nullptr;
  INDEX igm_iCheatsWas = 0;
  EGameType igm_gtWas = GT_NONE;
  BOOL igm_bConfirmWas = TRUE;
  CString igm_strDisabledVotesWas;
  SNetworkState igm_nsWas;

  void SetUp(void) override {
    FrameFixture::SetUp();
    dbgRearmCodeGuardSites();
    igm_iCheatsWas = cht_bEnableCheats;
    igm_gtWas = gam_gtGameType;
    igm_bConfirmWas = prj_bMustConfirmQuickLoad;
    igm_strDisabledVotesWas = prj_strDisabledVoteTypes;
    igm_nsWas = netGetState();
    cht_bEnableCheats = 0;
    gam_gtGameType = GT_SINGLEPLAYER;
    // The game type is held in two places and both are set: the menu's entries go by
    // gam_gtGameType, the stop question by the session parameters.
    if_ppi->pi_pppParams->sgp_gtGameType = GT_SINGLEPLAYER;
    svcStartGameDataJobs();
    // Jobs already queued finish with the old manager before it is swapped out.
    gdmWaitForJobs();
    igm_pgdmWas = genvGetCurrent()->gei_pgdmManager;
    CGameDataManager *pgdm = new (mdTypeOf<CGameDataManager>()) CGameDataManager;
    igm_pits = new (nullptr) CSavedGamesTestStore;
    pgdm->SetImplementation(igm_pits);
    genvGetCurrent()->gei_pgdmManager = pgdm;
  }
  void TearDown(void) override {
    // The screens go first, because closing the menu cancels an enumeration it still has running.
    menCloseAllScreens();
    menDeleteClosedScreens();
    gdmWaitForJobs();
    // The jobs' threads are gone before the store they read is swapped
    // back (a cancelled job's task may still be starting).
    svcStopGameDataJobs();
    CGameDataManager *pgdm = genvGetCurrent()->gei_pgdmManager;
    genvGetCurrent()->gei_pgdmManager = igm_pgdmWas;
    // Deleted only after the old manager is back in place, so the environment does not point to a
    // deleted one.
    gdmDeleteManager(pgdm);
    men_pfIsStorageDeviceSelected = nullptr;
    netSetState(igm_nsWas);
    cht_bEnableCheats = igm_iCheatsWas;
    gam_gtGameType = igm_gtWas;
    prj_bMustConfirmQuickLoad = igm_bConfirmWas;
    prj_strDisabledVoteTypes = igm_strDisabledVotesWas;
    FrameFixture::TearDown();
  }
  // Pushes the menu by its class name and lays it out. Null if the screen cannot be made or is of
  // another class, so callers assert on it.
  CMSInGameMenu2 *Open(void) {
    auto *pms = dynamic_cast<CMSInGameMenu2 *>(menPushScreen(MEN_INGAME_MENU_CLASS, nullptr));
    if (pms != nullptr) Layout(pms);
    return pms;
  }
  // Called again by the cheat test, because the Cheats button takes up a new cheat level during
  // layout.
  static void Layout(CMenuScreen *pms) {
    pms->ms_vClientSize = Vector2l(640, 480);
    pms->LayoutRoot();
  }
  // The first step starts the enumeration; each round then waits for the jobs and steps once more
  // so the menu can take the result. The limit of 500 rounds turns a job that stays pending into a
  // failed check instead of a hang.
  static void StepUntilTaken(CMSInGameMenu2 *pms) {
    pms->Step();
    for (INDEX i = 0; i < 500 && gdjIsPending(pms->ms_gdjidEnumGames); i++) {
      gdmWaitForJobs();
      pms->Step();
    }
  }
  // Looks only at the direct children of "MainPanel" and takes the first list; null without the
  // panel or a list.
  static CListWidget *Items(CMenuScreen *pms) {
    CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
    for (INDEX i = 0; pwidPanel != nullptr && i < pwidPanel->wid_cwidWidgets.Count(); i++) {
      if (auto *plw = dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i])) return plw;
    }
    return nullptr;
  }
  // The captions of the entries a player sees, in order.
  static std::vector<std::string> Shown(CMenuScreen *pms) {
    std::vector<std::string> astr;
    CListWidget *plw = Items(pms);
    for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
      auto *pbw = dynamic_cast<CButtonWidget *>(plw->wid_cwidWidgets[i]);
      // Hidden entries are left out here, while Entry finds them: in a networked game with a
      // device, "Load Game" exists but is not shown.
      if (pbw != nullptr && pbw->IsVisible()) astr.emplace_back(pbw->GetTitleText().ConstData());
    }
    return astr;
  }
  static CButtonWidget *Entry(CMenuScreen *pms, const char *strCaption) {
    CListWidget *plw = Items(pms);
    for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
      auto *pbw = dynamic_cast<CButtonWidget *>(plw->wid_cwidWidgets[i]);
      // The caption depends on the storage, so the same entry is "Load Game" with a device and
      // "Quick Load" without one.
      if (pbw != nullptr && pbw->GetTitleText() == strCaption) return pbw;
    }
    return nullptr;
  }
  static std::string Tooltip(const CWidget *pwid) {
    // A widget without info gives an empty string, so "" in a table also stands for no tooltip.
    return pwid != nullptr && pwid->wid_pwiInfo != nullptr ? pwid->wid_pwiInfo->GetToolTipText().ConstData() : "";
  }
  // Raises the event on the widget directly, so it reaches a grayed entry too: the quick save and
  // quick load tests click theirs while it is disabled.
  static void Click(CWidget *pwid) { CWidget::FireEvent(pwid, "OnClick"); }
  static void SetNetworked(BOOL bNetworked) {
    // Changes one flag in a copy of the state and writes the whole back, leaving the other fields
    // as they were.
    SNetworkState ns = netGetState();
    ns.ns_bServer = bNetworked;
    netSetState(ns);
  }
};

TEST_F(InGameMenu, LoadGameWaitsForASavedGameAndTheReturnEnumeratesAgain) {
  CMSInGameMenu2 *pms = Open();
  ASSERT_NE(pms, nullptr);
  CButtonWidget *pbwLoad = Entry(pms, "Load Game");
  ASSERT_NE(pbwLoad, nullptr);
  EXPECT_EQ(dynamic_cast<CLinkWidget *>(pbwLoad)->wid_idScreenMenu, IDENT("CMSLoadGame2"));
  EXPECT_EQ(dynamic_cast<CLinkWidget *>(Entry(pms, "Save Game"))->wid_idScreenMenu, IDENT("CMSSaveGame2"));
  // Gray until an enumeration has found a saved game.
  EXPECT_FALSE(pbwLoad->IsEnabled());

  {
    // The store's enumeration waits, so the step cannot take its result.
    std::unique_lock<std::mutex> ul(igm_pits->sgts_mx);
    pms->Step();
    EXPECT_TRUE(gdjIsPending(pms->ms_gdjidEnumGames));
    // The menu counts as busy from the start of the job until a step takes its result.
    EXPECT_EQ(pms->ms_ctBusyCounter, 1);
  }
  // The store is still empty, so the enumeration ends but the entry stays gray.
  StepUntilTaken(pms);
  EXPECT_EQ(pms->ms_ctBusyCounter, 0);
  EXPECT_FALSE(pbwLoad->IsEnabled());
  EXPECT_EQ(igm_pits->sgts_ctEnumerations, 1);

  // A game saved from a screen above is found when the menu is uncovered.
  {
    // The jobs' threads read the identifiers, so they change only under the store's mutex.
    std::lock_guard<std::mutex> lg(igm_pits->sgts_mx);
    igm_pits->sgts_astrIdentifiers = {"0000000001_Manual"};
    // With the flag cleared the store is enumerated once more; the count below goes from 1 to 2.
    igm_pits->gdmi_bEnumerated = FALSE;
  }
  // Covers the menu and uncovers it again, which is what activates it.
  menPushScreen("CFrameTestScreen", nullptr)->Close(MC_BACK);
  EXPECT_EQ(menGetActiveScreen(), pms);
  // The activation only sets this flag; the job starts with the next step.
  EXPECT_TRUE(pms->ms_bEnumSavedGames);
  StepUntilTaken(pms);
  EXPECT_EQ(igm_pits->sgts_ctEnumerations, 2);
  EXPECT_TRUE(pbwLoad->IsEnabled());
  EXPECT_EQ(pms->ms_ctBusyCounter, 0);

  // Closing takes a running enumeration with it.
  pms->OnActivate();
  {
    // Holding the mutex keeps the job from finishing, so Close meets an enumeration that is still
    // running.
    std::unique_lock<std::mutex> ul(igm_pits->sgts_mx);
    pms->Step();
    ASSERT_TRUE(gdjIsPending(pms->ms_gdjidEnumGames));
  }
  pms->Close(MC_BACK);
  // The closed menu can still be read here, as closed screens live until menDeleteClosedScreens.
  EXPECT_FALSE(gdjIsPending(pms->ms_gdjidEnumGames));
  menDeleteClosedScreens();
  // A cancelled job's task may still be winding down, so the wait comes before the count.
  gdmWaitForJobs();
  EXPECT_EQ(gdmGetJobCount(), 0);
}

TEST_F(InGameMenu, TheEntriesFollowTheKindOfGameAndTheStorage) {
  const char *strMultiplayer = "Saved games aren't available in multiplayer.";
  const char *strNoDevice = "No storage device selected. Saved games are stored only in temporary memory.";
  const char *strDead = "You cannot save because you're dead.";
  // All four combinations of network and storage. With a device a networked game hides Load and
  // Save; without one the quick entries stay in view, grayed.
  const struct {
    BOOL bNetworked;
    BOOL bDevice;
    std::vector<std::string> astrShown;
    const char *strLoad, *strSave;        // the two entries' captions
    const char *strLoadTip, *strSaveTip;  // and their tooltips
    BOOL bSaveEnabled;
  } aCases[] = {
    // Without a living player there is nothing to save.
    {FALSE, TRUE, {"Load Game", "Save Game", "Options", "How to Play", "Stop Game"}, "Load Game", "Save Game",
     "Load a saved game.", strDead, FALSE},
    {FALSE, FALSE, {"Quick Load", "Quick Save", "Options", "How to Play", "Stop Game"}, "Quick Load", "Quick Save", strNoDevice,
     strDead, FALSE},
    {TRUE, TRUE, {"Options", "How to Play", "Initiate Vote", "Stop Game"}, "Load Game", "Save Game", strMultiplayer, strMultiplayer,
     FALSE},
    {TRUE, FALSE, {"Quick Load", "Quick Save", "Options", "How to Play", "Initiate Vote", "Stop Game"}, "Quick Load", "Quick Save",
     strMultiplayer, strMultiplayer, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "networked " << c.bNetworked << ", device " << c.bDevice);
    SetNetworked(c.bNetworked);
    men_pfIsStorageDeviceSelected = c.bDevice ? nullptr : IgmNoDevice;
    // Set again for each case, because a networked one leaves the global at GT_COOPERATIVE, as
    // checked below.
    gam_gtGameType = GT_SINGLEPLAYER;
    CMSInGameMenu2 *pms = Open();
    ASSERT_NE(pms, nullptr);
    EXPECT_EQ(Shown(pms), c.astrShown);
    CButtonWidget *pbwLoad = Entry(pms, c.strLoad);
    CButtonWidget *pbwSave = Entry(pms, c.strSave);
    ASSERT_NE(pbwLoad, nullptr);
    ASSERT_NE(pbwSave, nullptr);
    // The menu must hand out the same widget whatever its caption.
    EXPECT_EQ(pms->GetLoadEntry(), pbwLoad);
    EXPECT_FALSE(pbwLoad->IsEnabled());
    EXPECT_EQ(pbwSave->IsEnabled(), c.bSaveEnabled);
    // The multiplayer text comes before the others: in the last case neither the missing device
    // nor the missing living player is named.
    EXPECT_EQ(Tooltip(pbwLoad), c.strLoadTip);
    EXPECT_EQ(Tooltip(pbwSave), c.strSaveTip);
    // A network game enumerates nothing, now or when uncovered, and is
    // cooperative from then on.
    EXPECT_EQ(pms->ms_bEnumSavedGames, !c.bNetworked);
    // Asks for the enumeration as an uncovering would; the networked menu must start none even so.
    pms->OnActivate();
    {
      // Held so that a job, if one was started, is still pending at the check.
      std::unique_lock<std::mutex> ul(igm_pits->sgts_mx);
      pms->Step();
      EXPECT_EQ(gdjIsPending(pms->ms_gdjidEnumGames), !c.bNetworked);
    }
    EXPECT_EQ(gam_gtGameType, c.bNetworked ? GT_COOPERATIVE : GT_SINGLEPLAYER);
    // The first entry shown that can be used is the one marked.
    EXPECT_EQ(pms->GetMarkedWidget(IDENT("WidgetGroup.Default")), Entry(pms, "Options"));
    pms->Close(MC_BACK);
    menDeleteClosedScreens();
    gdmWaitForJobs();
  }
}

TEST_F(InGameMenu, VotingIsGrayedWhenTheServerDisablesAllVotes) {
  // "Initiate Vote" is in the list only in a networked game.
  SetNetworked(TRUE);
  const struct {
    const char *strDisabled;
    BOOL bEnabled;
    const char *strTooltip;
  } aCases[] = {
    {"", TRUE, ""},
    {"KickPlayer;ChangeLevel", TRUE, ""},
    {"KickPlayer; ALL ", FALSE, "Voting is not allowed by server"},
    {"Allies", TRUE, ""},
  };
  for (const auto &c : aCases) {
    // The text is split at semicolons, blanks around a name do not count, and the whole name has
    // to match: " ALL " disables voting, "Allies" does not.
    prj_strDisabledVoteTypes = c.strDisabled;
    CMSInGameMenu2 *pms = Open();
    ASSERT_NE(pms, nullptr);
    CButtonWidget *pbw = Entry(pms, "Initiate Vote");
    ASSERT_NE(pbw, nullptr) << c.strDisabled;
    EXPECT_EQ(dynamic_cast<CLinkWidget *>(pbw)->wid_idScreenMenu, IDENT("CMSInitiateVote"));
    EXPECT_EQ(pbw->IsEnabled(), c.bEnabled) << c.strDisabled;
    EXPECT_EQ(Tooltip(pbw), c.strTooltip) << c.strDisabled;
    pms->Close(MC_BACK);
    menDeleteClosedScreens();
  }
}

// A platform with the features of the test and a party of its size.
class CIgmPlatform : public CGameEnvInterface {
public:
  ULONG ip_ulFlags = 0;
  BOOL ip_bAchievements = TRUE;
  // With a party of 0 the menu offers "Invite Friends", with 3 members "Invite Xbox LIVE Party".
  INDEX ip_ctParty = 0;
  INDEX ip_ctFriendViews = 0;
  INDEX ip_ctAchievementViews = 0;
  BOOL ip_bSignedIn = TRUE;
  ULONG GetFlags(void) override { return ip_ulFlags; }
  BOOL IsUserSignedIn(INDEX) override { return ip_bSignedIn; }
  void ShowAchievements(void) override { ip_ctAchievementViews++; }
  BOOL AreAchievementsAvailable(INDEX) override { return ip_bAchievements; }
  INDEX GetPartyMemberCount(void) override { return ip_ctParty; }
  void ShowFriends(void) override { ip_ctFriendViews++; }
};

TEST_F(InGameMenu, ThePlatformsFeaturesAddLeaderboardsAchievementsAndInvitations) {
  // As the rows show, flag 0x02 brings Achievements, 0x08 added to it brings Leaderboards, and
  // 0x10 brings invitations, the last only when the game is cooperative. Achievements can be shown
  // and still be gray, when the platform says they are not available.
  const struct {
    ULONG ulFlags;
    BOOL bAchievements;
    EGameType gt;
    INDEX ctParty;
    std::vector<std::string> astrShown;
    BOOL bAchievementsEnabled;
  } aCases[] = {
    {0x00, TRUE, GT_SINGLEPLAYER, 0, {"Load Game", "Save Game", "Options", "How to Play", "Stop Game"}, FALSE},
    {0x0A, TRUE, GT_SINGLEPLAYER, 0, {"Load Game", "Save Game", "Options", "How to Play", "Leaderboards", "Achievements", "Stop Game"},
     TRUE},
    {0x02, FALSE, GT_SINGLEPLAYER, 0, {"Load Game", "Save Game", "Options", "How to Play", "Achievements", "Stop Game"}, FALSE},
    // Invitations only in a cooperative game.
    {0x10, TRUE, GT_SINGLEPLAYER, 0, {"Load Game", "Save Game", "Options", "How to Play", "Stop Game"}, FALSE},
    {0x10, TRUE, GT_COOPERATIVE, 0, {"Load Game", "Save Game", "Options", "How to Play", "Invite Friends", "Stop Game"}, FALSE},
    {0x10, TRUE, GT_COOPERATIVE, 3,
     {"Load Game", "Save Game", "Options", "How to Play", "Invite Xbox LIVE Party", "Stop Game"}, FALSE},
  };
  CIgmPlatform ip;
  // The platform is a local object, so it must not stay current after the test.
  genvSetCurrent(&ip);
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.ulFlags << ", game type " << c.gt << ", party " << c.ctParty);
    ip.ip_ulFlags = c.ulFlags;
    ip.ip_bAchievements = c.bAchievements;
    ip.ip_ctParty = c.ctParty;
    gam_gtGameType = c.gt;
    CMSInGameMenu2 *pms = Open();
    ASSERT_NE(pms, nullptr);
    EXPECT_EQ(Shown(pms), c.astrShown);
    // bAchievementsEnabled counts only in the cases that show the entry.
    if (CButtonWidget *pbw = Entry(pms, "Achievements")) EXPECT_EQ(pbw->IsEnabled(), c.bAchievementsEnabled);
    if (CButtonWidget *pbw = Entry(pms, "Invite Friends")) {
      EXPECT_EQ(pbw->wid_idIdentifier, IDENT("ShowFriendsUI"));
      Click(pbw);
      EXPECT_EQ(ip.ip_ctFriendViews, 1);
      // Back to zero, so the check for one view holds for each case by itself.
      ip.ip_ctFriendViews = 0;
    }
    pms->Close(MC_BACK);
    menDeleteClosedScreens();
    gdmWaitForJobs();
  }
  // TearDown reads the manager through the current environment, so the one SetUp changed has to be
  // current again by then.
  genvSetCurrent(nullptr);
}

// What a signed-out user and a platform without the in-game list get, and
// the demo recording's screen.
TEST_F(InGameMenu, ThePlatformsViewsAndTheDemoScreenOpenAsThePlatformAllows) {
  CIgmPlatform ip;
  genvSetCurrent(&ip);
  ip.ip_ulFlags = MEN_FEATURE_LEADERBOARDS | MEN_FEATURE_ACHIEVEMENTS;
  CMSInGameMenu2 *pms = Open();
  ASSERT_NE(pms, nullptr);
  // The user signs out after the menu was opened, so the check has to happen at the click.
  ip.ip_bSignedIn = FALSE;
  Click(Entry(pms, "Leaderboards"));
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName.ConstData(), "Connect");
  pmb->Close(MC_BACK);
  // Without the in-game list the platform shows its own.
  Click(Entry(pms, "Achievements"));
  EXPECT_EQ(ip.ip_ctAchievementViews, 1);
  EXPECT_EQ(menGetActiveScreen(), pms);
  // The flags, too, are read at the click. With the list feature the menu no longer calls the
  // platform's view, and the signed-out user gets a message; the view count stays at 1.
  ip.ip_ulFlags |= MEN_FEATURE_ACHIEVEMENT_LIST;
  Click(Entry(pms, "Achievements"));
  pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName.ConstData(), "AchievementsUnavailableOffline");
  EXPECT_EQ(ip.ip_ctAchievementViews, 1);
  pmb->Close(MC_BACK);
  genvSetCurrent(nullptr);

  // Called directly, since none of the entry lists in these tests contains a demo entry.
  pms->GameDemo_OnClick();
  CMenuScreen *pmsDemo = menGetActiveScreen();
  ASSERT_NE(pmsDemo, nullptr);
  EXPECT_STREQ(menGetScreenClassName(pmsDemo), MEN_GAME_DEMO_CLASS);
}

TEST_F(InGameMenu, TheCheatsButtonFollowsTheCheatLevelAtTheNextLayout) {
  CMSInGameMenu2 *pms = Open();
  ASSERT_NE(pms, nullptr);
  CAuxButtonHolder *pabh = pms->ms_pabhAuxButtonHolder;
  ASSERT_NE(pabh, nullptr);
  EXPECT_EQ(pabh->wid_idIdentifier, IDENT("AuxButtonHolder"));
  // Button 0 of the holder is Resume, button 1 is Cheats.
  CButtonWidget *pbwCheats = pabh->GetButton(1);
  ASSERT_NE(pbwCheats, nullptr);
  EXPECT_FALSE(pbwCheats->IsVisible());
  EXPECT_FALSE(pbwCheats->IsEnabled());
  // The mode decides which function key presses the button: F3 on the keyboard, F1 on the game
  // pad.
  menGetScreenStack().mss_idInputMode = IDENT(MEN_INPUT_MODE_KEYBOARD);
  // F3 has nothing to press while cheats are off.
  pms->DispatchEvent(MC_F3, 0);
  EXPECT_EQ(menGetActiveScreen(), pms);

  cht_bEnableCheats = 1;
  // The new cheat level shows on the button only after this layout.
  Layout(pms);
  EXPECT_TRUE(pbwCheats->IsVisible());
  EXPECT_TRUE(pbwCheats->IsEnabled());
  // F1 is the game pad's: on the keyboard it presses nothing.
  pms->DispatchEvent(MC_F1, 0);
  EXPECT_EQ(menGetActiveScreen(), pms);
  pms->DispatchEvent(MC_F3, 0);
  // The cheats screen takes the menu's place instead of lying over it.
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  ASSERT_NE(menGetActiveScreen(), nullptr);
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), MEN_CHEATS_CLASS);
}

TEST_F(InGameMenu, ResumeGameClosesTheMenuWithBack) {
  CMSInGameMenu2 *pms = Open();
  ASSERT_NE(pms, nullptr);
  CButtonWidget *pbwResume = pms->ms_pabhAuxButtonHolder->GetButton(0);
  ASSERT_NE(pbwResume, nullptr);
  pms->DispatchEvent(MC_BACK, 0);
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  // The fixture's own screen, which lay below the menu.
  EXPECT_EQ(menGetActiveScreen(), ff_pfts);
}

TEST_F(InGameMenu, StoppingALocalGameAsksAndYesOpensTheMainMenuAtOnce) {
  const struct {
    EGameType gt;
    const char *strQuestion;
  } aCases[] = {
    {GT_SINGLEPLAYER, "Are you brovik?\n(you will lose any unsaved progress)"},
    {GT_COOPERATIVE, "Are you brovik?"},
  };
  for (const auto &c : aCases) {
    // Only the session parameters change here while gam_gtGameType stays at single player, so the
    // question must follow the parameters.
    if_ppi->pi_pppParams->sgp_gtGameType = c.gt;
    CMSInGameMenu2 *pms = Open();
    ASSERT_NE(pms, nullptr);
    CButtonWidget *pbwStop = Entry(pms, "Stop Game");
    ASSERT_NE(pbwStop, nullptr);
    EXPECT_EQ(Tooltip(pbwStop), "Stop currently running game.");
    Click(pbwStop);
    auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
    ASSERT_NE(pmb, nullptr);
    EXPECT_STREQ(pmb->ms_strMenuName.ConstData(), "StopGame");
    EXPECT_STREQ(pmb->ms_strMessage.ConstData(), c.strQuestion);
    // Button 0 is Yes.
    pmb->AnswerWith(pmb->GetButtonBar()->GetButton(0), 0);
    // Yes closes every screen, the fixture's own included, which is why that one is pushed again
    // for the next case.
    EXPECT_FALSE(menIsAnyScreenOpen());
    // The main menu is not opened on the spot but queued as a state, which the test then removes
    // before it starts.
    EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu CMainMenu 0.500000"});
    EXPECT_EQ(if_ppi->pi_iStopMode, PSM_NONE);
    // Back in the test's own menu for the next case.
    DropQueuedStates(if_ppi->pi_jsqStates);
    menPushScreen("CFrameTestScreen", nullptr);
  }
}

TEST_F(InGameMenu, StoppingANetworkedGameWaitsTwoToFourSecondsForTheSession) {
  const struct {
    BOOL bEndsAtOnce;
    FLOAT fStillOpen, fClosed;
  } aCases[] = {
    {TRUE, 1.9f, 2.1f},
    {FALSE, 3.9f, 4.1f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bEndsAtOnce ? "the session ends at once" : "the session never ends");
    CIgmSession *pses = new CIgmSession;
    pses->is_bEndsAtOnce = c.bEndsAtOnce;
    pses->ni_iState = NIS_RUNNING;
    // The stop takes the session with the game's simulation.
    if_ppi->pi_psimSimulation = memNewObject<CIgmRunningSimulation>();
    if_ppi->pi_pniNetwork = pses;
    // The session is registered with the project instance and with the network layer, as both are
    // looked at during the stop.
    netSetNetworkInterface(pses);
    CMSInGameMenu2 *pms = Open();
    ASSERT_NE(pms, nullptr);
    // Answers Yes without going through the question box.
    pms->StopGame_OnYes();
    EXPECT_EQ(pses->is_ctShutDowns, 1);
    auto *ppw = dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen());
    ASSERT_NE(ppw, nullptr);
    EXPECT_STREQ(ppw->ms_strMenuName.ConstData(), "StopGame");
    EXPECT_NE(std::string(ppw->ms_strMessage.ConstData()).find("Stopping game"), std::string::npos);
    const Time tmBuilt = ppw->ms_tmCreationTimestamp;
    // Makes the popup older by moving its creation time back, so no real waiting is needed. A
    // session that ended at once still keeps the popup for 2 seconds (open at 1.9, closed at 2.1);
    // one that does not end is given up after 4 (open at 3.9, closed at 4.1).
    ppw->ms_tmCreationTimestamp = tmBuilt - timFromSeconds(c.fStillOpen);
    EXPECT_FALSE(ppw->PollProgress());
    EXPECT_TRUE(menGetScreenStack().Contains(pms));
    // Counted from the first timestamp again, so the two ages do not add up.
    ppw->ms_tmCreationTimestamp = tmBuilt - timFromSeconds(c.fClosed);
    EXPECT_TRUE(ppw->PollProgress());
    // Either answer ends the game and opens the main menu.
    EXPECT_FALSE(menIsAnyScreenOpen());
    // The stop has let go of the session, so pses must not be used from here on.
    EXPECT_EQ(if_ppi->pi_pniNetwork, nullptr);
    EXPECT_EQ(if_ppi->pi_iStopMode, PSM_NONE);
    EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu CMainMenu 0.500000"});
    DropQueuedStates(if_ppi->pi_jsqStates);
    menPushScreen("CFrameTestScreen", nullptr);
  }
}

TEST_F(InGameMenu, QuickSaveClosesWithBackAndQueuesTheLevelsSave) {
  CIgmRunningSimulation *psim = memNewObject<CIgmRunningSimulation>();
  if_ppi->pi_psimSimulation = psim;
  sysSetCurrentInstance(if_ppi);
  // Without a device the entry is called "Quick Save" and saves directly; with one it would be a
  // link to the save screen.
  men_pfIsStorageDeviceSelected = IgmNoDevice;
  CMSInGameMenu2 *pms = Open();
  ASSERT_NE(pms, nullptr);
  CButtonWidget *pbwSave = Entry(pms, "Quick Save");
  ASSERT_NE(pbwSave, nullptr);
  Click(pbwSave);
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  // The click saves nothing itself: it closes the menu and leaves one state in the queue, whose
  // fields are checked here.
  ASSERT_EQ(if_ppi->pi_jsqStates.ssq_cssQueue.Count(), 1);
  auto *pigss = dynamic_cast<CInitiateGameSavingState *>(if_ppi->pi_jsqStates.ssq_cssQueue[0]);
  ASSERT_NE(pigss, nullptr);
  EXPECT_STREQ(pigss->igss_strName.ConstData(), "QuickLevel");
  EXPECT_TRUE(pigss->igss_bQuickSave);
  const SSavingOptions &so = pigss->igss_soOptions;
  // Compared as a whole, so a failure prints all six flags. Only so_bFadeIn and so_bStoreLater are
  // off.
  EXPECT_EQ(std::vector<BOOL>({so.so_bFadeIn, so.so_bFadeInToo, so.so_bDimming, so.so_bShowIndicator,
                               so.so_bScreenshot, so.so_bStoreLater}),
            std::vector<BOOL>({0, 1, 1, 1, 1, 0}));
  // The queued state goes while the simulation still exists. The instance is then cleared and the
  // pointer set to null before the simulation is deleted, so TearDown does not meet a deleted
  // object.
  DropQueuedStates(if_ppi->pi_jsqStates);
  sysSetCurrentInstance(nullptr);
  if_ppi->pi_psimSimulation = nullptr;
  memDeleteObject(psim);
}

TEST_F(InGameMenu, QuickLoadAsksWhenItMustAndWithoutAGameOpensTheMenuAgain) {
  men_pfIsStorageDeviceSelected = IgmNoDevice;
  for (BOOL bConfirm : {FALSE, TRUE}) {
    SCOPED_TRACE(bConfirm ? "confirmed" : "at once");
    prj_bMustConfirmQuickLoad = bConfirm;
    CMSInGameMenu2 *pms = Open();
    ASSERT_NE(pms, nullptr);
    // A new capture in each pass, so the count of one message below belongs to that pass alone.
    CLogLines ll;
    Click(Entry(pms, "Quick Load"));
    if (bConfirm) {
      auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
      ASSERT_NE(pmb, nullptr);
      // The question lies over the menu, which stays on the stack until the answer.
      EXPECT_EQ(menGetScreenStack().Contains(pms), TRUE);
      EXPECT_STREQ(pmb->ms_strMenuName.ConstData(), "RORUPlayerCommand.QuickLoad=Quick Load");
      EXPECT_STREQ(pmb->ms_strMessage.ConstData(),
                   "Are you sure you want to load the last saved game?\n(you will lose any unsaved progress)");
      EXPECT_TRUE(QueuedStates().empty());
      // No answers nothing.
      CMSInGameMenu2::OnQuickLoadAnswer(3, 0);
      EXPECT_EQ(ll.Count(LL_ALL, "No saved games to load.\n"), 0);
      pmb->AnswerWith(pmb->GetButtonBar()->GetButton(0), 0);
    }
    // The store has no saved game, so the load ends with one message, and the in-game menu is
    // queued to open again.
    EXPECT_EQ(ll.Count(LL_ALL, "No saved games to load.\n"), 1);
    EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu CMSInGameMenu2 0.500000"});
    DropQueuedStates(if_ppi->pi_jsqStates);
    // Clears whatever the pass left open, so that the next one starts over a new test screen
    // alone.
    menCloseAllScreens();
    menDeleteClosedScreens();
    menPushScreen("CFrameTestScreen", nullptr);
  }
}

void DropQueuedStates(CJorrStateQueue &jsq) {
  // The first state is removed until the queue is empty. A removal that is refused also ends the
  // loop, so it cannot run forever.
  while (jsq.ssq_cssQueue.Count() > 0 && jsq.RemoveQueued(jsq.ssq_cssQueue[0])) {
  }
}

}  // namespace

