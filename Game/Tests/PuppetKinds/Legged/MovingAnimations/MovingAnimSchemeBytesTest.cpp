// The moving animation scheme's fuzz entry point on fixed inputs: a scheme
// with a base chain, one whose chain loops, none, cut and damaged ones all
// end with every animation at a sound speed.
#include "Game/PuppetKinds/Fuzz/MovingAnimSchemeFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

namespace {

using MovingAnimSchemeBytes = PuppetFuzzBytesFixture;

BOOL MabRun(const std::string &str) {
  return mazFuzzMovingAnims(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(MovingAnimSchemeBytes, ChainsLoopsCutAndDamagedSchemesPlayAtSoundSpeeds) {
  const std::string strChain = mazFuzzSeed(FALSE);
  const std::string strLoop = mazFuzzSeed(TRUE);
  ASSERT_FALSE(strChain.empty());
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_TRUE(MabRun(strChain));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  dbgRearmCodeGuardSites();
  EXPECT_TRUE(MabRun(strLoop));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_TRUE(MabRun(std::string()));
  EXPECT_TRUE(MabRun(strChain.substr(0, strChain.size() / 2)));
  for (size_t i = 0; i < strLoop.size(); i += strLoop.size() / 8 + 1) {
    std::string str = strLoop;
    str[i] = (char)(str[i] ^ 0x5A);
    EXPECT_TRUE(MabRun(str)) << "byte " << i;
  }
}

}  // namespace
