// The relative-box decoder on any bytes, as its fuzz entry point runs it:
// the seeds decode to the boxes they stand for, and no finite input, however
// large, decodes to a coordinate that is not finite.
#include "Game/Menus/Screens/Fuzz/RelativeBoxFuzzing.h"
#include "Game/Menus/Screens/Fuzz/RelativeBoxSeeds.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>
#include <map>
#include <random>
#include <string>

namespace {

SRelativeBoxRun RunBytes(const std::string &str) {
  return rbfFuzzRelativeBox((const uint8_t *)str.data(), str.size());
}

TEST(RelativeBoxBytes, SeedsDecodeToTheirBoxesAndLeaveTheSafeAreaAsItWas) {
  const FLOAT fSafeXWas = gfx_fSafeAreaX, fSafeYWas = gfx_fSafeAreaY;
  std::map<std::string, SRelativeBoxRun> mapRuns;
  for (const auto &seed : rbfSeeds()) mapRuns[seed.first] = RunBytes(seed.second);
  EXPECT_EQ(gfx_fSafeAreaX, fSafeXWas);
  EXPECT_EQ(gfx_fSafeAreaY, fSafeYWas);
  EXPECT_EQ(mapRuns["whole-parent"].rb_boxDecoded, Box2f(0, 0, 1280, 720));
  // 0.75 of the width is safe (160 pixels a side), ten units are 20
  // pixels; five units down are 7.5 pixels and the edge rule knows no safe
  // area.
  EXPECT_EQ(mapRuns["inside-safe-area"].rb_boxDecoded, Box2f(180, 7.5f, 1100, 712.5f));
  EXPECT_EQ(mapRuns["free-bottom"].rb_boxDecoded, Box2f(0, 0, 640, 475));
  EXPECT_EQ(mapRuns["half-parent"].rb_boxDecoded, Box2f(150, 0, 300, 100));
  // Plain values at the scale; the range limits are plain values too.
  EXPECT_EQ(mapRuns["plain-sizes"].rb_boxDecoded, Box2f(25, 50, 750000, 250000));
  for (const auto &run : mapRuns) {
    EXPECT_TRUE(run.second.rb_bFiniteInput) << run.first;
    EXPECT_TRUE(run.second.rb_bFiniteResult) << run.first;
  }
  // Too few bytes read as zeros.
  EXPECT_EQ(RunBytes("").rb_boxDecoded, Box2f(0, 0, 0, 0));
}

TEST(RelativeBoxBytes, AnyFiniteBoxParentAndScaleDecodeFinite) {
  std::mt19937 rng(32149);
  const FLOAT afLarge[] = {FLT_MAX, -FLT_MAX, 3e38f, -3e38f, 1e30f, 300000.0f, -300000.0f, 100000.0f, 0.0f, 1e-38f};
  for (INDEX iRun = 0; iRun < 2000; iRun++) {
    std::string str(RBF_BYTES, '\0');
    for (char &ch : str) ch = (char)rng();
    // Every other run is made of large finite values only.
    if (iRun % 2 == 0) {
      for (INDEX i = 0; i < RBF_FLOATS; i++) {
        const FLOAT f = afLarge[rng() % (sizeof(afLarge) / sizeof(afLarge[0]))];
        memcpy(&str[i * 4], &f, 4);
      }
    }
    const SRelativeBoxRun rb = RunBytes(str);
    if (rb.rb_bFiniteInput) EXPECT_TRUE(rb.rb_bFiniteResult) << iRun;
  }
}

}  // namespace
