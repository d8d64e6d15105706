// The achievements tested at the end of each level.

#include "Game/Tests/Stats/StatsSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Finishes levels under chosen game settings and checks which award names reach the environment.
// FinishLevel closes a level's record and has the awards tested, and names that are granted are
// appended to sf_env.se_astrAwards, which Awarded searches and TakeAwards empties. Stored level
// records stay in the statistics from one finished level to the next, so a later result depends on
// the levels finished before it in the same test. A test that wants the awards of one step has to
// call TakeAwards first.
class Achievements : public StatsFixture {
protected:
  // Every level of the first episode, the last one the given one, finished
  // in the time.
  void FinishEpisode(SLONG slSeconds, ULONG ulFlags = 0) {
    for (const char *strLevel : stats_astrEpisode) FinishLevel(strLevel, 100, slSeconds, ulFlags);
  }
  BOOL Awarded(const char *strName) const {
    return std::find(sf_env.se_astrAwards.begin(), sf_env.se_astrAwards.end(), strName) != sf_env.se_astrAwards.end();
  }
  // Swapping with an empty vector hands over the names in the order they were awarded and leaves
  // the list empty, so a following Awarded sees later awards alone.
  std::vector<std::string> TakeAwards(void) {
    std::vector<std::string> astr;
    astr.swap(sf_env.se_astrAwards);
    return astr;
  }
};

TEST_F(Achievements, AFinishedSinglePlayerEpisodeAwardsEveryConditionThatHolds) {
  SetGame(GT_SINGLEPLAYER, GD_BROVIK);
  FinishEpisode(60);
  TakeAwards();
  // Each finished level tests everything again.
  FinishLevel(stats_astrEpisode[10], 100, 60);
  // Comparing whole vectors fixes the order as well as the set. CitadelKing is absent because the
  // level replayed here is not the citadel, index 8 of the episode.
  EXPECT_EQ(TakeAwards(), std::vector<std::string>({"BrovikBeginner", "PerfectKill", "GameMaster", "BrovikJorr",
                                                    "BrovikRun", "IAmInvincible"}));
}

TEST_F(Achievements, ThirteenCooperativeLevelsWithTwoPlayersAwardGameMasterAndNoSinglePlayerAward) {
  SetGame(GT_COOPERATIVE, GD_BROVIK, 2);
  FinishEpisode(60);
  const std::vector<std::string> astr = TakeAwards();
  EXPECT_EQ(std::count(astr.begin(), astr.end(), "CoopBeginner"), 13);
  // CoopBeginner comes once per level, but GameMaster needs the whole episode and so appears with
  // the thirteenth level alone.
  EXPECT_EQ(std::count(astr.begin(), astr.end(), "GameMaster"), 1);
  // The last level was the high spire, played with hippie blood.
  EXPECT_EQ(std::count(astr.begin(), astr.end(), "CoopHippie"), 1);
  for (const char *strSingle : {"BrovikBeginner", "PerfectKill", "CitadelKing", "BrovikJorr", "BrovikRun",
                                "IAmInvincible"}) {
    EXPECT_EQ(std::count(astr.begin(), astr.end(), strSingle), 0) << strSingle;
  }
  // A customised Brovik game with strong enemies earns the cooperative one.
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_bCustomizedDifficulty = TRUE;
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_iExtraEnemyStrength = 400;
  FinishLevel(stats_astrEpisode[0], 100, 60);
  EXPECT_TRUE(Awarded("BrovikCoop"));
}

TEST_F(Achievements, ALevelWithoutAnEstimatedTimePreventsBrovikRun) {
  // The record of this level stays stored beside the thirteen of the episode, which is enough to
  // hold BrovikRun back although 5 seconds is a short time.
  FinishLevel(STATS_NOTIME_WORLD, 100, 5);
  FinishEpisode(60);
  EXPECT_TRUE(Awarded("GameMaster"));
  EXPECT_FALSE(Awarded("BrovikRun"));
  // So does a level played past its estimated time.
  Stats().gs_alsLevelStats.PopAll();
  TakeAwards();
  FinishEpisode(60);
  EXPECT_TRUE(Awarded("BrovikRun"));
  TakeAwards();
  // The replay replaces the 60 second record of this level, so one slow result undoes a condition
  // that held a moment before.
  FinishLevel(stats_astrEpisode[3], 100, 600);
  EXPECT_FALSE(Awarded("BrovikRun"));
}

TEST_F(Achievements, CitadelKingNeedsBrovikAndALevelNotEnteredFromASavedGame) {
  const char *strCitadel = stats_astrEpisode[8];
  const struct {
    EGameDifficulty gd;
    ULONG ulFlags;
    BOOL bAwarded;
  } acases[] = {
    {GD_BROVIK, 0, TRUE}, {GD_FRANTIC, 0, TRUE}, {GD_HARD, 0, FALSE}, {GD_BROVIK, LSF_LOADED, FALSE},
  };
  for (const auto &c : acases) {
    SetGame(GT_SINGLEPLAYER, c.gd);
    // Without this, a CitadelKing from an earlier case would still be found in the cases that
    // expect none.
    TakeAwards();
    FinishLevel(strCitadel, 100, 60, c.ulFlags);
    EXPECT_EQ(Awarded("CitadelKing"), c.bAwarded) << c.gd << " " << c.ulFlags;
  }
}

TEST_F(Achievements, AShotOrAKillMissedTakesItsAwardAway) {
  // The kills go into the current record before the level is finished, since finishing closes that
  // record: 2 of 3 kills is one short.
  Stats().gs_lsCurrent.ls_ctKillsTotal.Set(3);
  Stats().gs_lsCurrent.ls_ctKills.Set(2);
  FinishLevel(stats_astrEpisode[10], 100, 60);
  EXPECT_FALSE(Awarded("PerfectKill"));
  FinishEpisode(60, LSF_FIREDBULLET);
  EXPECT_TRUE(Awarded("GameMaster"));
  EXPECT_FALSE(Awarded("IAmInvincible"));
}

TEST_F(Achievements, ACheatingOrTamperedGameAwardsNothing) {
  CLogLines ll(LL_INFO);
  Stats().gs_bCheating.Set(1);
  FinishLevel(stats_astrEpisode[0], 100, 60);
  EXPECT_TRUE(ll.Has("Achievement 'BrovikBeginner' earned, but not awarded due to cheating.\n"));
  Stats().gs_bCheating.Set(0);
  Stats().gs_bTampered.Set(1);
  FinishLevel(stats_astrEpisode[1], 100, 60);
  // Lifted again so that the next level is held back by the process's own mark and not by this
  // flag.
  Stats().gs_bTampered.Set(0);
  // A value of the process that failed its check marks every game.
  syn_ulTampered.store(1);
  FinishLevel(stats_astrEpisode[2], 100, 60);
  EXPECT_TRUE(sf_env.se_astrAwards.empty());
}

TEST_F(Achievements, TheDefaultEnvironmentLogsEachAward) {
  genvSetCurrent(nullptr);
  CLogLines ll(LL_INFO);
  FinishLevel(stats_astrEpisode[0], 100, 60);
  // The same level finished a second time logs its award again, hence the count of 2.
  FinishLevel(stats_astrEpisode[0], 100, 60);
  EXPECT_EQ(ll.Count(LL_INFO, "Default GameEnv: Achievement 'BrovikBeginner' earned.\n"), 2);
}

}  // namespace
