// The flamer's parameters from outside bytes, fired for 3 s: the seed,
// files cut short, and durations and life times no file should hold.
#include "Game/Weapons/Fuzz/FlamerFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

using FlamerFuzzBytes = PuppetFuzzBytesFixture;

INDEX RunFlamerBytes(const std::string &str) { return wpnFuzzFlamer(reinterpret_cast<const uint8_t *>(str.data()), str.size()); }

}  // namespace

TEST_F(FlamerFuzzBytes, TheSeedAndDamagedParametersFireWithoutAFault) {
  const std::string strSeed = wpnFuzzFlamerSeed();
  EXPECT_EQ(RunFlamerBytes(strSeed), 1);
  EXPECT_EQ(RunFlamerBytes(strSeed.substr(0, 1)), -1);
  EXPECT_EQ(RunFlamerBytes(strSeed.substr(0, strSeed.size() / 2)), -1);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (const FLOAT fBad : {0.0f, -1.0f, fNaN, fInf}) {
    std::string str = tstWithWords(strSeed, 0.1f, fBad);
    for (const char cChoice : {0x05, 0x01, 0x07}) {
      str[1] = cChoice;
      str[0] = (char)0xA5;
      EXPECT_EQ(RunFlamerBytes(str), 1) << fBad << " " << (int)cChoice;
    }
  }
}
