// Debris from outside bytes: well-formed, cut short, holding values it
// cannot use or damaged byte by byte, the pieces are created, touch,
// explode and go.
#include "Game/Fuzz/WorldObjects/DebrisFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class DebrisBytes : public PuppetFuzzBytesFixture {};

BOOL DbbRun(const std::string &str) {
  return dbrFuzzDebris(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(DebrisBytes, PiecesOfAnyReadSettingsLiveTheirStepsAndGo) {
  const std::string strSeed = dbrFuzzDebrisSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(DbbRun(strSeed));
  EXPECT_FALSE(DbbRun(strSeed.substr(0, strSeed.size() / 2)));
  EXPECT_FALSE(DbbRun(strSeed.substr(0, 3)));
  // Numbers that are not finite, classes out of their ranges.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (const FLOAT fFrom : {7.0f, 0.5f, 10.0f, 1.5f}) {
    for (const FLOAT fTo : {fNaN, fInf, -fInf, 1e30f}) {
      SCOPED_TRACE(testing::Message() << fFrom << " to " << fTo);
      DbbRun(tstWithWords(strSeed, fFrom, fTo));
    }
  }
  DbbRun(tstWithWords(strSeed, (SLONG)DC_COLLIDE_WITH_SOLIDS, (SLONG)77));
  DbbRun(tstWithWords(strSeed, (SLONG)DT_NORMAL_TO_BREAK, (SLONG)-5));
  for (size_t i = 4; i < strSeed.size(); i += 7) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    DbbRun(strDamaged);
  }
}
