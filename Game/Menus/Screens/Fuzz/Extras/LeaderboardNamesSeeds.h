#pragma once
// The leaderboard names fuzz entry's seeds (LeaderboardNamesFuzzing.h),
// named: the boards of both modes, a name of neither, an entry with
// numbers, a flagged entry and one whose numbers do not read.

#include "Game/Menus/Screens/Fuzz/Extras/LeaderboardNamesFuzzing.h"
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::pair<std::string, std::string>> lnSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("single-player-all", "SpAll");
  aSeeds.emplace_back("cooperative-level", "Coop_0_01_Ruvuzivede");
  aSeeds.emplace_back("neither", "  _All ");
  aSeeds.emplace_back("entry", "SpAll\nRank=1234\nPlayer=Brovik\nScore=1234567\nDifficulty=3\nScoremultiplier=2\n"
                               "Kills=10\nKillsmax=40\nPlaytime=3725\nPlaytimeest=3600\n" GENV_LEADERBOARD_INTEGRITY
                               "=" GENV_LEADERBOARD_INTEGRITY);
  aSeeds.emplace_back("tampered", "CoopAll\nScore=5\nDifficulty=0\n" GENV_LEADERBOARD_INTEGRITY "=1");
  aSeeds.emplace_back("unreadable", "Sp\nRank=x\nScore=99999999999999999999\nDifficulty=-7\nPlaytime=1e99");
  return aSeeds;
}
