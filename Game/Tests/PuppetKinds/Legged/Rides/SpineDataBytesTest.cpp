// The spine data and seat fuzz entry point on fixed inputs: the seed, none,
// cut ones and damaged ones fill the adjuster, and every climbing sequence
// on the test ride ends with a finite placement.
#include "Game/PuppetKinds/Fuzz/SpineDataFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

namespace {

using SpineDataBytes = PuppetFuzzBytesFixture;

BOOL SdbRun(const std::string &str) {
  return sdzFuzzSpineAndSeat(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(SpineDataBytes, WholeCutAndDamagedRecordsEndEverySequence) {
  const std::string strSeed = sdzFuzzSeed();
  ASSERT_GT(strSeed.size(), 2u);
  // The seed's one way seats the rider through its steps; the ways around
  // it have none.
  lpzFuzzWorld();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  INDEX ctSeated = -1;
  EXPECT_TRUE(sdzFuzzSpineAndSeat(reinterpret_cast<const uint8_t *>(strSeed.data()), strSeed.size(), &ctSeated));
  EXPECT_EQ(ctSeated, 1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_TRUE(SdbRun(std::string()));
  EXPECT_TRUE(SdbRun(strSeed.substr(0, strSeed.size() / 2)));
  for (size_t i = 0; i < strSeed.size(); i += strSeed.size() / 8 + 1) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    EXPECT_TRUE(SdbRun(str)) << "byte " << i;
  }
}

}  // namespace
