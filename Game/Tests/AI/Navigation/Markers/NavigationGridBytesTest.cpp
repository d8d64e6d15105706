// The navigation grid's fuzz entry point on fixed inputs: the seed,
// nothing, cut and damaged seeds and random bytes all end, and every
// answer is a link of its start and the plain search's answer.

#include "Game/PuppetKinds/Fuzz/NavigationGridFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

INDEX NgbRun(const std::string &str) {
  return pkzFuzzNavigationGrid(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST(NavigationGridBytes, TheSeedCutDamagedAndRandomGridsEndWithSoundAnswers) {
  thrRegisterMainThread();
  const std::string strSeed = pkzNavigationGridSeed();
  // On the seed's linked 4 by 4 grid most searches find a way.
  EXPECT_GT(NgbRun(strSeed), NAVIGATION_GRID_FUZZ_SEARCHES / 2);
  EXPECT_EQ(NgbRun(std::string()), -1);
  EXPECT_GE(NgbRun(strSeed.substr(0, strSeed.size() / 3)), 0);
  for (size_t i = 0; i < strSeed.size(); i += strSeed.size() / 16 + 1) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0xA5);
    EXPECT_GE(NgbRun(str), 0) << "byte " << i;
  }
  std::mt19937 rng(104);
  for (size_t ctBytes : {1u, 7u, 64u, 300u, 2000u}) {
    std::string str(ctBytes, '\0');
    for (char &ch : str) ch = (char)(rng() & 0xFF);
    EXPECT_GE(NgbRun(str), 0) << ctBytes << " bytes";
  }
}

}  // namespace
