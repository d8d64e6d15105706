// What the end of a level leaves in the profile and on the leaderboards.

#include "Game/Tests/Stats/StatsSupport.h"
#include "Game/Stats/Leaderboards.h"
#include "Game/Stats/ProfileLevelUpdates.h"
#include "Game/Profile/ProfileLevelStats.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

// Finishes levels and reads what they leave in the profile sf_ppp and in the environment's list of
// board writes. A result updates the level's record for its game type if it is better, then goes
// to that level's board and to the total board of the game type. Each write leaves a handle in the
// profile, and ProfileRetryLeaderboardWrites uses it later to confirm the write or repeat it.
// Custom levels and cheating games stop before any of this.
class ProfileUpdates : public StatsFixture {};

// This level's estimated time is 600 seconds, so the results of 700 seconds below earn no bonus
// and their scores are stored as given.
const char *const _strZoziru = STATS_EPISODE "0_12_Zoziru.wld";

TEST_F(ProfileUpdates, ALowerSecondResultKeepsTheFirstButMarksTheSecondDifficulty) {
  SetGame(GT_SINGLEPLAYER, GD_HARD);
  FinishLevel(_strZoziru, 5000, 700);
  SetGame(GT_SINGLEPLAYER, GD_EASY);
  FinishLevel(_strZoziru, 10, 700);
  const CGameTypeLevelStats &gtls = ProfileRecord(_strZoziru, FALSE);
  EXPECT_EQ(gtls.gtls_uqScore.Get(), 5000);
  EXPECT_EQ(gtls.gtls_gdDifficulty, GD_HARD);
  EXPECT_EQ(gtls.gtls_slPlayTime, 700);
  // The flags gather both difficulties, although the record itself keeps the score and difficulty
  // of the better result.
  EXPECT_EQ(sf_ppp->pp_aplsLevelsStats[GetProfileLevelStats(*sf_ppp, _strZoziru, TRUE)].pls_ulDifficultyFlags,
            GDF_HARD | GDF_EASY);
  EXPECT_EQ(ProfileRecord(_strZoziru, TRUE).gtls_gdDifficulty, GD_NONE);
  // A better one replaces it.
  FinishLevel(_strZoziru, 6000, 700);
  EXPECT_EQ(ProfileRecord(_strZoziru, FALSE).gtls_uqScore.Get(), 6000);
  // The score alone decides: 6000 on easy replaces 5000 on hard.
  EXPECT_EQ(ProfileRecord(_strZoziru, FALSE).gtls_gdDifficulty, GD_EASY);
}

TEST_F(ProfileUpdates, EachResultIsWrittenToItsLevelBoardAndTheTotalBoardOfItsGameType) {
  FinishLevel(_strZoziru, 5000, 700);
  SetGame(GT_COOPERATIVE, GD_NORMAL, 2);
  FinishLevel(STATS_SAMPLE_WORLD, 100, 300);
  // Each record carries its level's estimated time, the totals the sum of
  // those of the levels played.
  EXPECT_EQ(sf_env.se_astrBoards, std::vector<std::string>({"Sp_0_12_Zoziru:5000:600", "SpAll:5000:600",
                                                            "CoopSample:100:300", "CoopAll:100:300"}));
  // Handles count the writes in order from 0, so the first board written has 0 and the cooperative
  // total, the fourth, has 3.
  EXPECT_EQ(ProfileRecord(_strZoziru, FALSE).gtls_iWriteHandle, 0);
  EXPECT_EQ(sf_ppp->pp_iCoopTotalWriteHandle, 3);
}

TEST_F(ProfileUpdates, BoardNamesSeparateABaseNameThatBeginsWithADigit) {
  const struct {
    const char *strLevel;
    BOOL bCooperative;
    const char *strBoard;
  } acases[] = {
    {"Content/Levels/0_12_Zoziru.wld", FALSE, "Sp_0_12_Zoziru"},
    {"0_12_Zoziru.wld", TRUE, "Coop_0_12_Zoziru"},
    {"Content/Levels/Zoziru.wld", FALSE, "SpZoziru"},
    {"Content/9/Levels.x/Arena.wld", TRUE, "CoopArena"},
  };
  // The name is taken from the file's base name alone. The directory "9" must not bring in the
  // underscore, and the dot in "Levels.x" must not be taken for the start of the extension.
  for (const auto &c : acases) {
    EXPECT_STREQ(GetLevelLeaderboardName(c.strLevel, c.bCooperative), c.strBoard) << c.strLevel;
  }
}

TEST_F(ProfileUpdates, CustomLevelsAndCheatingGamesStoreNothing) {
  CLogLines ll(LL_INFO);
  FinishLevel(STATS_CUSTOM_WORLD, 5000, 10);
  FinishLevel("Content/Levels/Unlisted.wld", 5000, 10);
  // The unlisted level is refused with the same message as the custom one, hence two lines.
  EXPECT_EQ(ll.Count(LL_INFO, "Level statistics not stored because the level is a custom level!\n"), 2);
  Stats().gs_bCheating.Set(1);
  FinishLevel(_strZoziru, 5000, 10);
  EXPECT_TRUE(ll.Has("Level statistics not stored due to cheating!\n"));
  EXPECT_EQ(ProfileRecord(_strZoziru, FALSE).gtls_gdDifficulty, GD_NONE);
  EXPECT_TRUE(sf_env.se_astrBoards.empty());
  // Looks through the whole list, as a record created for the custom level, even an empty one,
  // would already be wrong.
  for (INDEX i = 0; i < sf_ppp->pp_aplsLevelsStats.Count(); i++) {
    EXPECT_STRNE(sf_ppp->pp_aplsLevelsStats[i].pls_strLevelPath, STATS_CUSTOM_WORLD);
  }
}

TEST_F(ProfileUpdates, TheNextLevelIsUnlockedAndBecomesTheLastLevel) {
  // Calls the operation directly to choose the next level, its first argument; the level just
  // finished comes later in the list and has a score of 0.
  gi_pgie->RecordEndOfLevelStats_net(STATS_SAMPLE_WORLD, TRUE, 0, 0, 0, 0, 0, 0, _strZoziru, GD_NORMAL, 1, 0, 0);
  const INDEX iSample = GetProfileLevelStats(*sf_ppp, STATS_SAMPLE_WORLD, TRUE);
  EXPECT_EQ(sf_ppp->pp_iLastLevel, iSample);
  EXPECT_EQ(sf_ppp->pp_aplsLevelsStats[iSample].pls_ulLevelStatsFlags, PLSF_UNLOCKED);
  // Every listed level that is not custom got its record.
  EXPECT_EQ(sf_ppp->pp_aplsLevelsStats.Count(), 15);
  // A custom next level changes neither.
  gi_pgie->RecordEndOfLevelStats_net(STATS_CUSTOM_WORLD, TRUE, 0, 0, 0, 0, 0, 0, _strZoziru, GD_NORMAL, 1, 0, 0);
  EXPECT_EQ(sf_ppp->pp_iLastLevel, iSample);
  EXPECT_EQ(sf_ppp->pp_aplsLevelsStats.Count(), 15);
}

TEST_F(ProfileUpdates, TotalsSumThePlayedLevelsOfAGameTypeWithTheirEstimatedTimes) {
  SetGame(GT_SINGLEPLAYER, GD_HARD);
  FinishLevel(_strZoziru, 1000, 700);
  SetGame(GT_SINGLEPLAYER, GD_NORMAL);
  FinishLevel(STATS_SAMPLE_WORLD, 500, 400);
  SLONG slParTime = 0;
  // Sums of the two results: 1000 + 500 points and 700 + 400 seconds played. The estimated times,
  // 600 + 300, come back separately through the pointer.
  const CGameTypeLevelStats gtls = CGameStatsTotals(sf_ppp, FALSE, &slParTime);
  EXPECT_EQ(gtls.gtls_uqScore.Get(), 1500);
  EXPECT_EQ(gtls.gtls_slPlayTime, 1100);
  EXPECT_EQ(gtls.gtls_gdDifficulty, GD_HARD);
  EXPECT_EQ(slParTime, 600 + 300);
  // No cooperative level was played, so the difficulty stays GD_NONE; the pointer for the
  // estimated time may be null.
  EXPECT_EQ(CGameStatsTotals(sf_ppp, TRUE, nullptr).gtls_gdDifficulty, GD_NONE);
}

TEST_F(ProfileUpdates, TheRetryConfirmsFinishedWritesAndWritesAgainWhatFailed) {
  sf_env.se_iWriteStatus = GEV_WRITE_PENDING;
  FinishLevel(_strZoziru, 1000, 700);
  ProfileRetryLeaderboardWrites();
  EXPECT_EQ(ProfileRecord(_strZoziru, FALSE).gtls_ulFlags, 0u);
  // A pending write is neither confirmed nor repeated: still the level board and the total board,
  // once each.
  EXPECT_EQ(sf_env.se_astrBoards.size(), 2u);
  sf_env.se_iWriteStatus = GEV_WRITE_FAILED;
  // The failed boards are written again in the same step, then confirmed.
  ProfileRetryLeaderboardWrites();
  EXPECT_GE(ProfileRecord(_strZoziru, FALSE).gtls_iWriteHandle, 0);
  // Both boards failed and both were written once more, 2 + 2.
  EXPECT_EQ(sf_env.se_astrBoards.size(), 4u);
  sf_env.se_iWriteStatus = GEV_WRITE_SUCCEEDED;
  ProfileRetryLeaderboardWrites();
  EXPECT_EQ(ProfileRecord(_strZoziru, FALSE).gtls_ulFlags, GTLF_WRITTENTOLEADERBOARDS);
  EXPECT_EQ(sf_ppp->pp_ulFlags, GTLF_SP_WRITTENTOLEADERBOARDS);
  ProfileRetryLeaderboardWrites();
  // Once confirmed, a further retry finds nothing to do.
  EXPECT_EQ(sf_env.se_astrBoards.size(), 4u);
  // Nothing while the environment allows no writes.
  ProfileRecord(_strZoziru, FALSE).gtls_ulFlags = 0;
  sf_env.se_iActiveUser = 1;
  ProfileRetryLeaderboardWrites();
  EXPECT_EQ(sf_env.se_astrBoards.size(), 4u);
}

}  // namespace
