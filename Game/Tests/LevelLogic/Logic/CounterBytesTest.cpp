// Counters and world links from outside bytes: well-formed, cut short,
// holding values they cannot use or damaged anywhere, each kind runs its
// 10 s in range and goes.
#include "Game/LevelLogic/Fuzz/CounterFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class CounterBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL CfbRun(const std::string &str) {
  return cfzFuzzCounters(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(CounterBytes, EachKindRunsItsTenSecondsWhateverTheValues) {
  for (const std::string &strSeed : {cfzCounterSeed(), cfzEnemyCounterSeed(), cfzWorldLinkSeed()}) {
    ASSERT_FALSE(strSeed.empty());
    EXPECT_TRUE(CfbRun(strSeed));
    EXPECT_FALSE(CfbRun(strSeed.substr(0, strSeed.size() / 2)));
    for (size_t i = 0; i < strSeed.size(); i += 7) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      CfbRun(strDamaged);
    }
  }
  // A speed that is no number, a start of zero or less.
  const std::string strCounter = cfzCounterSeed();
  EXPECT_TRUE(CfbRun(tstWithWords(strCounter, 1.0f, std::numeric_limits<FLOAT>::quiet_NaN())));
  EXPECT_TRUE(CfbRun(tstWithWords(strCounter, (SLONG)1234, (SLONG)-7)));
  EXPECT_TRUE(CfbRun(tstWithWords(cfzEnemyCounterSeed(), (SLONG)777, (SLONG)0)));
}
