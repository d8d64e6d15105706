// The level pack play entry over its seed and damaged copies.

#include "Game/Moreland/Fuzz/LevelPackPlayFuzzing.h"
#include <gtest/gtest.h>

namespace {

TEST(MorelandSessionFuzzSeed, TheSeedPlaysBothLevels) {
  const std::string strSeed = mlvFuzzPlayLevelPackSeed();
  EXPECT_EQ(mlvFuzzPlayLevelPack((const uint8_t *)strSeed.data(), strSeed.size()), 2);
  EXPECT_EQ(mlvFuzzPlayLevelPack((const uint8_t *)strSeed.data(), 3), 0);
}

TEST(MorelandSessionFuzzSeed, DamagedPacksArePlayedOrRefused) {
  const std::string strSeed = mlvFuzzPlayLevelPackSeed();
  ULONG ulState = 0x3C6EF372UL;
  const auto Next = [&ulState]() {
    ulState ^= ulState << 13;
    ulState ^= ulState >> 17;
    ulState ^= ulState << 5;
    return ulState;
  };
  for (INDEX iCase = 0; iCase < 12; iCase++) {
    std::string str = strSeed;
    const INDEX ctChanges = 1 + Next() % 6;
    for (INDEX i = 0; i < ctChanges; i++) str[Next() % str.size()] = (char)Next();
    const INDEX ctPlayed = mlvFuzzPlayLevelPack((const uint8_t *)str.data(), str.size());
    EXPECT_LE(ctPlayed, 2);
  }
}

}  // namespace
