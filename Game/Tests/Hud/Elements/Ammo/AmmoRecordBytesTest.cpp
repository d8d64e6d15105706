// The ammunition list's, auto-aim marker's and blood spray's records as
// content holds them: read back with their numbers, and read from damaged
// bytes into a HUD that still draws its frame.
#include "Game/Fuzz/HudParamsDatabaseFuzzing.h"
#include "Game/Fuzz/Hud/HudAmmoOverlaysSeed.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks a seed of three HUD records field by field, then hands altered copies of the same bytes
// to the HUD fuzzer. Both tests start from hudAmmoAndOverlaysSeed(), so the numbers the second one
// replaces are numbers the first one has compared. Whole, halved and number-damaged copies have a
// fixed expected result, while copies with one changed byte need only be survived.
class AmmoRecordBytes : public PuppetFuzzBytesFixture {};

// Passes the size along with the data, so zero bytes inside the binary string do not end it early.
BOOL ArbRun(const std::string &str) {
  return hudFuzzParamsDatabase(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(AmmoRecordBytes, TheRecordsReadBackWithTheirNumbersAndNames) {
  const std::string strSeed = hudAmmoAndOverlaysSeed();
  Ptr<CHudElementsParamsDatabase> phed(
    filFuzzReadObject<CHudElementsParamsDatabase>(reinterpret_cast<const uint8_t *>(strSeed.data()), strSeed.size()));
  ASSERT_NE(phed.Get(), nullptr);
  ASSERT_EQ(phed->hed_chepHudElementsParams.Count(), 3);
  const auto *pahep = dynamic_cast<const CAmmoHudElementParams *>(phed->hed_chepHudElementsParams[0]);
  ASSERT_NE(pahep, nullptr);
  // Exact comparison works here because a float holds each of these numbers without rounding, as
  // 0.625 = 1/2 + 1/8.
  EXPECT_EQ(pahep->hep_vPosition, Vector2f(612.5f, 401.25f));
  EXPECT_EQ(pahep->hep_fIconStretch, 0.625f);
  EXPECT_EQ(pahep->hep_vFilterMargins, Vector2f(3.5f, 2.75f));
  EXPECT_EQ(pahep->hep_fIconBarSpacing, 1.375f);
  EXPECT_EQ(pahep->hep_fBarWidth, 2.875f);
  EXPECT_NE(dynamic_cast<const CAutoAimHudElementParams *>(phed->hed_chepHudElementsParams[1]), nullptr);
  EXPECT_NE(dynamic_cast<const CBloodSprayHudElementParams *>(phed->hed_chepHudElementsParams[2]), nullptr);
  // The editor's names.
  EXPECT_STREQ(static_cast<const CDataType_Struct *>(mdTypeOf<CAmmoHudElementParams>())->dtst_idDisplayName.GetName(), "Ammo");
  EXPECT_STREQ(static_cast<const CDataType_Struct *>(mdTypeOf<CAutoAimHudElementParams>())->dtst_idDisplayName.GetName(), "Auto aiming");
  EXPECT_STREQ(static_cast<const CDataType_Struct *>(mdTypeOf<CBloodSprayHudElementParams>())->dtst_idDisplayName.GetName(), "HUD blood spray");
}

TEST_F(AmmoRecordBytes, AnyReadRecordsMakeAHudThatDrawsAFrame) {
  const std::string strSeed = hudAmmoAndOverlaysSeed();
  EXPECT_TRUE(ArbRun(strSeed));
  // The half seed must fail, which also shows that the TRUE above is not the answer to every
  // input.
  EXPECT_FALSE(ArbRun(strSeed.substr(0, strSeed.size() / 2)));
  // Each value picks a field by its number, as 612.5 picks the position's x, and each run swaps in
  // one bad value.
  for (FLOAT fNumber : {612.5f, 0.625f, 3.5f, 1.375f, 2.875f}) {
    for (FLOAT fBad : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(), -1.0f}) {
      EXPECT_TRUE(ArbRun(tstWithWords(strSeed, fNumber, fBad)));
    }
  }
  for (size_t i = 0; i < strSeed.size(); i += 2) {
    std::string strDamaged = strSeed;
    // XOR with a nonzero mask changes the byte whatever it held, as 0x00 becomes 0x5A. The result
    // is ignored because the damage may or may not leave the records readable.
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    ArbRun(strDamaged);
  }
}
