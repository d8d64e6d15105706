// The episode choice: "Load Game" waits for the saved-game enumeration in
// single player and is missing in cooperative play, episodes without a
// level the player may start are grayed unless cheats are on, the demo
// episode's tooltip follows its info file, and the new-game screen's kinds.
#include "Game/Tests/Menus/Screens/Levels/LevelScreensSupport.h"
#include "Game/Tests/Menus/Screens/SavedGamesTestStore.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <gtest/gtest.h>
#include <mutex>

using namespace lst;

namespace {


// Runs each test against its own game data manager, whose store the test controls. ce_pets stays
// reachable so that a test can hold the store's mutex to stall an enumeration, change the saved
// games under it, and count how often the store was enumerated.
class ChooseEpisode : public LevelScreensFixture {
protected:
  CGameDataManager *ce_pgdmWas = nullptr;
  CSavedGamesTestStore *ce_pets = nullptr;

  void SetUp(void) override {
    LevelScreensFixture::SetUp();
    // The level list's loading jobs end first: the job counts below are the
    // screen's alone.
    gdmWaitForJobs();
    // The manager in place before the test is remembered, because TearDown has to put it back.
    ce_pgdmWas = genvGetCurrent()->gei_pgdmManager;
    CGameDataManager *pgdm = new (mdTypeOf<CGameDataManager>()) CGameDataManager;
    ce_pets = new (nullptr) CSavedGamesTestStore;
    pgdm->SetImplementation(ce_pets);
    genvGetCurrent()->gei_pgdmManager = pgdm;
  }
  // The order matters. The screens go first, since one of them may still have a job on the test's
  // manager, then the jobs are waited for. The old manager is put back before the test's one is
  // deleted, so the global pointer never names a deleted object.
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    gdmWaitForJobs();
    CGameDataManager *pgdm = genvGetCurrent()->gei_pgdmManager;
    genvGetCurrent()->gei_pgdmManager = ce_pgdmWas;
    gdmDeleteManager(pgdm);
    LevelScreensFixture::TearDown();
  }
  // Frames until the enumeration has been taken (at most a few hundred).
  static void StepUntilTaken(CMSChooseEpisode *pmsce) {
    // This step stands before the loop because the screen starts its job only in a step. A loop
    // testing IsPending at once would end without an enumeration. After 500 rounds the loop gives
    // up instead of hanging, so callers check IsPending or the link themselves.
    pmsce->Step();
    for (INDEX i = 0; i < 500 && pmsce->ms_jidSavedGames.IsPending(); i++) {
      gdmWaitForJobs();
      pmsce->Step();
    }
  }
  // Takes the first list widget lying directly in "MainPanel", and returns null when the panel or
  // the list is missing.
  static CListWidget *Items(CMenuScreen *pms) {
    CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
    for (INDEX i = 0; pwidPanel != nullptr && i < pwidPanel->wid_cwidWidgets.Count(); i++) {
      if (auto *plw = dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i])) return plw;
    }
    return nullptr;
  }
  // Matches the whole title exactly and skips entries that are no links. Null means that the
  // episode has no row at all, which differs from a row that is grayed.
  static CLinkWidget *EpisodeLink(CMenuScreen *pms, const char *strEpisode) {
    CListWidget *plw = Items(pms);
    for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
      auto *plkw = dynamic_cast<CLinkWidget *>(plw->wid_cwidWidgets[i]);
      if (plkw != nullptr && plkw->GetTitleText() == strEpisode) return plkw;
    }
    return nullptr;
  }
};

TEST_F(ChooseEpisode, LoadGameStaysGrayedUntilTheEnumerationFindsASavedGame) {
  CMSChooseEpisode *pmsce = Push<CMSChooseEpisode>("CMSChooseEpisode");
  ASSERT_NE(pmsce, nullptr);
  ASSERT_NE(pmsce->ms_plkwLoadGame, nullptr);
  EXPECT_STREQ(pmsce->ms_plkwLoadGame->GetTitleText().ConstData(), "Load Game");
  EXPECT_EQ(pmsce->ms_plkwLoadGame->wid_idScreenMenu, IDENT("CMSLoadGame2"));
  EXPECT_FALSE(pmsce->ms_plkwLoadGame->IsEnabled());

  // The first frame starts the job and the screen is busy while it runs
  // (the store's enumeration waits meanwhile).
  {
    // Without this lock the job could end before the checks, and the pending handle and the busy
    // count of 1 would depend on thread timing.
    std::unique_lock<std::mutex> ul(ce_pets->sgts_mx);
    pmsce->Step();
    EXPECT_TRUE(pmsce->ms_jidSavedGames.IsPending());
    EXPECT_EQ(pmsce->ms_ctBusyCounter, 1);
  }
  // The lock must be released by now: this call waits for the jobs, and the job waits for the
  // mutex.
  StepUntilTaken(pmsce);
  EXPECT_FALSE(pmsce->ms_jidSavedGames.IsPending());
  EXPECT_EQ(pmsce->ms_ctBusyCounter, 0);
  // The enumeration has ended but found nothing. It takes a found game, not just a finished job,
  // to enable the link.
  EXPECT_FALSE(pmsce->ms_plkwLoadGame->IsEnabled());
  EXPECT_EQ(ce_pets->sgts_ctEnumerations, 1);

  // A game saved meanwhile is found when the screen is uncovered again.
  {
    std::lock_guard<std::mutex> lg(ce_pets->sgts_mx);
    ce_pets->sgts_astrIdentifiers = {"0000000001_Manual"};
    ce_pets->gdmi_bEnumerated = FALSE;
  }
  // Pushing a screen and closing it at once uncovers the episode screen. That only requests an
  // enumeration through ms_bEnumSavedGames; the following steps run it.
  menPushScreen("CFrameTestScreen", nullptr)->Close(MC_BACK);
  EXPECT_EQ(menGetActiveScreen(), pmsce);
  EXPECT_TRUE(pmsce->ms_bEnumSavedGames);
  StepUntilTaken(pmsce);
  EXPECT_EQ(ce_pets->sgts_ctEnumerations, 2);
  EXPECT_TRUE(pmsce->ms_plkwLoadGame->IsEnabled());
  EXPECT_EQ(pmsce->ms_ctBusyCounter, 0);
}

TEST_F(ChooseEpisode, ClosingCancelsARunningEnumeration) {
  CMSChooseEpisode *pmsce = Push<CMSChooseEpisode>("CMSChooseEpisode");
  ASSERT_NE(pmsce, nullptr);
  {
    // The store's enumeration waits, so the step cannot take its result.
    std::unique_lock<std::mutex> ul(ce_pets->sgts_mx);
    pmsce->Step();
    ASSERT_TRUE(pmsce->ms_jidSavedGames.IsPending());
  }
  // No step runs between this close and the check, so Close itself must have let go of the job.
  // The lock is free again, so the wait below can finish.
  pmsce->Close(MC_BACK);
  EXPECT_FALSE(pmsce->ms_jidSavedGames.IsPending());
  menDeleteClosedScreens();
  gdmWaitForJobs();
  EXPECT_EQ(gdmGetJobCount(), 0);
}

TEST_F(ChooseEpisode, CooperativePlayHasNoLoadGameAndStartsNoJob) {
  // Set before the push, because the link is already expected to be missing when the screen has
  // just been created.
  gam_gtGameType = GT_COOPERATIVE;
  CMSChooseEpisode *pmsce = Push<CMSChooseEpisode>("CMSChooseEpisode");
  ASSERT_NE(pmsce, nullptr);
  EXPECT_EQ(pmsce->ms_plkwLoadGame, nullptr);
  EXPECT_EQ(Captions(Items(pmsce)), (std::vector<std::string>{"First", "Sealed", "Anything"}));
  // Activation is called by hand, since being uncovered is what requests an enumeration in single
  // player. Here neither it nor the step may start a job.
  pmsce->OnActivate();
  pmsce->Step();
  EXPECT_FALSE(pmsce->ms_jidSavedGames.IsPending());
  EXPECT_EQ(gdmGetJobCount(), 0);
  EXPECT_EQ(pmsce->ms_ctBusyCounter, 0);
}

TEST_F(ChooseEpisode, EpisodesWithoutAStartableLevelAreGrayedUnlessCheatsAreOn) {
  // "Sealed" opens either by a nonzero cheat value, 1 and 3 alike, or by a record flagged as
  // unlocked. "First" and "Anything" stay enabled in all four cases.
  const struct {
    INDEX iCheats;
    BOOL bReached;
    BOOL bSealedEnabled;
  } aCases[] = {
    {0, FALSE, FALSE},
    {1, FALSE, TRUE},
    {3, FALSE, TRUE},
    {0, TRUE, TRUE},
  };
  for (const auto &c : aCases) {
    cht_bEnableCheats = c.iCheats;
    // The cases share one profile, so an unlocked record left from an earlier case would enable
    // "Sealed" in the next one.
    ls_ppp->pp_aplsLevelsStats.Clear();
    if (c.bReached) Record(LST_LEVEL_SEALED).pls_ulLevelStatsFlags = PLSF_UNLOCKED;
    CMSChooseEpisode *pmsce = Push<CMSChooseEpisode>("CMSChooseEpisode");
    ASSERT_NE(pmsce, nullptr);
    for (const char *strEpisode : {"First", "Anything"}) {
      ASSERT_NE(EpisodeLink(pmsce, strEpisode), nullptr) << strEpisode;
      EXPECT_TRUE(EpisodeLink(pmsce, strEpisode)->IsEnabled()) << strEpisode << " " << c.iCheats;
    }
    CLinkWidget *plkwSealed = EpisodeLink(pmsce, "Sealed");
    ASSERT_NE(plkwSealed, nullptr);
    EXPECT_EQ(plkwSealed->IsEnabled(), c.bSealedEnabled) << c.iCheats << " " << c.bReached;
    // Each link opens the episode's levels with its name.
    EXPECT_EQ(plkwSealed->wid_idScreenMenu, IDENT("CMSEpisodeLevels"));
    ASSERT_NE(plkwSealed->wid_pmphMenuParams, nullptr);
    EXPECT_STREQ(plkwSealed->wid_pmphMenuParams->GetNamedString("EpisodeName").ConstData(), "Sealed");
    pmsce->Close(MC_BACK);
    menDeleteClosedScreens();
  }
  cht_bEnableCheats = 0;
  // The last case left "Sealed" unlocked. Without this its count below would not be 0.
  ls_ppp->pp_aplsLevelsStats.Clear();
  // The episode is named "First", so this also shows that letter case does not matter.
  EXPECT_EQ(menCountAvailableLevels("first"), 1);
  EXPECT_EQ(menCountAvailableLevels("Sealed"), 0);
  EXPECT_EQ(menCountAvailableLevels("Custom"), LST_CUSTOM_LEVELS);
}

TEST_F(ChooseEpisode, TheDemoTooltipFollowsTheInfoFileNotTheName) {
  // Plain episode names are shown as they stand, without a warning.
  CLogLines ll(LL_WARNING);
  // The log capture above has to exist before this push, as the links and their tooltips are made
  // with the screen.
  CMSChooseEpisode *pmsce = Push<CMSChooseEpisode>("CMSChooseEpisode");
  ASSERT_NE(pmsce, nullptr);
  // "Anything" is the demo episode here although nothing in its name says so. The other two get
  // the general text with their names filled in.
  const struct {
    const char *strEpisode;
    const char *strTooltip;
  } aCases[] = {
    {"Anything", "Choose Brovik Jorr HD demo level."},
    {"First", "Choose a level from First episode."},
    {"Sealed", "Choose a level from Sealed episode."},
  };
  for (const auto &c : aCases) {
    CLinkWidget *plkw = EpisodeLink(pmsce, c.strEpisode);
    ASSERT_NE(plkw, nullptr) << c.strEpisode;
    ASSERT_NE(plkw->wid_pwiInfo, nullptr) << c.strEpisode;
    EXPECT_STREQ(plkw->wid_pwiInfo->GetToolTipText().ConstData(), c.strTooltip) << c.strEpisode;
  }
  EXPECT_EQ(ll.Count(LL_WARNING, "Invalid translation string"), 0);
}

TEST_F(ChooseEpisode, WithoutAProfileTheListIsEmptyAfterOneGuardReport) {
  // The profile is taken away before the push, so the screen builds its list without one.
  prjSetPlayerProfile(nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CMSChooseEpisode *pmsce = Push<CMSChooseEpisode>("CMSChooseEpisode");
  ASSERT_NE(pmsce, nullptr);
  EXPECT_EQ(Captions(Items(pmsce)), (std::vector<std::string>{"Load Game"}));
  // Compared before menCountAvailableLevels is called below, so a report from that call could not
  // be counted here. The three episodes together cause one report, not one each.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(menCountAvailableLevels("First"), 0);
}

TEST_F(ChooseEpisode, TheNewGameScreenOffersTheSessionKindsLeadingToTheCustomLevels) {
  CMSNewGame *pmsng = Push<CMSNewGame>("CMSNewGame");
  ASSERT_NE(pmsng, nullptr);
  CListWidget *plw = nullptr;
  // On this screen the list lies directly under the root, not in "MainPanel", so Items cannot find
  // it. The loop stops at the first list.
  for (INDEX i = 0; i < pmsng->ms_pwidRoot->wid_cwidWidgets.Count() && plw == nullptr; i++) {
    plw = dynamic_cast<CListWidget *>(pmsng->ms_pwidRoot->wid_cwidWidgets[i]);
  }
  ASSERT_NE(plw, nullptr);
  EXPECT_EQ(Captions(plw), (std::vector<std::string>{"Solo", "Solo with Bots", "Open for Friends",
                                                     "Open for Everyone", "System Link"}));
  for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
    auto *plkw = dynamic_cast<CLinkWidget *>(plw->wid_cwidWidgets[i]);
    ASSERT_NE(plkw, nullptr);
    EXPECT_EQ(plkw->wid_idScreenMenu, IDENT("CMSChooseLevel"));
    ASSERT_NE(plkw->wid_pmphMenuParams, nullptr);
    // The kinds count from 1 in the order of the list: "Solo" passes 1 and "System Link" passes 5.
    // The default of -1 makes a missing parameter fail, as i + 1 is never below 1.
    EXPECT_EQ(plkw->wid_pmphMenuParams->GetNamedIndex("GameType", -1), i + 1);
  }
}

}  // namespace
