// The level pack play and level set-up entries over their seeds and
// damaged copies.

#include "Game/Moreland/Fuzz/LevelPackPlayFuzzing.h"
#include "Game/Moreland/Fuzz/LevelSetUpFuzzing.h"
#include <gtest/gtest.h>

namespace {

TEST(MorelandSessionFuzzSeed, TheSeedPlaysBothLevels) {
  const std::string strSeed = mlvFuzzPlayLevelPackSeed();
  EXPECT_EQ(mlvFuzzPlayLevelPack((const uint8_t *)strSeed.data(), strSeed.size()), 2);
  // Three bytes of the seed are too few for a level to come out of them, so the count is 0 instead
  // of the 2 of the whole seed.
  EXPECT_EQ(mlvFuzzPlayLevelPack((const uint8_t *)strSeed.data(), 3), 0);
}

TEST(MorelandSessionFuzzSeed, DamagedPacksArePlayedOrRefused) {
  const std::string strSeed = mlvFuzzPlayLevelPackSeed();
  // The fixed start makes the damage the same on each run, so a failing case can be repeated. It
  // must not be zero, since the shifts and xors below would then yield nothing but zeros.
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
    // Two changes may hit the same byte or write the value already there, so up to six bytes
    // differ, not exactly ctChanges.
    for (INDEX i = 0; i < ctChanges; i++) str[Next() % str.size()] = (char)Next();
    const INDEX ctPlayed = mlvFuzzPlayLevelPack((const uint8_t *)str.data(), str.size());
    // Only the upper bound is checked: a damaged pack may be refused or lose a level, but it must
    // not play more than the seed's two.
    EXPECT_LE(ctPlayed, 2);
  }
}

TEST(MorelandSessionFuzzSeed, DamagedLevelRecordsAreBuiltOrRefused) {
  const std::string strSeed = mlvFuzzSetUpLevelSeed();
  EXPECT_TRUE(mlvFuzzSetUpLevel((const uint8_t *)strSeed.data(), strSeed.size()));
  // The record is cut four bytes after the header, so the level's own data is incomplete and must
  // be refused.
  EXPECT_FALSE(mlvFuzzSetUpLevel((const uint8_t *)strSeed.data(), MLV_SET_UP_FUZZ_HEADER + 4));
  ULONG ulState = 0x9E3779B9UL;
  const auto Next = [&ulState]() {
    ulState ^= ulState << 13;
    ulState ^= ulState >> 17;
    ulState ^= ulState << 5;
    return ulState;
  };
  // The entry aborts when a built board breaks its properties.
  for (INDEX iCase = 0; iCase < 24; iCase++) {
    std::string str = strSeed;
    const INDEX ctChanges = 1 + Next() % 4;
    for (INDEX i = 0; i < ctChanges; i++) str[Next() % str.size()] = (char)Next();
    // The result is ignored because building and refusing are both fine for a damaged record.
    mlvFuzzSetUpLevel((const uint8_t *)str.data(), str.size());
  }
}

}  // namespace
