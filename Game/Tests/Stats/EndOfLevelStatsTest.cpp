// The end of a level: the time bonus against the par time, the total score,
// the stored record, and the game information's operation that runs them.

#include "Game/Tests/LevelLogic/Progress/ProgressSupport.h"
#include <algorithm>
#include <cmath>

namespace {

// Runs the end of a level on a running world, from the single calculations up to the game
// information's whole operation. FinishCurrentLevel fills in and freezes the current record, then
// StoreLevelStats moves it to the list and starts a new one; RecordEndOfLevelStats goes through
// the whole sequence and also sends it to the clients. The tests share the statistics behind
// Stats() and the names of sent calls in pf_net.
class EndOfLevelStats : public ProgressFixture {
protected:
  void SetUp(void) override {
    ProgressFixture::SetUp();
    RunWorld();
  }
};

// The sample level's par time is 00:05:00 and its score factor 2: twenty
// points a second saved.
TEST_F(EndOfLevelStats, OnlyALevelFinishedBeforeItsParTimeEarnsABonus) {
  const struct {
    const char *strLevel;
    SLONG slPlayed;
    FLOAT fBonus;
  } acases[] = {
    {STATS_SAMPLE_WORLD, 300, 0.0f},   {STATS_SAMPLE_WORLD, 301, 0.0f},  {STATS_SAMPLE_WORLD, 299, 20.0f},
    {STATS_SAMPLE_WORLD, 0, 6000.0f},  {STATS_NOTIME_WORLD, 0, 0.0f},    {"Content/Levels/Unlisted.wld", 0, 0.0f},
  };
  // One second early gives 20 points and 300 seconds early 6000; playing exactly the par time
  // gives none, and a level without a par time or not listed has nothing to beat.
  for (const auto &c : acases) {
    CLevelStats ls;
    ls.ls_strLevelFN = c.strLevel;
    ls.ls_slPlayingTime.Set(c.slPlayed);
    EXPECT_FLOAT_EQ(ls.GetTimeBonus(), c.fBonus) << c.strLevel << " " << c.slPlayed;
  }
}

TEST_F(EndOfLevelStats, TheTotalIsTruncatedBeforeTheMultiplierAndHeldTo32Bits) {
  // The bonus 0.7 is cut to 0 before multiplying, so the total is 100 * 3 = 300 and not 302.
  EXPECT_EQ(CLevelStats::ComputeTotalScore(100, 0.7f, 3), 300);
  EXPECT_EQ(CLevelStats::ComputeTotalScore(100, 20.0f, 0), 0);
  EXPECT_EQ(CLevelStats::ComputeTotalScore(2000000000, 0.0f, 3), 2147483647);
  // The lowest 32-bit value is written as a subtraction because 2147483648 itself does not fit a
  // 32-bit int.
  EXPECT_EQ(CLevelStats::ComputeTotalScore(-2000000000, 0.0f, 3), (SLONG)-2147483647 - 1);
  EXPECT_EQ(CLevelStats::ComputeTotalScore(0, NAN, 3), 0);
}

TEST_F(EndOfLevelStats, FinishingClosesTheCurrentRecordAndStoringStartsANewOne) {
  // A reference to the current record: after StoreLevelStats it shows the new, empty one, so the
  // stored values are read from the list.
  CLevelStats &ls = Stats().gs_lsCurrent;
  ls.ls_slScore.Set(100);
  ls.ls_slPlayingTime.Set(290);
  ls.ls_ulScoreMultiplier.Set(3);
  ls.ls_ctSecrets.Set(2);
  ls.ls_gdDifficulty = GD_HARD;
  Stats().FinishCurrentLevel(STATS_SAMPLE_WORLD);
  EXPECT_STREQ(ls.ls_strLevelFN, STATS_SAMPLE_WORLD);
  EXPECT_EQ(ls.ls_ulLevelStatsFlags & LSF_FINISHED, LSF_FINISHED);
  // Ten seconds before the par time of 300 earn 200 points, added to the score before the
  // multiplier.
  EXPECT_EQ(ls.ls_ulTotalScore.Get(), (100 + 200) * 3);
  EXPECT_EQ(Stats().gs_bFrozenStatistic.Get(), 1);

  Stats().StoreLevelStats(STATS_SAMPLE_WORLD);
  ASSERT_EQ(Stats().gs_alsLevelStats.Count(), 1);
  const CLevelStats &lsStored = Stats().gs_alsLevelStats[0];
  EXPECT_EQ(lsStored.ls_ulTotalScore.Get(), 900);
  EXPECT_EQ(lsStored.ls_ctSecrets.Get(), 2);
  EXPECT_EQ(lsStored.ls_gdDifficulty, GD_HARD);
  EXPECT_EQ(Stats().gs_bFrozenStatistic.Get(), 0);
  EXPECT_EQ(Stats().gs_lsCurrent.ls_slScore.Get(), 0);
  EXPECT_TRUE(Stats().gs_lsCurrent.ls_strLevelFN.IsEmpty());
}

TEST_F(EndOfLevelStats, ALevelPlayedTwiceKeepsOneRecordAtTheEnd) {
  const struct {
    const char *strWorld;
    SLONG slScore;
  } aplays[] = {{STATS_SAMPLE_WORLD, 10}, {stats_astrEpisode[0], 20}, {STATS_SAMPLE_WORLD, 30}};
  for (const auto &p : aplays) {
    pf_psim->sim_strWorldName = p.strWorld;
    Stats().gs_lsCurrent.ls_slScore.Set(p.slScore);
    // Far past the par time, so there is no bonus and each total equals its score.
    Stats().gs_lsCurrent.ls_slPlayingTime.Set(100000);
    Stats().gs_lsCurrent.ls_ulScoreMultiplier.Set(1);
    gi_pgie->RecordEndOfLevelStats("Content/Next.wld");
  }
  ASSERT_EQ(Stats().gs_alsLevelStats.Count(), 2);
  EXPECT_STREQ(Stats().gs_alsLevelStats[0].ls_strLevelFN, stats_astrEpisode[0]);
  EXPECT_STREQ(Stats().gs_alsLevelStats[1].ls_strLevelFN, STATS_SAMPLE_WORLD);
  EXPECT_EQ(Stats().gs_alsLevelStats[1].ls_ulTotalScore.Get(), 30);
  EXPECT_EQ(std::count(pf_net.gn_astrSent.begin(), pf_net.gn_astrSent.end(), "RecordEndOfLevelStats_net"), 3);
}

TEST_F(EndOfLevelStats, AClientOrAGameWithoutAWorldNameRecordsNothing) {
  SetRole(TRUE);
  gi_pgie->RecordEndOfLevelStats("");
  // Back in the server's role, so that the second call can be stopped by the empty world name
  // alone.
  SetRole(FALSE);
  pf_psim->sim_strWorldName = "";
  gi_pgie->RecordEndOfLevelStats("");
  EXPECT_EQ(Stats().gs_alsLevelStats.Count(), 0);
  EXPECT_EQ(Stats().gs_bFrozenStatistic.Get(), 0);
  EXPECT_TRUE(pf_net.gn_astrSent.empty());
}

}  // namespace
