// The Ved-Ozi's fuzz entry point on fixed inputs: default records, none,
// cut, damaged and random ones all end in 10 s of a sound devil.
#include "Game/PuppetKinds/Fuzz/VedOziFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <random>
#include <gtest/gtest.h>

namespace {

using VedOziBytes = PuppetFuzzBytesFixture;

BOOL VobRun(const std::string &str) {
  return vozFuzzVedOzi(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(VedOziBytes, WholeCutDamagedAndRandomRecordsLeaveASoundDevil) {
  const std::string strSeed = vozFuzzSeed();
  ASSERT_GT(strSeed.size(), 2u);
  EXPECT_TRUE(VobRun(strSeed));
  EXPECT_TRUE(VobRun(std::string()));
  EXPECT_TRUE(VobRun(strSeed.substr(0, strSeed.size() / 2)));
  for (size_t i = 0; i < strSeed.size(); i += strSeed.size() / 4 + 1) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    EXPECT_TRUE(VobRun(str)) << "byte " << i;
  }
  std::mt19937 rng(104);
  for (INDEX iRun = 0; iRun < 2; iRun++) {
    std::string str(64 + rng() % 256, '\0');
    for (char &ch : str) ch = (char)(rng() & 0xFF);
    EXPECT_TRUE(VobRun(str)) << "random run " << iRun;
  }
}

}  // namespace
