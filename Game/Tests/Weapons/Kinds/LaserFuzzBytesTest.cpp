// Laser parameters from outside bytes, fired with any pattern and rate:
// well-formed, cut short or with recoils of no number, the laser keeps to
// its states and barrels and every step ends.
#include "Game/Weapons/Fuzz/LaserFiringFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

using LaserFuzzBytes = PuppetFuzzBytesFixture;

INDEX RunLaserBytes(const std::string &str) {
  return wpnLaserFuzzFiring(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(LaserFuzzBytes, TheSeedAndItsDamagedFormsFireWithoutAFault) {
  const std::string strSeed = wpnLaserFuzzSeed();
  EXPECT_EQ(RunLaserBytes(strSeed), 1);
  EXPECT_EQ(RunLaserBytes(strSeed.substr(0, 1)), -1);
  EXPECT_EQ(RunLaserBytes(strSeed.substr(0, strSeed.size() / 2)), -1);
  for (const FLOAT fBad : {0.0f, -1.0f, std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity()}) {
    std::string str = tstWithWords(strSeed, 0.1f, fBad);
    for (const char cRate : {0, 3}) {
      str[0] = (char)0xA5;
      str[1] = cRate;
      EXPECT_EQ(RunLaserBytes(str), 1) << fBad << " " << (int)cRate;
    }
  }
}
