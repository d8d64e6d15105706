// The legged puppets' fuzz entry point on fixed inputs: default records,
// none, cut ones and damaged ones all end in a walk whose placement stays
// finite.
#include "Game/PuppetKinds/Fuzz/LeggedPuppetFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

namespace {

using LeggedPuppetBytes = PuppetFuzzBytesFixture;

BOOL LpbRun(const std::string &str) {
  return lpzFuzzLeggedWalk(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(LeggedPuppetBytes, WholeCutAndDamagedRecordsWalkWithAFinitePlacement) {
  const std::string strSeed = lpzFuzzSeed();
  ASSERT_GT(strSeed.size(), 2u);
  // The floor world is made first: the guards it may trip are not the
  // puppet's.
  lpzFuzzWorld();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_TRUE(LpbRun(strSeed));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_TRUE(LpbRun(std::string()));
  EXPECT_TRUE(LpbRun(strSeed.substr(0, strSeed.size() / 2)));
  for (size_t i = 0; i < strSeed.size(); i += strSeed.size() / 8 + 1) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    EXPECT_TRUE(LpbRun(str)) << "byte " << i;
  }
}

}  // namespace
