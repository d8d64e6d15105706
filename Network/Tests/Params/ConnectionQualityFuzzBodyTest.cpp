// The connection-quality fuzz entries' bodies: the look's seed, cut,
// damaged and holding ratios that are no numbers; the bars' seed, cut, and
// words that make broken boxes, pings and ratios.
#include "Network/Fuzz/ConnectionQualityFuzzing.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

class ConnectionQualityFuzzBody : public testing::Test {
protected:
  // A counted reference, so the look that was set before the test stays alive while the fuzz body
  // puts its own in place.
  Ptr<CConnectionQualityParams> cqf_pcqpWas;
  void SetUp() override {
    thrRegisterMainThread();
    rttDeclareCore("Engine");
    cqf_pcqpWas = netGetConnectionQualityParams();
  }
  void TearDown() override {
    // The fuzz body must put back the look it found. The check comes before the restoring line,
    // which would otherwise hide a look left behind; restoring it anyway keeps a failure from
    // spreading to the next test.
    EXPECT_EQ(netGetConnectionQualityParams(), cqf_pcqpWas.Get());
    netSetConnectionQualityParams(cqf_pcqpWas.Get());
    cqf_pcqpWas = nullptr;
  }
};

// The answer tells whether the bytes could be read as a look, which is what the tests below rely
// on.
BOOL RunParams(const std::string &str) {
  return netFuzzConnectionQualityParams(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}
void RunBars(const std::string &str) {
  netFuzzConnectionQualityBars(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(ConnectionQualityFuzzBody, AnyReadLookDrawsItsPingsAndOthersAreRefused) {
  const std::string strSeed = netConnectionQualityParamsSeed();
  ASSERT_FALSE(strSeed.empty());
  // The seed carries its bar, so the bars are drawn.
  {
    Ptr<CConnectionQualityParams> pcqp(filFuzzReadObject<CConnectionQualityParams>(
      reinterpret_cast<const uint8_t *>(strSeed.data()), strSeed.size()));
    ASSERT_NE(pcqp.Get(), nullptr);
    EXPECT_NE(pcqp->cqp_ptxStarFull.Get(), nullptr);
    EXPECT_EQ(pcqp->cqp_fEmptyTransparencyRatio, 0.4f);
  }
  CLogLines ll;  // damaged files leave their error lines here
  EXPECT_TRUE(RunParams(strSeed));
  EXPECT_FALSE(RunParams(strSeed.substr(0, strSeed.size() / 2)));
  EXPECT_FALSE(RunParams(std::string()));
  // Damages one byte at a time, at 0, 3, 6 and so on, always starting from a whole seed. XOR with
  // a value other than zero is sure to change the byte: 0x00 becomes 0x5A. The answer is ignored,
  // because a changed byte may sit in a plain value and leave a readable file.
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    RunParams(strDamaged);
  }
}

TEST_F(ConnectionQualityFuzzBody, RatiosThatAreNoNumbersOrHugeStillDraw) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  for (FLOAT fBad : {fNaN, fInf, -fInf, -1.0f, 3e38f}) {
    SCOPED_TRACE(fBad);
    Ptr<CConnectionQualityParams> pcqp(new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams);
    // The bars are drawn only for a look that has a bar texture, so without this the bad ratios
    // would not reach the drawing.
    pcqp->cqp_ptxStarFull = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    pcqp->cqp_fStarSizeRatio = pcqp->cqp_fStarWidthRatio = pcqp->cqp_fStarSpacingRatio = fBad;
    pcqp->cqp_fSmallestHeightRatio = pcqp->cqp_fEmptyTransparencyRatio = fBad;
    // The look goes through its file form, so the bad values must survive writing and reading as
    // well as drawing.
    EXPECT_TRUE(RunParams(filFuzzObjectBytes(mdTypeOf<CConnectionQualityParams>(), pcqp.Get())));
  }
}

TEST_F(ConnectionQualityFuzzBody, AnyWordsDrawFiniteBarsOrNone) {
  const std::string strSeed = netConnectionQualityBarsSeed();
  ASSERT_EQ(strSeed.size(), sizeof(SConnectionQualityFuzzWords));
  RunBars(strSeed);
  // Lengths 0, 5, 10 and so on; most of them end in the middle of a four-byte word.
  for (size_t ct = 0; ct < strSeed.size(); ct += 5) RunBars(strSeed.substr(0, ct));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  for (FLOAT fBad : {fNaN, fInf, -fInf, -3e38f, 3e38f}) {
    // Word 0 keeps its seed value. Each run replaces a single word, for example bytes 8 to 11 for
    // iWord 2, so a failure points at one word and one value.
    for (INDEX iWord = 1; iWord < (INDEX)(strSeed.size() / 4); iWord++) {
      std::string str = strSeed;
      memcpy(str.data() + iWord * 4, &fBad, 4);
      RunBars(str);
    }
  }
  // The fixed start value makes the 500 inputs the same on each run, so a failure can be repeated.
  std::mt19937 rng(166);
  for (INDEX iRun = 0; iRun < 500; iRun++) {
    std::string str(sizeof(SConnectionQualityFuzzWords), '\0');
    for (char &ch : str) ch = (char)rng();
    RunBars(str);
  }
}

}  // namespace
