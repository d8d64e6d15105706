// Chainsaw parameters from outside bytes, cut with: well-formed, cut short
// or holding floats of no number, the saw keeps to its states.
#include "Game/Weapons/Fuzz/ChainsawFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <limits>

namespace {

using ChainsawBytes = PuppetFuzzBytesFixture;

INDEX RunBytes(const std::string &str) {
  return wpnFuzzChainsaw(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(ChainsawBytes, TheSeedAndDamagedParametersCutWithoutAFault) {
  const std::string strSeed = wpnChainsawFuzzSeed();
  EXPECT_EQ(RunBytes(strSeed), 1);
  EXPECT_EQ(RunBytes(strSeed.substr(0, strSeed.size() / 2)), -1);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  EXPECT_EQ(RunBytes(tstWithWords(strSeed, 1.0f, fNaN)), 1);
}
