// The text helpers' fuzz entry on its seeds and on bytes of every kind: no
// property breaks, and the seeds give what they name.
#include "Game/Menus/Screens/Fuzz/TextHelpersSeeds.h"
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(TextHelpersBytes, TheSeedsKeepEveryPropertyAndMatchAsNamed) {
  const struct {
    const char *strName;
    BOOL bMatched;
  } aExpected[] = {
    {"star-match", TRUE}, {"question-mark", FALSE}, {"escaped-star", TRUE}, {"step-bound", FALSE},
    {"cyrillic", TRUE},   {"broken-utf8", FALSE},   {"lines", TRUE},
  };
  const auto aSeeds = thSeeds();
  ASSERT_EQ(aSeeds.size(), std::size(aExpected));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    EXPECT_EQ(aSeeds[i].first, aExpected[i].strName);
    const std::string &str = aSeeds[i].second;
    EXPECT_EQ(thFuzzTextHelpers((const uint8_t *)str.data(), str.size()).th_bMatched, aExpected[i].bMatched)
      << aSeeds[i].first;
  }
  const std::string &strCyrillic = aSeeds[4].second;
  EXPECT_STREQ(thFuzzTextHelpers((const uint8_t *)strCyrillic.data(), strCyrillic.size()).th_strUpper.ConstData(),
               "ПРИВЕТ, МИР! 2026");
}

TEST(TextHelpersBytes, RandomBytesBreakNoProperty) {
  std::mt19937 rng(20261231);
  for (INDEX iRun = 0; iRun < 2000; iRun++) {
    std::string str(rng() % 64, '\0');
    // Mostly the bytes that matter: wildcards, escapes, line feeds, UTF-8
    // lead and follow bytes and letters.
    static const char achSome[] = {'*', '?', '\\', '\n', 'a', 'A', (char)0xD0, (char)0xB0, (char)0xE2, (char)0x80};
    for (char &ch : str) ch = rng() % 2 ? achSome[rng() % sizeof(achSome)] : (char)(rng() % 256);
    thFuzzTextHelpers((const uint8_t *)str.data(), str.size());
  }
  thFuzzTextHelpers(nullptr, 0);
}

}  // namespace
