// The statistics page's fuzz entry on its seeds and on bytes of every kind:
// no property breaks, and the seeds give the sections they name.
#include "Game/Menus/Screens/Fuzz/StatisticsPageSeeds.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// Feeds the statistics page's fuzz entry with the named seeds, whose results are compared with a
// table, and then with 2000 generated inputs and a null one, where only the entry's own checks can
// fail. Seeds and table rows are paired by index, so a seed that is added, removed or moved needs
// the same change in aExpected.
TEST(StatisticsPageBytes, TheSeedsKeepEveryPropertyAndShowTheSectionsTheyName) {
  const struct {
    const char *strName;
    BOOL bGameSection;
    const char *strStart;
  } aExpected[] = {
    {"running-second-level", TRUE, "\n\tLEVEL STATISTICS: Sample Valley\n\t  SCORE: 250\n"},
    {"finished-first-level", FALSE, "\n\tLEVEL STATISTICS: Sample Valley\n"},
    {"cheating-end-of-game", TRUE, "CHEATED!\n\n\tLEVEL STATISTICS: "},
    {"empty", FALSE, ""},
    {"past-64-bits", FALSE, "\n\tLEVEL STATISTICS: Sample Valley\n"},
    {"broken-separators", FALSE, "CHEATED!\n\n\tLEVEL STATISTICS: \xD0\x9F\xE2\x82\n"},
  };
  const auto aSeeds = sprSeeds();
  ASSERT_EQ(aSeeds.size(), std::size(aExpected));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    EXPECT_EQ(aSeeds[i].first, aExpected[i].strName);
    const std::string &str = aSeeds[i].second;
    const SStatisticsPageRun spr = sprFuzzStatisticsPage((const uint8_t *)str.data(), str.size());
    EXPECT_EQ(spr.spr_bGameSection, aExpected[i].bGameSection) << aSeeds[i].first;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(spr.spr_strPage.rfind(aExpected[i].strStart, 0), 0u) << aSeeds[i].first << "\n" << spr.spr_strPage;
  }
  // An empty prefix matches any page, so the seed at index 3 has its whole page compared.
  EXPECT_EQ(sprFuzzStatisticsPage((const uint8_t *)aSeeds[3].second.data(), aSeeds[3].second.size()).spr_strPage, "");
}

TEST(StatisticsPageBytes, RandomBytesBreakNoProperty) {
  // The constant seed makes the engine repeat its sequence, so a failing run can be reproduced.
  std::mt19937 rng(20260317);
  // Mostly the pieces that matter: keys, separators, flags, digits, the
  // thin space and colons.
  static const char *const astrSome[] = {
    "Game.Cheating;=",  "Level.Finished;=", "Game.TotalScore;=", "Level.TotalScore;=", "Game.PlayTime;=",
    "Level.PlayTime;=", "Level.Name;=",     "TRUE",              "FALSE",              ";",
    "=",                "1",                "0",                 ":",                  "\xE2\x80\x89",
    "%1",               "\n",               "",
  };
  for (INDEX iRun = 0; iRun < 2000; iRun++) {
    std::string strGame, strLevel;
    for (std::string *pstr : {&strGame, &strLevel}) {
      // Each string gets 0 to 11 pieces, about three in four from the table and the rest single
      // random bytes.
      for (INDEX i = rng() % 12; i > 0; i--) {
        *pstr += rng() % 4 != 0 ? std::string(astrSome[rng() % std::size(astrSome)]) : std::string(1, (char)rng());
      }
    }
    const std::string str = sprSeed((UBYTE)rng(), strGame, strLevel);
    sprFuzzStatisticsPage((const uint8_t *)str.data(), str.size());
  }
  sprFuzzStatisticsPage(nullptr, 0);
}

}  // namespace
