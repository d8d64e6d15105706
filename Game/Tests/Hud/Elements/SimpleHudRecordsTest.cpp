// The simple elements' records as content holds them: written and read
// again with their own configurations, and read from damaged bytes into a
// HUD that still draws its frame.
#include "Game/Fuzz/HudParamsDatabaseFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds a small database of HUD element records, turns it into bytes, and uses those bytes in two
// ways. One test reads them back into objects and compares the fields with what was set. The other
// runs a HUD frame from them, first whole, then with float values swapped for extreme ones, then
// with single bytes changed. Both start from the same seed, so a float changed in the seed must
// also be changed in the expected values and in the list of numbers to swap.
class SimpleHudRecords : public PuppetFuzzBytesFixture {
protected:
  // A database of a points gauge with all three parts (always shown, so that
  // an ownerless HUD draws it), a flashlight gauge and an armour gauge with
  // no parts.
  static std::string SeedBytes(void) {
    Ptr<CHudElementsParamsDatabase> phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
    CPointsSimpleHudElementParams *phep =
      memNewTypedObject<CPointsSimpleHudElementParams>(mdTypeOf<CPointsSimpleHudElementParams>());
    phep->hep_rheRender = RHE_ALWAYS;
    // The floats set from here on are exact in binary, so the reading test can compare them with
    // plain equality. They also differ from one another, so a swapped number points to one field.
    phep->hep_vPosition = Vector2f(12.5f, 440.25f);
    phep->shep_bRelToPrevious = TRUE;
    CHudTextConfig *phtc = hudNewConfig(phep->shep_hhtcTextCfg);
    phtc->htc_vRelPos = Vector2f(40.75f, 2.125f);
    phtc->htc_haHorizontalAlign = HA_RIGHT;
    phtc->htc_fStretch = 1.375f;
    hudNewConfig(phep->shep_hhicIconCfg)->hic_fStretch = 0.625f;
    CHudBarConfig *phbc = hudNewConfig(phep->shep_hhbcBarCfg);
    phbc->hbc_fBarLength = 123.5f;
    phbc->hbc_fTilingHolderLength = 17.25f;
    phbc->hbc_bFlipH = TRUE;
    // The four bytes differ from one another, so a colour read back in another byte order would
    // fail the comparison.
    phbc->hbc_colHolder = 0x80402010UL;
    phed->hed_chepHudElementsParams.Add(phep);
    phed->hed_chepHudElementsParams.Add(
      memNewTypedObject<CFlashlightHudElementParams>(mdTypeOf<CFlashlightHudElementParams>()));
    phed->hed_chepHudElementsParams.Add(
      memNewTypedObject<CArmorSimpleHudElementParams>(mdTypeOf<CArmorSimpleHudElementParams>()));
    return filFuzzObjectBytes(mdTypeOf<CHudElementsParamsDatabase>(), phed.Get());
  }
};

// The length is passed along with the buffer, so zero bytes inside the data do not cut it short.
BOOL ShrRun(const std::string &str) {
  return hudFuzzParamsDatabase(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(SimpleHudRecords, ARecordReadsBackWithConfigurationsOfItsOwn) {
  const std::string strBytes = SeedBytes();
  Ptr<CHudElementsParamsDatabase> phed(filFuzzReadObject<CHudElementsParamsDatabase>(
    reinterpret_cast<const uint8_t *>(strBytes.data()), strBytes.size()));
  ASSERT_NE(phed.Get(), nullptr);
  ASSERT_EQ(phed->hed_chepHudElementsParams.Count(), 3);
  // The array holds base pointers. The cast yields null if the record came back as another class,
  // so it checks the stored type too.
  CPointsSimpleHudElementParams *phep = dynamic_cast<CPointsSimpleHudElementParams *>(phed->hed_chepHudElementsParams[0]);
  ASSERT_NE(phep, nullptr);
  EXPECT_EQ(phep->hep_vPosition, Vector2f(12.5f, 440.25f));
  EXPECT_TRUE(phep->shep_bRelToPrevious);
  EXPECT_EQ(phep->hep_rheRender, RHE_ALWAYS);
  const CHudTextConfig *phtc = phep->shep_hhtcTextCfg.Get();
  const CHudIconConfig *phic = phep->shep_hhicIconCfg.Get();
  const CHudBarConfig *phbc = phep->shep_hhbcBarCfg.Get();
  ASSERT_TRUE(phtc != nullptr && phic != nullptr && phbc != nullptr);
  EXPECT_EQ(phtc->htc_vRelPos, Vector2f(40.75f, 2.125f));
  EXPECT_EQ(phtc->htc_haHorizontalAlign, HA_RIGHT);
  EXPECT_EQ(phtc->htc_fStretch, 1.375f);
  EXPECT_EQ(phic->hic_fStretch, 0.625f);
  EXPECT_EQ(phbc->hbc_fBarLength, 123.5f);
  EXPECT_EQ(phbc->hbc_fTilingHolderLength, 17.25f);
  EXPECT_TRUE(phbc->hbc_bFlipH);
  EXPECT_EQ(phbc->hbc_colHolder, 0x80402010UL);
  EXPECT_NE(dynamic_cast<CFlashlightHudElementParams *>(phed->hed_chepHudElementsParams[1]), nullptr);
  const CSimpleHudElementParams *pshepBare = dynamic_cast<CSimpleHudElementParams *>(phed->hed_chepHudElementsParams[2]);
  ASSERT_NE(pshepBare, nullptr);
  // A configuration that was never made must come back as null, not as one filled with defaults.
  EXPECT_EQ(pshepBare->shep_hhtcTextCfg.Get(), nullptr);
  EXPECT_EQ(pshepBare->shep_hhbcBarCfg.Get(), nullptr);
}

TEST_F(SimpleHudRecords, AHudOfSimpleGaugesDrawsItsFrameWhateverTheBytes) {
  const std::string strSeed = SeedBytes();
  EXPECT_TRUE(ShrRun(strSeed));
  const FLOAT afBad[] = {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(), -1e30f,
                         0.0f};
  for (FLOAT fNumber : {12.5f, 440.25f, 40.75f, 2.125f, 1.375f, 0.625f, 123.5f, 17.25f}) {
    for (FLOAT fBad : afBad) {
      SCOPED_TRACE(testing::Message() << fNumber << " -> " << fBad);
      // Only a number's value changes here, so the run must still report success.
      EXPECT_TRUE(ShrRun(tstWithWords(strSeed, fNumber, fBad)));
    }
  }
  for (size_t i = 0; i < strSeed.size(); i += 2) {
    std::string strDamaged = strSeed;
    // XOR with a nonzero constant changes whatever byte is there: 0x00 becomes 0x5A and 0x5A
    // becomes 0x00.
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    // The result is ignored, since changed bytes may or may not still read as a database. The run
    // only has to come back.
    ShrRun(strDamaged);
  }
}
