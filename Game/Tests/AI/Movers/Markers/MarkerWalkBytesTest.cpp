// Marker walks over chains made from outside bytes: the seed, cut and
// damaged copies and bytes that hold nothing end without a fault.
#include "Game/AI/Fuzz/MarkerWalkFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

namespace {

using MarkerWalkBytes = PuppetFuzzBytesFixture;

TEST_F(MarkerWalkBytes, TheSeedItsCutAndDamagedCopiesAndNoBytesWalkWithoutAFault) {
  const std::string strSeed = aiFuzzMarkerWalkSeed();
  const auto Run = [](const std::string &str) {
    return aiFuzzMarkerWalk(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  // The test world is made first: the guards it may trip are not the walks'.
  pupFuzzWorld();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_TRUE(Run(strSeed));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_TRUE(Run(std::string()));
  EXPECT_TRUE(Run(strSeed.substr(0, strSeed.size() / 2)));
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    SCOPED_TRACE(i);
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0xA5);
    EXPECT_TRUE(Run(str));
  }
  // Raw floats: every member and position as a file's bits could hold them.
  std::string strRaw = strSeed;
  strRaw[0] = (char)(strRaw[0] | 1);
  EXPECT_TRUE(Run(strRaw));
  std::string strNaN(200, (char)0xFF);
  EXPECT_TRUE(Run(strNaN));
}

TEST_F(MarkerWalkBytes, TheSeedIsAFiveMarkerChainWithOneRecordOfEachKindThatTheWalksCover) {
  const std::string strSeed = aiFuzzMarkerWalkSeed();
  const SMarkerWalkInput mwi =
    aiFuzzDecodeMarkerWalk(reinterpret_cast<const uint8_t *>(strSeed.data()), strSeed.size());
  ASSERT_EQ(mwi.aMarkers.size(), 5u);
  EXPECT_EQ(mwi.aMarkers[4].vPosition, Vector3f(20, 0, -8));
  EXPECT_EQ(mwi.aMarkers[4].ubNext, 5);
  EXPECT_EQ(mwi.aLeaps.size(), 1u);
  EXPECT_EQ(mwi.aRunOvers.size(), 1u);
  ASSERT_EQ(mwi.aSpots.size(), 1u);
  EXPECT_EQ(mwi.aSpots[0].hsp_hstHidingSpotType, HST_WALL);
  EXPECT_EQ(mwi.slOnLast, BOLM_GO_BACK);
  EXPECT_FLOAT_EQ(mwi.fCheckPeriod, 2.0f);
  EXPECT_EQ(mwi.vFoe, Vector3f(10, 0, -20));
  // The ordered walk goes to and fro over the whole chain, the random one
  // hops between markers, and the nearest to the foe is reached.
  INDEX actVisited[5] = {0, 0, 0, 0, 0};
  EXPECT_TRUE(aiFuzzMarkerWalk(reinterpret_cast<const uint8_t *>(strSeed.data()), strSeed.size(), actVisited));
  EXPECT_EQ(actVisited[0], 5);
  EXPECT_GE(actVisited[1], 3);
  EXPECT_GE(actVisited[2], 1);
}

}  // namespace
