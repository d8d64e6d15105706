// Event animators on a simple animator from outside bytes: well-formed, cut
// short, with lengths and fade-outs that are no numbers or beyond a time's
// reach, and damaged byte by byte, they play, stop, replicate and boot by
// the rules.
#include "Game/Fuzz/Environment/EventAnimatorFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class EventAnimatorBytes : public PuppetFuzzBytesFixture {};

BOOL EabRun(const std::string &str) {
  return eafFuzzEventAnimator(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(EventAnimatorBytes, AnAnimatorOfAnyReadBytesPlaysStopsAndReplicatesByTheRules) {
  const Time tmBefore = tim_tmCurrentTime;
  const std::string strSeed = eafEventAnimatorSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(EabRun(strSeed));
  EXPECT_EQ(tim_tmCurrentTime, tmBefore);
  EXPECT_FALSE(EabRun(strSeed.substr(0, strSeed.size() / 2)));
  // The lengths (5, 2) and fade-outs (2, 7) as no numbers, endless and huge.
  for (FLOAT fNumber : {5.0f, 2.0f, 7.0f}) {
    for (FLOAT fTo : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(),
                      -std::numeric_limits<FLOAT>::infinity(), 3e9f, -3e9f}) {
      EXPECT_TRUE(EabRun(tstWithWords(strSeed, fNumber, fTo))) << fNumber << " " << fTo;
    }
  }
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    EabRun(strDamaged);
  }
}
