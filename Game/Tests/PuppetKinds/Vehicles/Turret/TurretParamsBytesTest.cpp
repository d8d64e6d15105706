// The turret parameters' fuzz entry point on fixed inputs: the seed,
// nothing, a cut record and damaged ones all end without a fault.
#include "Game/PuppetKinds/Fuzz/TurretParamsFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

using TurretParamsBytes = PuppetFuzzBytesFixture;

FLOAT TpbRun(const std::string &str) {
  return pkzFuzzTurretParams(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(TurretParamsBytes, WholeCutAndDamagedParametersEndWithoutAFault) {
  const std::string strSeed = pkzTurretParamsSeed();
  EXPECT_EQ(TpbRun(strSeed), 90.0f);
  EXPECT_EQ(TpbRun(std::string()), -1.0f);
  EXPECT_EQ(TpbRun(strSeed.substr(0, strSeed.size() / 2)), -1.0f);
  for (size_t i = 0; i < strSeed.size(); i += strSeed.size() / 64 + 1) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    EXPECT_TRUE(TpbRun(str) >= -1.0f) << "byte " << i;
  }
}

}  // namespace
