// A rolling stone's effect parameters from outside bytes: the seeds, cut
// short, with numbers it cannot use and damaged byte by byte, set up,
// roll, touch and go.
#include "Game/Fuzz/WorldObjects/RollingStoneFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class RollingStoneBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL RstRun(const std::string &str) {
  return rstFuzzRollingStone(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(RollingStoneBytes, EffectParametersOfAnyBytesRollTouchAndGo) {
  for (const std::string &strSeed : {rstFuzzRumbleSeed(), rstFuzzQuietSeed()}) {
    EXPECT_TRUE(RstRun(strSeed));
    EXPECT_FALSE(RstRun(strSeed.substr(0, strSeed.size() / 2)));
    EXPECT_FALSE(RstRun(strSeed.substr(0, 3)));
    for (size_t i = 0; i < strSeed.size(); i += 3) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      RstRun(strDamaged);
    }
  }
  // Numbers that are not finite: repaired after reading.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  EXPECT_TRUE(RstRun(rstFuzzSeed(fNaN, std::numeric_limits<FLOAT>::infinity(), fNaN)));
}
