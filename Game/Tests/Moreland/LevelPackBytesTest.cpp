// The old level file's fuzz entry over its seed and damaged copies.

#include "Game/Fuzz/LevelPackFuzzing.h"
#include <gtest/gtest.h>
#include <string>

namespace {

INDEX RunLevelBytes(const std::string &str) {
  return mlvFuzzLevelPack((const uint8_t *)str.data(), str.size());
}

TEST(LevelPackBytes, TheSeedImportsAllLevels) {
  const std::string strSeed = mlvFuzzLevelFileSeed();
  EXPECT_EQ(RunLevelBytes(strSeed), MLV_BIN_LEVELS);
  EXPECT_EQ(RunLevelBytes(std::string()), 0);
  // One byte short of a whole file gives no levels at all, while bytes after the end are ignored.
  EXPECT_EQ(RunLevelBytes(strSeed.substr(0, MLV_BIN_FILE_BYTES - 1)), 0);
  EXPECT_EQ(RunLevelBytes(strSeed + "trailing"), MLV_BIN_LEVELS);
}

TEST(LevelPackBytes, DamagedFilesStayOnTheGrid) {
  const std::string strSeed = mlvFuzzLevelFileSeed();
  // The fixed start repeats the same damage on each run; it must not be zero, since shifts and
  // XORs would then yield only zeros.
  ULONG ulState = 0x6C8E9CF5UL;
  const auto Next = [&ulState]() {
    ulState ^= ulState << 13;
    ulState ^= ulState >> 17;
    ulState ^= ulState << 5;
    return ulState;
  };
  for (INDEX iCase = 0; iCase < 40; iCase++) {
    std::string str = strSeed;
    const INDEX ctChanges = 1 + Next() % 400;
    for (INDEX i = 0; i < ctChanges; i++) str[Next() % str.size()] = (char)Next();
    // Cases 0, 8, 16, 24 and 32 are also cut, as the remainder is below the old size.
    if (iCase % 8 == 0) str.resize(Next() % str.size());
    const INDEX ctLevels = RunLevelBytes(str);
    // Length alone decides the count: changed bytes must still import as levels.
    EXPECT_EQ(ctLevels, str.size() >= MLV_BIN_FILE_BYTES ? MLV_BIN_LEVELS : 0);
  }
}

}  // namespace
