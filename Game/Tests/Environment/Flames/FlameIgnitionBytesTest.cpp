// Flame ignitions from outside bytes: the seeds, cut short, holding spreads
// that are not finite or damaged byte by byte, the flame burns within its
// limits and goes.
#include "Game/Fuzz/Environment/FlameIgnitionFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

class FlameIgnitionBytes : public PuppetFuzzBytesFixture {};

INDEX FibRun(const std::string &str) {
  return fliFuzzFlameIgnitions(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(FlameIgnitionBytes, FlameIgnitionsOfAnyBytesBurnWithinTheirLimitsAndGo) {
  const std::string strClose = fliFuzzCloseHitsSeed();
  const std::string strSpreading = fliFuzzSpreadingSeed();
  EXPECT_EQ(FibRun(strClose), 3);
  EXPECT_EQ(FibRun(strSpreading), 13);
  EXPECT_EQ(FibRun(strClose.substr(0, 12)), 1);
  EXPECT_EQ(FibRun(std::string()), 0);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  EXPECT_EQ(FibRun(tstWithWords(strSpreading, 2.0f, fNaN)), 13);
  EXPECT_EQ(FibRun(tstWithWords(strClose, 0.0f, -std::numeric_limits<FLOAT>::infinity())), 3);
  for (const std::string *pstr : {&strClose, &strSpreading}) {
    for (size_t i = 0; i < pstr->size(); i += 5) {
      std::string strDamaged = *pstr;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      FibRun(strDamaged);
    }
  }
}
