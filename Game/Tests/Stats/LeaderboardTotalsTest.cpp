// The total boards' confirmations in the profile: writing one game type's
// total clears its own confirmation until the platform confirms it again,
// and leaves the other type's and the profile's other flags as they were.

#include "Game/Tests/Stats/StatsSupport.h"
#include "Game/Stats/Leaderboards.h"
#include <gtest/gtest.h>

namespace {

class LeaderboardTotals : public StatsFixture {};

TEST_F(LeaderboardTotals, WritingATotalClearsOnlyItsOwnConfirmation) {
  const ULONG ulOthers = GTLF_COOP_WRITTENTOLEADERBOARDS | GTLF_RESERVED;
  sf_ppp->pp_ulFlags = GTLF_SP_WRITTENTOLEADERBOARDS | ulOthers;
  SetGame(GT_SINGLEPLAYER, GD_HARD);
  FinishLevel(STATS_EPISODE "0_12_Zoziru.wld", 1000, 700);
  ASSERT_FALSE(sf_env.se_astrBoards.empty());
  EXPECT_EQ(sf_env.se_astrBoards.back(), "SpAll:1000:600");
  EXPECT_EQ(sf_ppp->pp_ulFlags, ulOthers);
  // Confirmed at the next retry, with nothing written again.
  const size_t ctWrites = sf_env.se_astrBoards.size();
  ProfileRetryLeaderboardWrites();
  EXPECT_EQ(sf_ppp->pp_ulFlags, GTLF_SP_WRITTENTOLEADERBOARDS | ulOthers);
  EXPECT_EQ(sf_env.se_astrBoards.size(), ctWrites);
}

}  // namespace
