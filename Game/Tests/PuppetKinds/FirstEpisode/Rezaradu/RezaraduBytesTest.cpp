// The boss's properties from outside bytes: well-formed, cut short,
// damaged or random, 10 s of its fight over them end without a fault.
#include "Game/PuppetKinds/Fuzz/RezaraduFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <random>

namespace {

using RezaraduBytes = PuppetFuzzBytesFixture;

BOOL RunBoss(const std::string &str) {
  return rzzFuzzRezaradu(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(RezaraduBytes, TheSeedFightsAndDamagedOrRandomBytesEndWithoutAFault) {
  const std::string strSeed = rzzFuzzSeed();
  ASSERT_FALSE(strSeed.empty());
  rzzFuzzWorld();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_TRUE(RunBoss(strSeed));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_FALSE(RunBoss(std::string()));
  RunBoss(strSeed.substr(0, strSeed.size() / 2));
  for (size_t i = 0; i < strSeed.size(); i += 37) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    RunBoss(str);
  }
  std::mt19937 rng(104);
  for (INDEX i = 0; i < 4; i++) {
    std::string str(64 + i * 32, '\0');
    for (char &c : str) c = (char)(rng() & 0xFF);
    EXPECT_FALSE(RunBoss(str));
  }
}

}  // namespace
