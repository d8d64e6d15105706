#pragma once
// The level choice fuzz entry's seeds (EpisodeLevelsFuzzing.h), named: an
// episode with a free, a locked and a reached level and a played record,
// the same with cheats, the custom levels with a remembered level out of
// the records, and a level list without a profile.

#include "Game/Menus/Screens/Fuzz/EpisodeLevelsFuzzing.h"
#include <utility>
#include <vector>

inline std::string elfSeedProfile(INDEX iLastLevel) {
  // Without a binding map: the records are what the level choice reads.
  CPlayerProfile pp;
  pp.pp_iLastLevel = iLastLevel;
  CProfileLevelStats &plsReached = pp.pp_aplsLevelsStats.Push();
  plsReached.pls_strLevelPath = "L/Reached.wld";
  plsReached.pls_ulLevelStatsFlags = PLSF_UNLOCKED;
  plsReached.pls_gtlsSingle.gtls_gdDifficulty = GD_HARD;
  plsReached.pls_gtlsSingle.gtls_uqScore = CSyncedSQUAD(-123456789);
  plsReached.pls_gtlsSingle.gtls_slPlayTime = -5;
  plsReached.pls_gtlsCoop.gtls_gdDifficulty = 77;
  return filFuzzObjectBytes(mdTypeOf<CPlayerProfile>(), &pp);
}

inline std::vector<std::pair<std::string, std::string>> elfSeeds(void) {
  const std::string strLevels = std::string(1, (char)4) + elfSeedLevel(FALSE, 0, "L/Free.wld") +
                                elfSeedLevel(TRUE, 1, "L/Locked.wld") + elfSeedLevel(TRUE, 0, "L/Reached.wld") +
                                elfSeedLevel(FALSE, 2, "L/Custom.wld");
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("episode-played", std::string{0, 0} + strLevels + elfSeedProfile(-1));
  aSeeds.emplace_back("episode-cheats-coop", std::string{(char)(1 | 4), 1} + strLevels + elfSeedProfile(0));
  aSeeds.emplace_back("custom-last-out-of-records", std::string{8, 0} + strLevels + elfSeedProfile(40));
  aSeeds.emplace_back("no-profile", std::string{0, 0} + strLevels + "not a profile");
  return aSeeds;
}
