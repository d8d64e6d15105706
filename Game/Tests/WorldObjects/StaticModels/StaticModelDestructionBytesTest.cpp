// A static model's destruction chain and data from outside bytes: the
// seeds, cut short and damaged byte by byte, break and go.
#include "Game/Fuzz/WorldObjects/StaticModelDestructionFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

class StaticModelDestructionBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL SmdRun(const std::string &str) {
  return smdFuzzStaticModelDestruction(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(StaticModelDestructionBytes, AChainOfAnyShapeAndDataBreaksAndGoes) {
  for (const std::string &strSeed : {smdFuzzChainSeed(), smdFuzzLoopSeed()}) {
    EXPECT_TRUE(SmdRun(strSeed));
    EXPECT_FALSE(SmdRun(strSeed.substr(0, SMD_FUZZ_HEAD + (strSeed.size() - SMD_FUZZ_HEAD) / 2)));
    EXPECT_FALSE(SmdRun(strSeed.substr(0, 3)));
    // A damage type that does not exist.
    std::string strBadType = strSeed;
    strBadType[5] = (char)0x7E;
    EXPECT_TRUE(SmdRun(strBadType));
    for (size_t i = 0; i < strSeed.size(); i += 3) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      SmdRun(strDamaged);
    }
  }
}
