// Items from outside bytes: well-formed, cut short or holding values no
// item should have; each is made, touched, picked, hidden, shown and
// replicated without harm.
#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <cstring>
#include <limits>

namespace {

class ItemBytes : public PuppetFuzzBytesFixture {};

BOOL RunItemBytes(const std::string &str) {
  return itmFuzzItem(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(ItemBytes, TheSeedMakesAnItemAndDamagedBytesNone) {
  const std::string strSeed = itmFuzzItemSeed();
  EXPECT_TRUE(RunItemBytes(strSeed));
  EXPECT_FALSE(RunItemBytes(""));
  EXPECT_FALSE(RunItemBytes(strSeed.substr(0, 1)));
  // A properties' length past the end.
  std::string strLong = strSeed;
  strLong[0] = (char)0xFF;
  strLong[1] = (char)0xFF;
  EXPECT_FALSE(RunItemBytes(strLong));
  // Cut short anywhere: never harm.
  for (size_t ct = 2; ct < strSeed.size(); ct += 7) RunItemBytes(strSeed.substr(0, ct));
}

TEST_F(ItemBytes, ValuesNoItemShouldHaveAreRepaired) {
  const std::string strSeed = itmFuzzItemSeed();
  const FLOAT fNan = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fTwo = 2.0f, fFive = 5.0f;
  std::string str = strSeed;
  // The respawn times become NaN wherever their bytes stand.
  for (FLOAT fOld : {fTwo, fFive}) {
    const std::string strOld(reinterpret_cast<const char *>(&fOld), sizeof(FLOAT));
    const size_t i = str.find(strOld, 2);
    ASSERT_NE(i, std::string::npos) << fOld;
    std::memcpy(&str[i], &fNan, sizeof(FLOAT));
  }
  str.back() = (char)0xFF;
  EXPECT_TRUE(RunItemBytes(str));
}

}  // namespace
