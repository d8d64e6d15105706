// The level choice from any bytes, as the fuzz entry runs it: its seeds
// list what their names say, and random or damaged bytes never list a level
// the player may not start nor leave the cheat level changed.
#include "Game/Menus/Screens/Fuzz/EpisodeLevelsSeeds.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// The profile's records name the input types too.
class EpisodeLevelsBytes : public GameTypesFixture {
protected:
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mdDeclareModuleBlocks("Input");
  }
};

TEST_F(EpisodeLevelsBytes, TheSeedsListWhatTheirNamesSay) {
  const struct {
    const char *c_strName;
    BOOL c_bProfile;
    INDEX c_ctListed, c_ctPlayed;
  } acCases[] = {
    {"episode-played", TRUE, 2, 1},
    {"episode-cheats-coop", TRUE, 3, 1},
    {"custom-last-out-of-records", TRUE, 1, 0},
    {"no-profile", FALSE, 1, 0},
  };
  const INDEX iCheatsWas = cht_bEnableCheats;
  const std::vector<std::pair<std::string, std::string>> aSeeds = elfSeeds();
  ASSERT_EQ(aSeeds.size(), sizeof(acCases) / sizeof(acCases[0]));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    SCOPED_TRACE(aSeeds[i].first);
    EXPECT_EQ(aSeeds[i].first, acCases[i].c_strName);
    const std::string &str = aSeeds[i].second;
    const SEpisodeLevelsFuzzRun elf = elfFuzzEpisodeLevels((const uint8_t *)str.data(), str.size());
    EXPECT_EQ(elf.elf_ctLevels, 4);
    EXPECT_EQ(elf.elf_bProfile, acCases[i].c_bProfile);
    EXPECT_EQ(elf.elf_ctListed, acCases[i].c_ctListed);
    EXPECT_EQ(elf.elf_ctPlayed, acCases[i].c_ctPlayed);
    EXPECT_FALSE(elf.elf_bFault);
  }
  EXPECT_EQ(cht_bEnableCheats, iCheatsWas);
}

TEST_F(EpisodeLevelsBytes, RandomAndDamagedBytesKeepTheRules) {
  const INDEX iCheatsWas = cht_bEnableCheats;
  const std::vector<std::pair<std::string, std::string>> aSeeds = elfSeeds();
  std::mt19937 rng(10432);
  for (INDEX iRun = 0; iRun < 300; iRun++) {
    std::string str;
    if (iRun % 2 == 0) {
      // A seed with a few bytes changed, mostly in its profile.
      str = aSeeds[(size_t)iRun / 2 % aSeeds.size()].second;
      for (INDEX ct = 1 + (INDEX)(rng() % 4); ct > 0; ct--) str[rng() % str.size()] = (char)rng();
    } else {
      str.resize(rng() % 200);
      for (char &ch : str) ch = (char)rng();
    }
    const SEpisodeLevelsFuzzRun elf = elfFuzzEpisodeLevels((const uint8_t *)str.data(), str.size());
    ASSERT_FALSE(elf.elf_bFault) << iRun;
    EXPECT_LE(elf.elf_ctListed, elf.elf_ctLevels);
  }
  EXPECT_EQ(cht_bEnableCheats, iCheatsWas);
}

}  // namespace
