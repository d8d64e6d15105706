// A multi-spawner's properties from outside bytes: the fuzz seed, cut
// short, damaged byte by byte, picks every index at every difficulty.
#include "Game/LevelLogic/Fuzz/MultiSpawnerFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

class MultiSpawnerBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL MbRun(const std::string &str) {
  return mspFuzzMultiSpawner(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(MultiSpawnerBytes, TheSeedAndItsDamagedFormsPickOnlyTheirOwnCopies) {
  const std::string strSeed = mspFuzzMultiSpawnerSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(MbRun(strSeed));
  EXPECT_FALSE(MbRun(strSeed.substr(0, strSeed.size() / 2)));
  // Counts below 0 and unknown difficulty bits, where the words still read.
  MbRun(tstWithWords(tstWithWords(strSeed, (SLONG)2, (SLONG)-7), (SLONG)0x30, (SLONG)0x7FFF0030));
  for (size_t i = 0; i < strSeed.size(); i += 5) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0xA5);
    MbRun(strDamaged);
  }
}
