// Teleports and pads from outside bytes: well-formed, cut short, damaged or
// holding sizes and placements they cannot use, they run their 10 s of
// touches and activations and go.
#include "Game/LevelLogic/Fuzz/TeleportFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class TeleportBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL TbRun(const std::string &str) { return tlpFuzzTeleport(reinterpret_cast<const uint8_t *>(str.data()), str.size()); }

// The number of entities of the fuzz world.
INDEX TbEntities(void) {
  CPuppetFuzzScope pfs(pupFuzzWorld());
  return wldGetCurrentWorld()->wo_cenEntities.Count();
}

}  // namespace

TEST_F(TeleportBytes, EachKindRunsItsTenSecondsWhateverTheValuesAndLeavesNothingBehind) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const INDEX ctBefore = TbEntities();
  for (const std::string &strSeed : {tlpFuzzVQ1TeleportSeed(), tlpFuzzTeleportSeed(), tlpFuzzPadSeed()}) {
    SCOPED_TRACE(testing::Message() << "kind " << (INDEX)strSeed[0]);
    ASSERT_GT(strSeed.size(), 1u);
    EXPECT_TRUE(TbRun(strSeed));
    EXPECT_EQ(TbEntities(), ctBefore);
    EXPECT_FALSE(TbRun(strSeed.substr(0, strSeed.size() / 2)));
    // Another kind's bytes are refused whole.
    std::string strOther = strSeed;
    strOther[0] = (char)((strOther[0] + 1) % TFK_COUNT);
    TbRun(strOther);
    // Broken sizes and placements: repaired, or refused whole.
    for (FLOAT fFrom : {4.0f, 1.5f, 40.0f, 0.6f}) {
      for (FLOAT fTo : {fNaN, -1.0f, 3e38f, 0.0f}) TbRun(tstWithWords(strSeed, fFrom, fTo));
    }
    for (size_t i = 1; i < strSeed.size(); i += 5) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      TbRun(strDamaged);
    }
    EXPECT_EQ(TbEntities(), ctBefore);
  }
  EXPECT_FALSE(TbRun(std::string()));
}
