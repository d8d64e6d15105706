// Item kinds from outside bytes: the seeds, damaged bytes and values no
// item should have; each is made and picked without harm.
#include "Game/Items/Fuzz/ItemKindsFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class ItemKindsFuzzBytes : public PuppetFuzzBytesFixture {};

BOOL RunItemKindsBytes(const std::string &str) {
  return itmFuzzItemKinds(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(ItemKindsFuzzBytes, TheSeedsMakeItemsAndDamagedBytesNone) {
  for (const std::string &strSeed : {itmFuzzKeySeed(), itmFuzzGenericSeed(), itmFuzzPowerUpSeed()}) {
    EXPECT_TRUE(RunItemKindsBytes(strSeed));
    // Cut short anywhere: never harm.
    for (size_t ct = 0; ct < strSeed.size(); ct += 11) RunItemKindsBytes(strSeed.substr(0, ct));
  }
  EXPECT_FALSE(RunItemKindsBytes(""));
  // Properties of another class are no item of these kinds.
  EXPECT_FALSE(RunItemKindsBytes(itmFuzzItemKindsBytes(mdTypeOf<CBaseItemProperties>(),
                                                       new (mdTypeOf<CBaseItemProperties>()) CBaseItemProperties)));
}

TEST_F(ItemKindsFuzzBytes, KeysOfAnyTypeAndSizeArePicked) {
  const struct {
    INDEX iType;
    FLOAT fSize;
  } acase[] = {
    {11, 1.0f}, {36, 1.0f}, {-5, 1.0f}, {KIT_RAKEY, std::numeric_limits<FLOAT>::quiet_NaN()},
    {KIT_RAKEY, std::numeric_limits<FLOAT>::infinity()}, {KIT_MOONKEY, -3.0f},
  };
  for (const auto &c : acase) {
    CVQ1KeyItemProperties *pkip = new (mdTypeOf<CVQ1KeyItemProperties>()) CVQ1KeyItemProperties;
    pkip->ep_kitType = (KeyItemType)c.iType;
    pkip->ep_fSize = c.fSize;
    EXPECT_TRUE(RunItemKindsBytes(itmFuzzItemKindsBytes(mdTypeOf<CVQ1KeyItemProperties>(), pkip)))
      << c.iType << " " << c.fSize;
  }
}

}  // namespace
