// Launch ranges and throw descriptions from outside bytes: well-formed, cut
// short or damaged, the throws end without a fault.
#include "Game/Puppet/Fuzz/PuppetThrowFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

// A seed, its first half, an empty string and damaged copies of the seed go through the fuzz entry
// point. The fixture copies the global random state when it is constructed and TearDown puts it
// back, so draws made by the throws do not reach later tests.
class ThrowBytes : public PuppetFuzzBytesFixture {
protected:
  SRandomState tb_rs = mth_rsRandom;
  void TearDown(void) override {
    mth_rsRandom = tb_rs;
    PuppetFuzzBytesFixture::TearDown();
  }
};

TEST_F(ThrowBytes, AnyLaunchRangesAndThrowDescriptionsAreThrownWithoutAFault) {
  const std::string strSeed = pupFuzzThrowSeed();
  const auto Run = [](const std::string &str) {
    return pupFuzzThrow(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  pupFuzzWorld();
  pupFuzzToolsModel();
  // Taken after the world and the model are set up, so only reports raised by the seed's own run
  // count.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_TRUE(Run(strSeed));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_FALSE(Run(strSeed.substr(0, strSeed.size() / 2)));
  EXPECT_FALSE(Run(std::string()));
  // Each pass damages one byte of a fresh copy. The result is ignored, because a changed byte may
  // still describe a valid throw.
  for (size_t i = 0; i < strSeed.size(); i += 5) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    Run(str);
  }
}

}  // namespace
