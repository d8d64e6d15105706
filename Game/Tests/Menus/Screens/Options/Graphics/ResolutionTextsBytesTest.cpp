// The resolution texts on any sizes, as their fuzz entry point runs them:
// the seeds list what a window and full screen show, and no bytes give a
// ratio that is not two numbers, a list out of order, or a mode kept that
// does not fit.
#include "Game/Menus/Screens/Fuzz/Options/ResolutionTextsFuzzing.h"
#include "Game/Menus/Screens/Fuzz/Options/ResolutionTextsSeeds.h"
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

SResolutionTextsRun RunBytes(const std::string &str) {
  return rtfFuzzResolutionTexts((const uint8_t *)str.data(), str.size());
}

std::vector<std::string> Listed(const SResolutionTextsRun &rt) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < rt.rt_astrListed.Count(); i++) astr.push_back(rt.rt_astrListed[i].ConstData());
  return astr;
}

TEST(ResolutionTextsBytes, SeedsListTheirModesInTheRowsOrder) {
  std::map<std::string, SResolutionTextsRun> mapRuns;
  for (const auto &seed : rtfSeeds()) mapRuns[seed.first] = RunBytes(seed.second);
  const std::vector<std::string> astrWindow = {"1280x1024 (5:4)", "800x600 (4:3)",   "1024x768 (4:3)",
                                               "1280x800 (16:10)", "1366x768 (16:9)", "1920x1080 (16:9)"};
  EXPECT_EQ(Listed(mapRuns["window"]), astrWindow);
  const std::vector<std::string> astrFull = {"1280x1024 (5:4)",   "800x600 (4:3)",     "1024x768 (4:3)",
                                             "1280x800 (16:10)",  "1920x1200 (16:10)", "1366x768 (16:9)",
                                             "1920x1080 (16:9)", "2560x1440 (16:9)"};
  EXPECT_EQ(Listed(mapRuns["full-screen"]), astrFull);
  EXPECT_EQ(Listed(mapRuns["no-sizes"]).front(), "-1024x768 (-4:3)");
  for (const auto &run : mapRuns) {
    EXPECT_TRUE(run.second.rt_bRatiosWellFormed) << run.first;
    EXPECT_TRUE(run.second.rt_bOrdered) << run.first;
    EXPECT_EQ(run.second.rt_astrListed.Count(), run.second.rt_ctFitting) << run.first;
  }
  // Too few bytes: no limit and no mode.
  EXPECT_EQ(RunBytes("").rt_ctModes, 0);
}

TEST(ResolutionTextsBytes, AnySizesGiveRatiosAnOrderedListAndOnlyTheFittingModes) {
  std::mt19937 rng(32131);
  const PIX apixSpecial[] = {0, 1, -1, 480, 600, 768, 1080, 1920, INT32_MAX, INT32_MIN, 1 << 30};
  for (INDEX iRun = 0; iRun < 2000; iRun++) {
    std::string str(8 + 8 * (rng() % 20), '\0');
    for (char &ch : str) ch = (char)rng();
    // Every other run is made of sizes at the edges only.
    if (iRun % 2 == 0) {
      for (size_t i = 0; i < str.size(); i += 4) {
        const int32_t iSize = apixSpecial[rng() % (sizeof(apixSpecial) / sizeof(apixSpecial[0]))];
        memcpy(&str[i], &iSize, 4);
      }
    }
    const SResolutionTextsRun rt = RunBytes(str);
    EXPECT_TRUE(rt.rt_bRatiosWellFormed) << iRun;
    EXPECT_TRUE(rt.rt_bOrdered) << iRun;
    EXPECT_EQ(rt.rt_astrListed.Count(), rt.rt_ctFitting) << iRun;
  }
}

}  // namespace
