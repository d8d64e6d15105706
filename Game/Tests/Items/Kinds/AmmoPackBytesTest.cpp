// Ammo-pack lists from outside bytes: well-formed, cut short, or holding
// types and amounts no list should have, under every multiplier; the
// player's counts stay within their limits.
#include "Game/Items/Fuzz/AmmoPackFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

class AmmoPackBytes : public PuppetFuzzBytesFixture {};

BOOL RunAmmoPackBytes(const std::string &str) {
  return itmFuzzAmmoPack(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(AmmoPackBytes, EveryMultiplierKeepsTheCountsAndDamagedBytesMakeNoPack) {
  const std::string strSeed = itmFuzzAmmoPackSeed();
  for (INDEX i = 0; i < 16; i++) {
    std::string str = strSeed;
    str[0] = (char)i;
    EXPECT_TRUE(RunAmmoPackBytes(str)) << i;
  }
  // Types far outside and the largest amounts.
  EXPECT_TRUE(RunAmmoPackBytes(tstWithWords<INDEX>(strSeed, 77, -0x7FFFFFFF)));
  EXPECT_TRUE(RunAmmoPackBytes(tstWithWords<INDEX>(strSeed, -4, -0x7FFFFFFF)));
  EXPECT_FALSE(RunAmmoPackBytes(""));
  EXPECT_FALSE(RunAmmoPackBytes(strSeed.substr(0, 1)));
  for (size_t ct = 2; ct < strSeed.size(); ct += 5) RunAmmoPackBytes(strSeed.substr(0, ct));
}

}  // namespace
