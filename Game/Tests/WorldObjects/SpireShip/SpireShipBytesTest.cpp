// A spire ship marker loop from outside bytes: the seeds, cut short, with
// numbers it cannot use and damaged byte by byte, fly their 600 steps.
#include "Game/Fuzz/WorldObjects/SpireShipFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class SpireShipBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL SssRun(const std::string &str) {
  return sssFuzzSpireShip(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(SpireShipBytes, MarkerLoopsOfAnyBytesFlyTheirStepsAndGo) {
  for (const std::string &strSeed : {sssFuzzLoopSeed(), sssFuzzStopSeed()}) {
    EXPECT_TRUE(SssRun(strSeed));
    EXPECT_FALSE(SssRun(strSeed.substr(0, 3)));
    for (size_t i = 0; i < strSeed.size(); i += 7) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0xA5);
      SssRun(strDamaged);
    }
  }
  // Delta times that are no numbers, zero and negative; a marker deleted
  // on the way.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  for (FLOAT fDelta : {fNaN, 0.0f, -1.0f, std::numeric_limits<FLOAT>::infinity()}) {
    EXPECT_TRUE(SssRun(sssFuzzSeed({Vector3f(0, 0, 0), Vector3f(80, 0, 0), Vector3f(80, 0, 80)}, fDelta, -1, fNaN)));
  }
  std::string strDeleting = sssFuzzLoopSeed();
  strDeleting[0] = (char)(130);
  EXPECT_TRUE(SssRun(strDeleting));
}
