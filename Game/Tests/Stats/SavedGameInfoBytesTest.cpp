// The fuzz entry of the information text over its seed and damaged copies.

#include "Game/Fuzz/SavedGameInfoFuzzing.h"
#include <gtest/gtest.h>
#include <string>

namespace {

INDEX RunInfoBytes(const std::string &str) { return gamFuzzSavedGameInfo((const uint8_t *)str.data(), str.size()); }

TEST(SavedGameInfoBytes, TheSeedReadsItsKeysUpToTheFirstSeparatorInAName) {
  EXPECT_EQ(RunInfoBytes(std::string()), 0);
  // Four game fields; the level section ends inside the name "A;B#C" after
  // three fields; the saving parameter.
  EXPECT_EQ(RunInfoBytes(gamFuzzInfoSeed()), 4 + 3 + 1);
}

TEST(SavedGameInfoBytes, DamagedTextsGiveOnlyPiecesOfThemselves) {
  const std::string strSeed = gamFuzzInfoSeed();
  ULONG ulState = 0x9E3779B9UL;
  const auto Next = [&ulState]() { return ulState = ulState * 1664525UL + 1013904223UL, ulState >> 8; };
  const char achNoise[] = {';', '#', '=', ':', 0, 'G', '9'};
  for (INDEX iCase = 0; iCase < 500; iCase++) {
    std::string str = strSeed;
    for (INDEX i = 0; i < 6; i++) {
      const size_t iAt = Next() % str.size();
      str[iAt] = (iCase & 1) ? achNoise[Next() % sizeof(achNoise)] : (char)Next();
    }
    if (iCase % 7 == 0) str.resize(Next() % str.size());
    if (iCase % 5 == 0) str += std::string(Next() % 40, achNoise[Next() % sizeof(achNoise)]);
    RunInfoBytes(str);
  }
  EXPECT_EQ(RunInfoBytes(std::string(5000, ';')), 0);
}

}  // namespace
