// The bars from outside bytes: a HUD parameter database whose bars are
// always drawn, read whole, cut short, with sizes of no number or damaged
// byte by byte; the HUD made from it draws a frame.
#include "Game/Fuzz/HudParamsDatabaseFuzzing.h"
#include "Game/Fuzz/Hud/BarsParamsSeed.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class BarsParamsBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL BpbRun(const std::string &str) {
  return hudFuzzParamsDatabase(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(BarsParamsBytes, ADatabaseWithDrawnBarsReadsBackAndAnyDamageStillDrawsAFrame) {
  const std::string strSeed = hudBarsParamsDatabaseSeed();
  ASSERT_FALSE(strSeed.empty());
  // The bytes hold the bars' pieces.
  Ptr<CHudElementsParamsDatabase> phed(
    filFuzzReadObject<CHudElementsParamsDatabase>(reinterpret_cast<const uint8_t *>(strSeed.data()), strSeed.size()));
  ASSERT_NE(phed.Get(), nullptr);
  const CImageMatrix *pimFill = phed->hed_chpCommonSimpleHudElmParams.cshep_pimBarFill.Get();
  ASSERT_NE(pimFill, nullptr);
  EXPECT_NE(pimFill->wim_ptexTexture.Get(), nullptr);
  INDEX ctBars = 0;
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    if (dynamic_cast<CBarHudElementParams *>(phed->hed_chepHudElementsParams[i]) != nullptr) ctBars++;
  }
  EXPECT_EQ(ctBars, 2);
  phed = nullptr;

  EXPECT_TRUE(BpbRun(strSeed));
  EXPECT_FALSE(BpbRun(strSeed.substr(0, strSeed.size() / 2)));
  // The bar's default sizes (bar 180 x 30, spacing 5, filter margin 10) turned into no numbers.
  for (FLOAT fNumber : {180.0f, 30.0f, 5.0f, 10.0f}) {
    for (FLOAT fBad : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(), -1e30f}) {
      EXPECT_TRUE(BpbRun(tstWithWords(strSeed, fNumber, fBad))) << fNumber << " " << fBad;
    }
  }
  for (size_t i = 0; i < strSeed.size(); i += 5) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    BpbRun(strDamaged);
  }
}
