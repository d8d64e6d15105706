// The statistics page of the assistant browser: which sections it shows for
// a level being played and for a finished one, the cheated line, and the
// game section left out while the game is the one level.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Menus/Screens/Assistant/StatisticsPageText.h"
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Stats/GameStats.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class StatisticsPageText : public GameInfoFixture {
protected:
  CGameStats &Stats(void) { return gi_pgie->en_gsGameStats; }
  void SetUp(void) override {
    GameInfoFixture::SetUp();
    CLevelStats &ls = Stats().gs_lsCurrent;
    ls.ls_strLevelFN = "Content/Test/Second.wld";
    ls.ls_slScore.Set(500);
    ls.ls_ctKills.Set(3);
    ls.ls_ctKillsTotal.Set(5);
    ls.ls_slPlayingTime.Set(65);
  }
  static bool Has(const CString &strPage, const char *strPart) {
    return std::string(strPage.ConstData()).find(strPart) != std::string::npos;
  }
  // A finished first level before the current one.
  void FinishFirstLevel(void) {
    CLevelStats ls;
    ls.ls_strLevelFN = "Content/Test/First.wld";
    ls.ls_slScore.Set(100);
    ls.ls_ulTotalScore.Set(300);
    ls.ls_ctKills.Set(2);
    ls.ls_ctKillsTotal.Set(2);
    ls.ls_ulLevelStatsFlags = LSF_FINISHED | LSF_FIREDBULLET;
    Stats().PutFinishedLevel(ls);
  }
};

TEST_F(StatisticsPageText, AnUnfinishedFirstLevelShowsNoBonusNoTotalAndNoGameSection) {
  const CString strPage = menBuildStatisticsPageText(nullptr, nullptr, TRUE);
  EXPECT_TRUE(Has(strPage, "\tLEVEL STATISTICS: Second\n")) << strPage;
  EXPECT_TRUE(Has(strPage, "\t  SCORE: 500\n"));
  EXPECT_TRUE(Has(strPage, "\t  KILLS: 3/5\n"));
  EXPECT_TRUE(Has(strPage, "\t  PLAYING TIME: 00:01:05\n"));
  EXPECT_TRUE(Has(strPage, "  NEVER FIRED A BULLET OR SHELL!\n"));
  for (const char *str : {"TIME BONUS", "TOTAL SCORE", "GAME STATISTICS", "CHEATED", "NEVER LOADED"}) {
    EXPECT_FALSE(Has(strPage, str)) << str;
  }
}

TEST_F(StatisticsPageText, ACheatedGameStartsWithTheCheatedLine) {
  Stats().gs_bCheating.Set(1);
  const CString strPage = menBuildStatisticsPageText(nullptr, nullptr, TRUE);
  EXPECT_EQ(std::string(strPage.ConstData()).rfind("CHEATED!\n\n", 0), 0u) << strPage;
}

TEST_F(StatisticsPageText, AfterAFinishedLevelTheGameSoFarFollowsAndTheFinishedLevelShowsItsBonus) {
  FinishFirstLevel();
  CString strPage = menBuildStatisticsPageText(nullptr, nullptr, TRUE);
  EXPECT_TRUE(Has(strPage, "\nGAME STATISTICS (SO FAR):\n")) << strPage;
  EXPECT_TRUE(Has(strPage, "\t  KILLS: 5/7\n"));
  // The last finished level's page: its bonus and total, and never loaded.
  strPage = menBuildStatisticsPageText(nullptr, nullptr, FALSE);
  EXPECT_TRUE(Has(strPage, "\tLEVEL STATISTICS: First\n")) << strPage;
  EXPECT_TRUE(Has(strPage, "\t  TIME BONUS PER SECOND: 10\n"));
  EXPECT_TRUE(Has(strPage, "\t  TOTAL SCORE: 300\n\n"));
  EXPECT_TRUE(Has(strPage, "  NEVER LOADED!\n"));
  // The one finished level is the whole game: no game section.
  EXPECT_FALSE(Has(strPage, "GAME STATISTICS"));
  // At the end of the game the game section has its final title.
  Stats().gs_lsCurrent.ls_slScore.Set(0);
  ::CMSOrvanta2 *pms = new ::CMSOrvanta2;
  pms->ms_bEndOfGame = TRUE;
  strPage = menBuildStatisticsPageText(pms, nullptr, TRUE);
  delete pms;
  EXPECT_TRUE(Has(strPage, "\nGAME STATISTICS:\n")) << strPage;
}

TEST_F(StatisticsPageText, NothingFinishedOrNothingRunningGivesAnEmptyPage) {
  EXPECT_STREQ(menBuildStatisticsPageText(nullptr, nullptr, FALSE), "");
  prjSetProjectInstance(nullptr);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_STREQ(menBuildStatisticsPageText(nullptr, nullptr, TRUE), "");
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  prjSetProjectInstance(&ecf_game);
}

TEST(StatisticsTotals, TheGameIsTheLevelWhenEveryTotalIsTheLevels) {
  const char *strLevel = "Level.TotalScore;=10;Level.EnemiesKilled;=1;Level.EnemiesTotal;=2;Level.SecretsFound;=0;"
                         "Level.SecretsTotal;=1;Level.PlayTime;=00:00:05;";
  const char *strGame = "Game.TotalScore;=10;Game.EnemiesKilled;=1;Game.EnemiesTotal;=2;Game.SecretsFound;=0;"
                        "Game.SecretsTotal;=1;Game.PlayTime;=00:00:05;";
  EXPECT_TRUE(menSavedGameTotalsEqualLevel(strGame, strLevel));
  EXPECT_FALSE(menSavedGameTotalsEqualLevel("Game.TotalScore;=11;", strLevel));
  EXPECT_FALSE(menSavedGameTotalsEqualLevel(strGame, ""));
}

}  // namespace
