// The summoner's fuzz entry point on fixed inputs: the seed, none, cut and
// damaged ones and random bytes all live ten seconds with a finite
// placement.
#include "Game/PuppetKinds/Fuzz/SummonerFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <gtest/gtest.h>
#include <random>

namespace {

class SummonerBytes : public PuppetFuzzBytesFixture {
protected:
  SRandomState sb_rsSaved{};
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    sb_rsSaved = mth_rsRandom;
  }
  void TearDown(void) override {
    mth_rsRandom = sb_rsSaved;
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL SbRun(const std::string &str) {
  return smzFuzzSummoner(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(SummonerBytes, TheSeedDamagedSeedsAndRandomBytesLiveWithAFinitePlacement) {
  const std::string strSeed = smzFuzzSeed();
  ASSERT_GT(strSeed.size(), 2u);
  BOOL bBoss = FALSE;
  EXPECT_TRUE(smzFuzzSummoner(reinterpret_cast<const uint8_t *>(strSeed.data()), strSeed.size(), &bBoss));
  EXPECT_TRUE(bBoss);
  EXPECT_TRUE(SbRun(std::string()));
  EXPECT_TRUE(SbRun(strSeed.substr(0, strSeed.size() / 2)));
  for (size_t i = 0; i < strSeed.size(); i += strSeed.size() / 6 + 1) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    EXPECT_TRUE(SbRun(str)) << "byte " << i;
  }
  // The chains alone, from random bytes: loops, wrong classes, odd ranges.
  std::mt19937 rng(104);
  for (INDEX iRun = 0; iRun < 3; iRun++) {
    std::string str = strSeed.substr(0, strSeed.size() - 7 * 6);
    for (INDEX i = 0; i < 60; i++) str.push_back((char)(rng() & 0xFF));
    EXPECT_TRUE(SbRun(str)) << "run " << iRun;
  }
}

}  // namespace
