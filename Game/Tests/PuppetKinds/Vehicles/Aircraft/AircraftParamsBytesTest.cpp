// The aircraft parameters' fuzz entry point on fixed inputs: the seed,
// nothing, a cut record and damaged ones all end without a fault.
#include "Game/PuppetKinds/Fuzz/AircraftParamsFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

using AircraftParamsBytes = PuppetFuzzBytesFixture;

FLOAT ApbRun(const std::string &str) {
  return pkzFuzzAircraftParams(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(AircraftParamsBytes, WholeCutAndDamagedParametersEndWithoutAFault) {
  const std::string strSeed = pkzAircraftParamsSeed();
  EXPECT_EQ(ApbRun(strSeed), 45.0f);
  EXPECT_EQ(ApbRun(std::string()), -1.0f);
  EXPECT_EQ(ApbRun(strSeed.substr(0, strSeed.size() / 2)), -1.0f);
  for (size_t i = 0; i < strSeed.size(); i += strSeed.size() / 64 + 1) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    EXPECT_TRUE(ApbRun(str) >= -1.0f) << "byte " << i;
  }
}

}  // namespace
