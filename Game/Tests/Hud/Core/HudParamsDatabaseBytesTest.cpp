// The HUD parameter database from outside bytes: well-formed, cut short,
// with a resolution graph whose points are no numbers, or damaged byte by
// byte; the HUD made from it keeps to its records and draws a frame.
#include "Game/Fuzz/HudParamsDatabaseFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class HudParamsDatabaseBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL HpdRun(const std::string &str) {
  return hudFuzzParamsDatabase(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(HudParamsDatabaseBytes, AnyReadDatabaseMakesAHudThatDrawsAFrame) {
  const std::string strSeed = hudParamsDatabaseSeed();
  ASSERT_FALSE(strSeed.empty());
  {
    // The record of the record base is left out with its error line.
    CLogLines ll(LL_ERROR);
    EXPECT_TRUE(HpdRun(strSeed));
    EXPECT_EQ(ll.Count(LL_ERROR, "Error creating hud element from params of type CHudElementParams!"), 1);
  }
  EXPECT_FALSE(HpdRun(strSeed.substr(0, strSeed.size() / 2)));
  EXPECT_FALSE(HpdRun(std::string()));
  for (FLOAT fNumber : {1080.0f, 1.5f}) {
    for (FLOAT fBad : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(), -1.0f}) {
      EXPECT_TRUE(HpdRun(tstWithWords(strSeed, fNumber, fBad)));
    }
  }
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    HpdRun(strDamaged);
  }
}
