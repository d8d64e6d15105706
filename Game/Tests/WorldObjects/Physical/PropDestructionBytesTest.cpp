// A prop's properties from outside bytes: the seeds, cut short, with values
// it cannot use and damaged byte by byte, set up, break and go.
#include "Game/Fuzz/WorldObjects/PropDestructionFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class PropDestructionBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL PropRun(const std::string &str) {
  return propFuzzDestruction(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(PropDestructionBytes, PropertiesOfAnyBytesSetUpBreakAndGo) {
  for (const std::string &strSeed : {propFuzzCrateSeed(), propFuzzBarrelSeed()}) {
    EXPECT_TRUE(PropRun(strSeed));
    EXPECT_FALSE(PropRun(strSeed.substr(0, strSeed.size() / 2)));
    EXPECT_FALSE(PropRun(strSeed.substr(0, 3)));
    for (size_t i = 0; i < strSeed.size(); i += 3) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      PropRun(strDamaged);
    }
  }
  // A stretch that is no number, a shadow type and manipulation bits out of
  // range: repaired after reading.
  EXPECT_TRUE(PropRun(propFuzzSeed(std::numeric_limits<FLOAT>::quiet_NaN(), (EntityShadowType)77, FALSE)));
  EXPECT_TRUE(PropRun(propFuzzSeed(1.0f, EST_STATIC, TRUE, 0xFFFFFFFFUL)));
}
