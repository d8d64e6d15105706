// The loading screen: its strip under the browser, the bar following the
// load, the client's wait for its server, the demo that goes on by itself,
// a failed load told once, the loading level's name and what its closing
// lets go.

#include "Game/Tests/Menus/Screens/Assistant/LoadingSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Player/Fuzz/LevelMessagesFuzzing.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Files/GameData/GameDataManager.h"

using namespace lsct;

namespace {

class LoadingScreen : public LoadingFixture {};

TEST_F(LoadingScreen, TheStripUnderTheBrowserShowsTheBarAndNobodyLeavesWhileTheWorldLoads) {
  ASSERT_NE(OpenLoading(), nullptr);
  CMSLoading2 *pms = Loading();
  ASSERT_NE(pms->ms_pswProgressBar, nullptr);
  ASSERT_NE(pms->ms_plwProgressMessage, nullptr);
  // Both in one list at the bottom of the root, the bar first.
  CWidget *pwidStrip = pms->ms_pswProgressBar->GetParent();
  ASSERT_NE(pwidStrip, nullptr);
  EXPECT_EQ(pwidStrip->GetParent(), pms->ms_pwidRoot);
  EXPECT_EQ(pwidStrip->wid_boxRelative, Box2f(200000, 196000, 200000, 200000));
  ASSERT_EQ(pwidStrip->wid_cwidWidgets.Count(), 2);
  EXPECT_EQ(pwidStrip->wid_cwidWidgets[0], pms->ms_pswProgressBar);
  EXPECT_EQ(pwidStrip->wid_cwidWidgets[1], pms->ms_plwProgressMessage);
  EXPECT_EQ(pms->ms_pswProgressBar->wid_fMinValue, 0.0f);
  EXPECT_EQ(pms->ms_pswProgressBar->wid_fMaxValue, 100.0f);
  EXPECT_EQ(pms->ms_pswProgressBar->wid_fStep, 1.0f);
  EXPECT_FALSE(pms->ms_pswProgressBar->wid_wsStates & WS_FOCUSABLE);
  EXPECT_EQ(pms->ms_pswProgressBar->wid_boxSlider, Box2f(0.01f, 0.15f, 0.99f, 0.85f));
  EXPECT_STREQ(ProgressText(), "Loading...");
  // The browser's panels make room for it.
  EXPECT_EQ(pms->ms_abhButtonBar->wid_boxRelative, Box2f(200000, 194000, 200000, 196000));
  EXPECT_EQ(pms->ms_phwBackground->wid_boxRelative, Box2f(1000000, 202900, 1000000, 193800));
  EXPECT_EQ(pms->ms_boxRenderPanel, Box2f(200500, 1135000, 1320000, 193500));
  EXPECT_EQ(pms->ms_boxInfoPanel, Box2f(685000, 203200, 199500, 193500));
  EXPECT_EQ(pms->ms_pfrProgressState, PFR_RUNNING);
  EXPECT_EQ(pms->ms_iAutoSaveCountdown, -1);

  // Long after the slide-in, neither key leaves while the load runs.
  SlideIn();
  Frame(1.0);
  EXPECT_FALSE(pms->ms_bIsExitEnabled);
  EXPECT_STREQ(ButtonCaption(3, MEN_INPUT_MODE_GAMEPAD), "Continue");
  EXPECT_FALSE(ButtonEnabled(3));
  for (INDEX iCommand : {MC_OK, MC_BACK}) {
    EXPECT_TRUE(pms->DispatchEvent(iCommand, 0));
    EXPECT_FALSE(pms->ms_bExitOrvanta) << iCommand;
  }
  EXPECT_GT(lsct_sl.sl_ctCalls, 3);
}

TEST_F(LoadingScreen, TheBarFollowsTheLoadAndAServerGoesOnOnceItHasEnded) {
  PlayAs("server");
  ASSERT_NE(OpenLoading(), nullptr);
  CMSLoading2 *pms = Loading();
  EXPECT_FALSE(pms->ms_bAutoSaveEnabled);
  lsct_sl.sl_fProgress = 0.4f;
  Frame();
  EXPECT_FLOAT_EQ(pms->ms_pswProgressBar->wid_fValue, 40.0f);
  EXPECT_FLOAT_EQ(pms->ms_fProgressPercentage, 0.4f);
  // A figure past the end is the end.
  lsct_sl.sl_fProgress = 7.0f;
  Frame(0.25);
  EXPECT_FLOAT_EQ(pms->ms_pswProgressBar->wid_fValue, 100.0f);
  lsct_sl.sl_fProgress = 0.9f;
  lsct_sl.sl_pfr = PFR_SUCCESS;
  Frame(0.3);
  EXPECT_EQ(pms->ms_pfrProgressState, PFR_SUCCESS);
  EXPECT_FLOAT_EQ(pms->ms_pswProgressBar->wid_fValue, 100.0f);
  EXPECT_TRUE(pms->ms_pswProgressBar->IsVisible());
  EXPECT_FALSE(Sim().sim_bHolding);
  EXPECT_TRUE(pms->ms_bIsExitEnabled);
  EXPECT_TRUE(ButtonEnabled(3));
  EXPECT_STREQ(ProgressText(), "");
  // Asked no more once it has ended.
  const INDEX ctCalls = lsct_sl.sl_ctCalls;
  Frame();
  EXPECT_EQ(lsct_sl.sl_ctCalls, ctCalls);
  EXPECT_TRUE(pms->DispatchEvent(MC_OK, 0));
  EXPECT_TRUE(pms->ms_bExitOrvanta);
}

TEST_F(LoadingScreen, ALocalGameThatRestoresASavedGameHidesTheBarAndGoesOnOnceLoaded) {
  // The saved game is the save: none follows.
  CSavedGame sgRestored;
  Sim().sim_psgSavedGame = &sgRestored;
  ASSERT_NE(OpenLoading(), nullptr);
  Sim().sim_psgSavedGame = nullptr;
  CMSLoading2 *pms = Loading();
  EXPECT_FALSE(pms->ms_bAutoSaveEnabled);
  Frame();
  EXPECT_TRUE(pms->ms_pswProgressBar->IsVisible());
  lsct_sl.sl_pfr = PFR_SUCCESS_EVENTONLY;
  Frame(0.1);
  EXPECT_EQ(pms->ms_pfrProgressState, PFR_SUCCESS_EVENTONLY);
  EXPECT_FALSE(pms->ms_pswProgressBar->IsVisible());
  EXPECT_FALSE(Sim().sim_bHolding);
  EXPECT_EQ(pms->ms_iAutoSaveCountdown, -1);
  EXPECT_TRUE(pms->ms_bIsExitEnabled);
  EXPECT_STREQ(ProgressText(), "");
}

TEST_F(LoadingScreen, AClientThatHasItsWorldWaitsForTheServersGameInformation) {
  PlayAs("client");
  // The server's game information has not come: no replica in the world.
  gi_pwie->en_henGameInfoEntity = nullptr;
  ecf_pwo->wo_cenEntities.Remove(gi_pgie);
  ASSERT_NE(OpenLoading(FALSE, menPollWorldLoading), nullptr);
  CMSLoading2 *pms = Loading();
  LoadRuns();
  Frame();
  EXPECT_STREQ(ProgressText(), "Loading...");
  LoadEnds(ecf_pwo);
  Frame(0.1);
  // The loader gave the world; the simulation takes it and the server has
  // not started the level yet.
  EXPECT_FALSE(Sim().sim_bHolding);
  WorldTaken();
  for (INDEX i = 0; i < 3; i++) {
    Frame(0.5);
    EXPECT_EQ(pms->ms_pfrProgressState, PFR_RUNNING);
    EXPECT_STREQ(ProgressText(), "Waiting for server to start...");
    EXPECT_FALSE(pms->ms_bIsExitEnabled);
  }
  // It comes, and the client finds it.
  ecf_pwo->wo_cenEntities.Add(gi_pgie);
  Frame();
  EXPECT_EQ(gi_pwie->en_henGameInfoEntity.Get(), gi_pgie);
  EXPECT_EQ(pms->ms_pfrProgressState, PFR_SUCCESS);
  EXPECT_STREQ(ProgressText(), "");
  EXPECT_TRUE(pms->ms_bIsExitEnabled);
  EXPECT_FALSE(pms->ms_bAutoSaveEnabled);
  EXPECT_EQ(pms->ms_iAutoSaveCountdown, -1);
}

TEST_F(LoadingScreen, ADemoPassesTheScreenWithoutAKeyOnceLoadedAndSlidIn) {
  PlayAs("demo");
  ASSERT_NE(OpenLoading(), nullptr);
  CMSLoading2 *pms = Loading();
  Frame();
  Frame(0.25);
  EXPECT_FALSE(pms->ms_bExitOrvanta);
  lsct_sl.sl_pfr = PFR_SUCCESS;
  // Loaded before the slide-in is over: it leaves once it may.
  Frame(0.1);
  EXPECT_TRUE(pms->ms_bIsExitEnabled);
  EXPECT_FALSE(pms->ms_bExitOrvanta);
  Frame(0.3);
  EXPECT_TRUE(pms->ms_bExitOrvanta);
  Frame(0.3);
  Frame(0.3);
  EXPECT_FALSE(IsOpen());
}

TEST_F(LoadingScreen, AFailedLoadIsToldOnceWhoeverNoticesIt) {
  PlayAs("server");
  const struct {
    const char *strCase;
    FLoadingProgressFunc pfProgress;
  } aCases[] = {{"the loader's failure", menPollWorldLoading}, {"a progress function's failure", ScriptedLoad}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    lf_nm.nm_astrMessages.clear();
    lsct_sl.sl_pfr = PFR_FAILED;
    LoadRuns();
    if (c.pfProgress == menPollWorldLoading) LoadEnds(nullptr);
    ASSERT_NE(OpenLoading(FALSE, c.pfProgress), nullptr);
    for (INDEX i = 0; i < 4; i++) Frame(0.2);
    // The simulation's own look at the load tells nothing more.
    Sim().ReportFailedLoad();
    EXPECT_EQ(lf_nm.nm_astrMessages, (std::vector<std::string>{"Message.Simulation.WorldLoadFailed 1"}));
    EXPECT_EQ(Loading()->ms_pfrProgressState, PFR_FAILED);
    EXPECT_FALSE(Loading()->ms_bIsExitEnabled);
    // Closed with no world, the browser's closing has nothing to guard.
    Loading()->Close(0);
    menDeleteClosedScreens();
    Sim().sim_pwlLoader->Reset();
  }
}

TEST_F(LoadingScreen, TheTitleNamesTheLoadingLevelUnlessTheFinishedLevelsStatisticsAreShown) {
  PlayAs("server");
  LoadRuns("Content/Levels/Next_Level.wld");
  ASSERT_NE(OpenLoading(), nullptr);
  Frame();
  EXPECT_STREQ(Loading()->ms_plwTitle->wid_mtxtText.GetDisplayText(), "Next_Level");
  menCloseAllScreens();
  menDeleteClosedScreens();
  ASSERT_NE(OpenLoading(TRUE), nullptr);
  Frame();
  EXPECT_STREQ(Loading()->ms_plwTitle->wid_mtxtText.GetDisplayText(), "Level Completed");
  // Locked, OK only opens the tabs, also once the player may go on.
  lsct_sl.sl_pfr = PFR_SUCCESS;
  Frame(0.3);
  Frame(0.3);
  EXPECT_TRUE(Loading()->DispatchEvent(MC_OK, 0));
  EXPECT_FALSE(Loading()->ms_bLockToStats);
  EXPECT_FALSE(Loading()->ms_bExitOrvanta);
  EXPECT_TRUE(Loading()->DispatchEvent(MC_OK, 0));
  EXPECT_TRUE(Loading()->ms_bExitOrvanta);
}

TEST_F(LoadingScreen, ClosingLetsALocalGamesLoadGoAndTheReleaseGoesBackToTheGameOnceLetGo) {
  const struct {
    const char *strRole;
    BOOL bHolding;
  } aCases[] = {{"local", FALSE}, {"server", TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strRole);
    PlayAs(c.strRole);
    Sim().SetHolding(TRUE);
    LoadRuns();
    ecf_game.pi_iLoadNumber = 7;
    ecf_game.pi_bLoadingScreenReleases = TRUE;
    ASSERT_NE(OpenLoading(), nullptr);
    EXPECT_EQ(Loading()->ms_iLoadNumber, 7);
    Frame();
    Loading()->Close(0);
    EXPECT_EQ(Sim().sim_bHolding, c.bHolding);
    // The release is the game's step's again once the screen is gone.
    EXPECT_TRUE(ecf_game.pi_bLoadingScreenReleases);
    menDeleteClosedScreens();
    EXPECT_FALSE(ecf_game.pi_bLoadingScreenReleases);
  }
  // A screen of an earlier load leaves the release of the next one alone.
  ASSERT_NE(OpenLoading(), nullptr);
  ecf_game.pi_iLoadNumber = 8;
  ecf_game.pi_bLoadingScreenReleases = TRUE;
  Loading()->Close(0);
  menDeleteClosedScreens();
  EXPECT_TRUE(ecf_game.pi_bLoadingScreenReleases);
  ecf_game.pi_bLoadingScreenReleases = FALSE;
}

// The level on its way has its info file and messages in the content,
// signed by a catalog of their own.
class LoadingLevelMessages : public LoadingFixture {
protected:
  CCoreFileTypesScope llm_cfts;
  CNmhContentCatalog llm_ncc;
  void SetUp(void) override {
    LoadingFixture::SetUp();
    nmhFuzzCatalog() = &llm_ncc;
    nmhFuzzWriteMessageFiles();
    nmhWriteContentFile(NMH_FUZZ_LEVEL_INFO, nmhFuzzInfoText({"ORVANTA=" NMH_FUZZ_MESSAGES "Hint.rsc",
                                                             "ORVANTA=" NMH_FUZZ_MESSAGES "Strategy.rsc"}));
  }
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    Holder().Reset();
    // The fixture's own module file goes with the fixture: freeing the
    // unused stock before would free it under the fixture.
    LoadingFixture::TearDown();
    nmhFuzzForget(FALSE);
    nmhFuzzCatalog() = nullptr;
  }
};

TEST_F(LoadingLevelMessages, TheScreenOpensOnTheLoadingLevelsMessageAndKeepsItWhenThePlayersHolderComes) {
  // A single player's holder comes with its puppet, once the world is
  // there: until then the game's own holder takes the level's messages.
  LoadRuns(NMH_FUZZ_LEVEL);
  ASSERT_NE(OpenLoading(), nullptr);
  Frame();
  EXPECT_STREQ(Loading()->ms_plwTitle->wid_mtxtText.GetDisplayText(), "Level");
  EXPECT_EQ(Loading()->GetSelectedTheme(), NT_HINTS);
  EXPECT_STREQ(ShownTitle(), "Hint");
  EXPECT_STREQ(Caption(NT_STRATEGY), "Strategy (1)");

  // The player comes with the world, as a single player's start makes it:
  // the game's holder is reset and taken over, and the player's starting
  // weapon brings its message.
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 0));
  // The test's player has no model to show.
  bf_ctGuardsAtStart = dbgGetCodeGuardReportCount();
  COrvantaMessageHolder &nmhPlayer = ppup->en_piPlayerInventory.pi_nmh;
  nmhPlayer.Reset();
  OrvantaMessagePath nmp;
  ASSERT_TRUE(nmhPlayer.AddMessage(NewMessage(NMC_WEAPON, "Rifle\nIt shoots.").Get(), nmp, FALSE));
  Holder().Clear();
  CPlayerController *ppc = new CPlayerController;
  ppc->plc_iLocalPlayer = 0;
  ecf_game.pi_picController = ppc;
  SetGameType(GT_SINGLEPLAYER);
  ASSERT_EQ(ecf_game.GetActiveOrvantaMessageHolder(), &nmhPlayer);
  // The screen shows the player's holder, with the level's messages brought
  // in again, on the message that was read.
  Frame(0.1);
  EXPECT_EQ(Loading()->GetMessageHolder(), &nmhPlayer);
  EXPECT_EQ(Loading()->GetSelectedTheme(), NT_HINTS);
  EXPECT_EQ(Loading()->GetSelectedMessageIndex(), 0);
  EXPECT_STREQ(ShownTitle(), "Hint");
  EXPECT_TRUE(orvMessageAt(nmhPlayer, NT_HINTS, 0)->nm_bRead);
  EXPECT_EQ(orvPathTheme(nmhPlayer.nmh_nmpLevelMessage), NT_HINTS);
  EXPECT_STREQ(Caption(NT_WEAPONS), "Weapons (1)");
  EXPECT_STREQ(Caption(NT_STRATEGY), "Strategy (1)");
  // It stays there in the frames after.
  Frame(0.3);
  Frame(0.3);
  EXPECT_STREQ(ShownTitle(), "Hint");
  // What is read now is read in the player's holder, the newest first.
  ASSERT_TRUE(Loading()->ReadNextMessage(FALSE));
  EXPECT_STREQ(ShownTitle(), "Strategy");
  ASSERT_TRUE(Loading()->ReadNextMessage(FALSE));
  EXPECT_STREQ(ShownTitle(), "Rifle");
  EXPECT_TRUE(orvMessageAt(nmhPlayer, orvPathTheme(nmp), orvPathMessage(nmp))->nm_bRead);
  EXPECT_STREQ(Caption(NT_WEAPONS), "Weapons");
  menCloseAllScreens();
  menDeleteClosedScreens();
  ecf_game.pi_picController = nullptr;
  delete ppc;
  SetGameType(GT_COOPERATIVE);
}

}  // namespace
