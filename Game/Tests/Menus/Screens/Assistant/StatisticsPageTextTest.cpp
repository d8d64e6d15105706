// The statistics page of the assistant browser, built from a running game:
// the level section of a running and of a finished level, the game section
// and when it is left out, the cheated line, the high scores of the
// profile, the picture the browser is given, and that reading changes
// nothing.

#include "Game/Tests/Stats/StatsSupport.h"
#include "Game/Menus/Screens/Assistant/StatisticsPageText.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Stats/SavedGameInfo.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

#define SPT_THIN_SPACE "\xE2\x80\x89"

// What the page asks of a browser, noted.
class CFakeStatisticsBrowser : public IStatisticsPageBrowser {
public:
  BOOL fsb_bEndOfGame = FALSE;
  std::vector<std::pair<INDEX, INDEX>> fsb_aLevelMessages;
  std::pair<INDEX, INDEX> fsb_prPicture{-7, -7};  // never set
  BOOL IsEndOfGame(void) override { return fsb_bEndOfGame; }
  void CollectLevelMessages(std::vector<std::pair<INDEX, INDEX>> &a) override {
    a.insert(a.end(), fsb_aLevelMessages.begin(), fsb_aLevelMessages.end());
  }
  void SetStatisticsPicture(INDEX iTheme, INDEX iMessage) override { fsb_prPicture = {iTheme, iMessage}; }
};

class StatisticsPageText : public StatsFixture {
protected:
  CFakeStatisticsBrowser spt_fsb;

  // The sample level runs in the game's simulation.
  void SetUp(void) override {
    StatsFixture::SetUp();
    CSimulation *psim = ecf_game.GetSimulation();
    psim->sim_pwoWorld = ecf_pwo;
    psim->sim_strWorldName = STATS_SAMPLE_WORLD;
    ecf_pwo->wo_penWorldInfo = gi_pwie;
    SetGame(GT_SINGLEPLAYER, GD_HARD);
  }
  void TearDown(void) override {
    CSimulation *psim = ecf_game.GetSimulation();
    psim->sim_pwoWorld = nullptr;
    StatsFixture::TearDown();
  }
  std::string Page(BOOL bForLevel) {
    return menBuildStatisticsPageText(&spt_fsb, sf_ppp, bForLevel).ConstData();
  }
  // The running level's record: 250 points in 125 s, 3 of 7 kills, 1 of 2
  // secrets, at a multiplier of 2.
  void PlaySampleLevel(void) {
    CLevelStats &ls = Stats().gs_lsCurrent;
    ls.ls_slScore.Set(250);
    ls.ls_slPlayingTime.Set(125);
    ls.ls_ctKills.Set(3);
    ls.ls_ctKillsTotal.Set(7);
    ls.ls_ctSecrets.Set(1);
    ls.ls_ctSecretsTotal.Set(2);
    ls.ls_ulScoreMultiplier.Set(2);
  }
  // The profile's best of the sample level.
  void SetSampleHighScore(SQUAD sqScore) {
    CGameTypeLevelStats &gtls = ProfileRecord(STATS_SAMPLE_WORLD, FALSE);
    gtls.gtls_uqScore.Set(sqScore);
    gtls.gtls_gdDifficulty = GD_EASY;
  }
};

TEST_F(StatisticsPageText, TheSecondLevelRunningShowsItsSectionAndTheGameSoFar) {
  // The first level: 1000 points, 540 s early at 20 points a second.
  FinishLevel(stats_astrEpisode[0], 1000, 60);
  PlaySampleLevel();
  SetSampleHighScore(4321);
  spt_fsb.fsb_aLevelMessages = {{1, 4}, {3, 0}};
  EXPECT_EQ(Page(TRUE),
            "\n"
            "\tLEVEL STATISTICS: Sample Valley\n"
            "\t  SCORE: 250\n"
            "\t  KILLS: 3/7\n"
            "\t  SECRETS: 1/2\n"
            "\t  PLAYING TIME: 00:02:05\n"
            "\t  ESTIMATED TIME: 00:05:00\n"
            "\t  DIFFICULTY: Hard (x2)\n\n"
            "\t  MY HIGH SCORE: 4" SPT_THIN_SPACE "321\n\n"
            "  NEVER FIRED A BULLET OR SHELL!\n"
            "\nGAME STATISTICS (SO FAR):\n"
            "\t  TOTAL SCORE: 11" SPT_THIN_SPACE "800\n"
            "\t  KILLS: 3/7\n"
            "\t  SECRETS: 1/2\n"
            "\t  PLAYING TIME: 00:03:05\n"
            "\n\t  MY HIGH SCORE: 16" SPT_THIN_SPACE "121\n\n"
            "  NEVER FIRED A BULLET OR SHELL!\n");
  // The picture is the level's first listed message, which comes last.
  EXPECT_EQ(spt_fsb.fsb_prPicture, std::make_pair((INDEX)3, (INDEX)0));
}

TEST_F(StatisticsPageText, AFinishedFirstLevelShowsBonusAndTotalAndLeavesTheGameOut) {
  FinishLevel(STATS_SAMPLE_WORLD, 100, 60);
  EXPECT_EQ(Page(FALSE),
            "\n"
            "\tLEVEL STATISTICS: Sample Valley\n"
            "\t  SCORE: 100\n"
            "\t  KILLS: 0/0\n"
            "\t  SECRETS: 0/0\n"
            "\t  PLAYING TIME: 00:01:00\n"
            "\t  ESTIMATED TIME: 00:05:00\n"
            "\t  TIME BONUS PER SECOND: 20\n"
            "\t  TIME BONUS: 4" SPT_THIN_SPACE "800\n"
            "\t  DIFFICULTY: Hard (x1)\n\n"
            "\t  TOTAL SCORE: 4" SPT_THIN_SPACE "900\n\n"
            "\t  MY HIGH SCORE: 4" SPT_THIN_SPACE "900\n\n"
            "  NEVER FIRED A BULLET OR SHELL!\n"
            "  NEVER LOADED!\n");
  EXPECT_EQ(spt_fsb.fsb_prPicture, std::make_pair((INDEX)-1, (INDEX)-1));
}

// Which lines a page has, by the state of the game.
TEST_F(StatisticsPageText, TheLinesFollowTheLevelsEndCheatsShotsLoadsAndTheEndOfTheGame) {
  const struct {
    const char *strCase;
    INDEX ctFinished;  // levels finished before (the first level of the episode on)
    BOOL bForLevel;
    BOOL bCheating;
    BOOL bShot;
    BOOL bLoaded;
    BOOL bEndOfGame;
    std::vector<std::string> astrPresent;
    std::vector<std::string> astrAbsent;
  } aCases[] = {
    {"first level running", 0, TRUE, FALSE, FALSE, FALSE, FALSE,
     {"\tLEVEL STATISTICS: Sample Valley\n", "NEVER FIRED"},
     {"TIME BONUS", "TOTAL SCORE", "GAME STATISTICS", "CHEATED", "NEVER LOADED"}},
    {"cheats", 0, TRUE, TRUE, FALSE, FALSE, FALSE, {}, {"GAME STATISTICS"}},
    {"shot and loaded", 1, FALSE, FALSE, TRUE, TRUE, FALSE, {"TIME BONUS: "}, {"NEVER FIRED", "NEVER LOADED"}},
    {"second level finished", 2, FALSE, FALSE, FALSE, FALSE, FALSE,
     {"\nGAME STATISTICS (SO FAR):\n\t  TOTAL SCORE: 15" SPT_THIN_SPACE "800\n\t  KILLS: 0/0\n"}, {"CHEATED"}},
    {"end of the game", 2, FALSE, FALSE, FALSE, FALSE, TRUE, {"\nGAME STATISTICS:\n"}, {"(SO FAR)"}},
  };
  for (const auto &c : aCases) {
    Stats().Clear();
    Stats().gs_bCheating.Set(c.bCheating);
    for (INDEX i = 0; i < c.ctFinished; i++) {
      const ULONG ulFlags = (c.bShot ? LSF_FIREDBULLET : 0) | (c.bLoaded ? LSF_LOADED : 0);
      FinishLevel(i + 1 < c.ctFinished ? stats_astrEpisode[i] : STATS_SAMPLE_WORLD, 100, 60, ulFlags);
    }
    if (c.bForLevel) PlaySampleLevel();
    spt_fsb.fsb_bEndOfGame = c.bEndOfGame;
    const std::string strPage = Page(c.bForLevel);
    EXPECT_EQ(strPage.rfind("CHEATED!\n\n\tLEVEL STATISTICS: ", 0) == 0, c.bCheating) << c.strCase << "\n" << strPage;
    for (const std::string &str : c.astrPresent) {
      EXPECT_NE(strPage.find(str), std::string::npos) << c.strCase << ": " << str << "\n" << strPage;
    }
    for (const std::string &str : c.astrAbsent) {
      EXPECT_EQ(strPage.find(str), std::string::npos) << c.strCase << ": " << str << "\n" << strPage;
    }
  }
}

TEST_F(StatisticsPageText, ReadingTheStatisticsChangesNothingAndFiresNoGuard) {
  FinishLevel(stats_astrEpisode[0], 1000, 60);
  PlaySampleLevel();
  SetSampleHighScore(77);
  const CString strBefore = FormatSavedGameGameStats(&Stats(), GD_HARD, TRUE) + Stats().GetDescription();
  const SQUAD sqProfileBefore = ProfileRecord(STATS_SAMPLE_WORLD, FALSE).gtls_uqScore.Get();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (BOOL bForLevel : {TRUE, FALSE}) EXPECT_FALSE(Page(bForLevel).empty()) << bForLevel;
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_STREQ(FormatSavedGameGameStats(&Stats(), GD_HARD, TRUE) + Stats().GetDescription(), strBefore);
  EXPECT_EQ(ProfileRecord(STATS_SAMPLE_WORLD, FALSE).gtls_uqScore.Get(), sqProfileBefore);
  EXPECT_FALSE(synIsTampered());
}

TEST_F(StatisticsPageText, WithoutStatisticsOrAFinishedLevelThePageIsEmpty) {
  // Nothing finished yet: the finished level's page has nothing to tell.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(Page(FALSE), "");
  EXPECT_EQ(spt_fsb.fsb_prPicture, std::make_pair((INDEX)-7, (INDEX)-7));
  // A world still loading has no game information: no fault, no page.
  ecf_pwo->wo_penWorldInfo = nullptr;
  EXPECT_EQ(Page(TRUE), "");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  // A cooperative game between worlds shows what it carries.
  ecf_game.pi_pgsCarriedStats.reset(new CGameStats);
  CLevelStats ls;
  ls.ls_strLevelFN = STATS_SAMPLE_WORLD;
  ls.ls_slScore.Set(55);
  ls.ls_ulLevelStatsFlags = LSF_FINISHED;
  ecf_game.pi_pgsCarriedStats->PutFinishedLevel(ls);
  EXPECT_NE(Page(FALSE).find("\t  SCORE: 55\n"), std::string::npos);
  ecf_game.pi_pgsCarriedStats.reset();
  ecf_pwo->wo_penWorldInfo = gi_pwie;
  // Without a running game the guard trips once.
  dbgRearmCodeGuardSites();
  prjSetProjectInstance(nullptr);
  EXPECT_EQ(Page(TRUE), "");
  prjSetProjectInstance(&ecf_game);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(StatisticsPageText, LabelsAreTranslatedInUpperCaseAndTheDifficultyByItsName) {
  const std::string strFolder = "Temp/StatisticsPageText" + std::to_string(getpid()) + "/";
  const std::string strSystem = filGetSystemPath(strFolder.c_str()).ConstData();
  std::filesystem::create_directories(strSystem);
  std::ofstream(strSystem + "Page.tbl", std::ios::binary)
    << "2\nStatistics.PlayingTime=Время игры\nPlayerProfile.Difficulty.Hard=Schwer\n";
  const std::string strTable = strFolder + "Page.tbl";
  strLoadTranslationTable(strTable.c_str());
  PlaySampleLevel();
  const std::string strPage = Page(TRUE);
  strUnloadTranslationTable(strTable.c_str());
  std::filesystem::remove_all(strSystem);
  EXPECT_NE(strPage.find("\t  ВРЕМЯ ИГРЫ: 00:02:05\n"), std::string::npos) << strPage;
  EXPECT_NE(strPage.find("\t  DIFFICULTY: Schwer (x2)\n"), std::string::npos) << strPage;
}

}  // namespace
