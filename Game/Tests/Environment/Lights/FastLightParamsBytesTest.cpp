// Fast-light parameters from outside bytes: well-formed, cut short, holding
// numbers that are none or damaged byte by byte, a live light takes them
// and goes.
#include "Game/Fuzz/Environment/FastLightParamsFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class FastLightParamsBytes : public PuppetFuzzBytesFixture {};

BOOL FlbRun(const std::string &str) {
  return flFuzzFastLightParams(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(FastLightParamsBytes, ALiveLightTakesAnyReadParametersAndGoes) {
  const std::string strSeed = flFastLightParamsSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(FlbRun(strSeed));
  EXPECT_FALSE(FlbRun(strSeed.substr(0, strSeed.size() / 2)));
  for (FLOAT fNumber : {64.0f, 0.25f}) {
    for (FLOAT fBad : {std::numeric_limits<FLOAT>::quiet_NaN(), -std::numeric_limits<FLOAT>::infinity(), -9.0f}) {
      EXPECT_TRUE(FlbRun(tstWithWords(strSeed, fNumber, fBad)));
    }
  }
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    FlbRun(strDamaged);
  }
}
