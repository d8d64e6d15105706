// Text effect and background configurations from outside bytes, as the fuzz
// entry point takes them: the seed, cut short, with numbers that are no
// numbers, and damaged byte by byte; a queue draws frames with whatever was
// read.
#include "Game/Fuzz/Hud/TextEffectConfigFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class TextEffectConfigBytes : public PuppetFuzzBytesFixture {
protected:
  BOOL tcb_bFilledTable = FALSE;
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    tfxFuzzDeclareTypes();
    if (!mthIsRandomVectorTableFilled()) {
      mthInitRandomVectorTable();
      tcb_bFilledTable = TRUE;
    }
  }
  void TearDown(void) override {
    if (tcb_bFilledTable) mthClearRandomVectorTable();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL TcbRun(const std::string &str) {
  return tfxFuzzConfigurations(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(TextEffectConfigBytes, AnyReadConfigurationDrawsAQueue) {
  const std::string strSeed = tfxFuzzSeed();
  ASSERT_GT(strSeed.size(), 8u);
  const Time tmBefore = tim_tmCurrentTime;
  CGfxDevice *pgdBefore = gfx_pGfxDevice;
  EXPECT_TRUE(TcbRun(strSeed));
  // Either configuration alone.
  Ptr<CTextEffectConfiguration> ptfxc = tfxFuzzSeedConfiguration();
  Ptr<CTextFXBcgConfig> ptfxbc = tfxFuzzSeedBackground();
  const std::string strConfiguration = filFuzzObjectBytes(mdTypeOf<CTextEffectConfiguration>(), ptfxc.Get());
  const std::string strBackground = filFuzzObjectBytes(mdTypeOf<CTextFXBcgConfig>(), ptfxbc.Get());
  EXPECT_TRUE(TcbRun(tfxFuzzBytes(strConfiguration, "")));
  EXPECT_TRUE(TcbRun(tfxFuzzBytes("", strBackground)));
  // The two the other way round are neither.
  EXPECT_FALSE(TcbRun(tfxFuzzBytes(strBackground, strConfiguration)));
  EXPECT_FALSE(TcbRun(strSeed.substr(0, strSeed.size() / 4)));
  EXPECT_FALSE(TcbRun(std::string()));
  EXPECT_FALSE(TcbRun(std::string("\xFF\xFF\xFF\xFF", 4)));
  // Times and delays that are no numbers.
  for (FLOAT fNumber : {0.75f, 1.25f, 0.125f, 0.5f}) {
    for (FLOAT fBad : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(), -1.0f}) {
      const std::string strBad = tstWithWords(strSeed, fNumber, fBad);
      EXPECT_NE(strBad, strSeed) << fNumber;
      EXPECT_TRUE(TcbRun(strBad)) << fNumber << " as " << fBad;
    }
  }
  // Damaged bytes: whatever reads, draws.
  for (size_t i = 4; i < strSeed.size(); i += 7) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    TcbRun(str);
  }
  EXPECT_EQ(tim_tmCurrentTime.value, tmBefore.value);
  EXPECT_EQ(gfx_pGfxDevice, pgdBefore);
}
