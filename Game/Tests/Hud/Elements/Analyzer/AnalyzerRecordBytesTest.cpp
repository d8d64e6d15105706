// The analyser's record as content holds it: read back from its bytes, and
// read from bytes whose durations, counts and source are no sane numbers
// into a HUD that still makes its frame.
#include "Game/Fuzz/HudParamsDatabaseFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds a database with one analyser record, turns it into bytes and uses those bytes both for a
// read-back check and as the base for damaged copies. The damage works by value: a number written
// in SeedBytes() is looked up again by the test, so the two lists must be changed together. Copies
// with replaced numbers must still give TRUE, while copies with one changed byte have no expected
// result.
class AnalyzerRecordBytes : public PuppetFuzzBytesFixture {
protected:
  // A database of one analyser record with numbers of its own.
  static std::string SeedBytes(void) {
    Ptr<CHudElementsParamsDatabase> phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
    CAnalyzeObjectParams *paop = memNewTypedObject<CAnalyzeObjectParams>(mdTypeOf<CAnalyzeObjectParams>());
    paop->hep_rheRender = RHE_ALWAYS;
    // These numbers differ from the default record's, such as 0.625 against 0.5 here, so a field
    // left at that default would not pass for one that was read.
    paop->aop_fFocusingDuration = 0.625f;
    paop->aop_fScanningDuration = 0.875f;
    paop->aop_fPPIntroduce = 0.375f;
    paop->aop_fPPRemove = 1.125f;
    paop->aop_vFocuseSource = Vector2f(0.25f, 0.75f);
    // An unusual count, so that replacing it by value is unlikely to touch another word of the
    // bytes.
    paop->aop_ctHighlightedEdges = 7654321;
    paop->aop_idModifiedColorProperty = IDENT("base color");
    phed->hed_chepHudElementsParams.Add(paop);
    return filFuzzObjectBytes(mdTypeOf<CHudElementsParamsDatabase>(), phed.Get());
  }
};

BOOL ArbRun(const std::string &str) {
  return hudFuzzParamsDatabase(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(AnalyzerRecordBytes, TheRecordReadsBackAndDamagedNumbersStillMakeAHud) {
  const std::string strSeed = SeedBytes();
  // With no bytes the damage loop at the end would run zero times and pass without testing
  // anything.
  ASSERT_FALSE(strSeed.empty());
  Ptr<CHudElementsParamsDatabase> phed(filFuzzReadObject<CHudElementsParamsDatabase>(
    reinterpret_cast<const uint8_t *>(strSeed.data()), strSeed.size()));
  ASSERT_NE(phed.Get(), nullptr);
  ASSERT_EQ(phed->hed_chepHudElementsParams.Count(), 1);
  const CAnalyzeObjectParams *paop = dynamic_cast<CAnalyzeObjectParams *>(phed->hed_chepHudElementsParams[0]);
  ASSERT_NE(paop, nullptr);
  EXPECT_EQ(paop->aop_fFocusingDuration, 0.625f);
  EXPECT_EQ(paop->aop_fPPRemove, 1.125f);
  EXPECT_EQ(paop->aop_vFocuseSource, Vector2f(0.25f, 0.75f));
  EXPECT_EQ(paop->aop_ctHighlightedEdges, 7654321);
  EXPECT_EQ(paop->aop_idModifiedColorProperty, IDENT("base color"));

  EXPECT_TRUE(ArbRun(strSeed));
  // The last value is finite but far below zero, so a check for finite numbers alone does not
  // catch it.
  const FLOAT afBad[] = {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(), -1e30f};
  for (FLOAT fNumber : {0.625f, 0.875f, 0.375f, 1.125f, 0.25f, 0.75f}) {
    for (FLOAT fBad : afBad) {
      SCOPED_TRACE(testing::Message() << fNumber << " -> " << fBad);
      EXPECT_TRUE(ArbRun(tstWithWords(strSeed, fNumber, fBad)));
    }
  }
  // The counts tried are just below zero and near both ends of the 32-bit range. Naming INDEX
  // gives the literal and the replacement one type.
  for (INDEX iBad : {-1, -2147483647, 2147483647}) EXPECT_TRUE(ArbRun(tstWithWords<INDEX>(strSeed, 7654321, iBad)));
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    // A fresh copy each round keeps the damage to one byte, at offsets 0, 3, 6 and so on.
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    ArbRun(strDamaged);
  }
}
