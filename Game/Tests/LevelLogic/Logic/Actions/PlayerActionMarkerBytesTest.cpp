// Player action markers from outside bytes: well-formed, cut short, damaged
// or holding values they cannot use, they run their 10 s of triggers and
// steps and go.
#include "Game/LevelLogic/Fuzz/ActionMarkerFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class PlacedActionMarkerBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL AmbRun(const std::string &str) {
  return pamFuzzActionMarker(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

INDEX AmbEntities(void) {
  CPuppetFuzzScope pfs(pupFuzzWorld());
  return wldGetCurrentWorld()->wo_cenEntities.Count();
}

}  // namespace

TEST_F(PlacedActionMarkerBytes, EachSeedRunsItsTenSecondsWhateverTheValuesAndLeavesNothingBehind) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const INDEX ctBefore = AmbEntities();
  for (PlayerAutoAction paa : {PAA_WAIT, PAA_USEITEM, PAA_RUN}) {
    SCOPED_TRACE(paa);
    const std::string strSeed = pamFuzzSeed(paa);
    EXPECT_TRUE(AmbRun(strSeed));
    EXPECT_EQ(AmbEntities(), ctBefore);
    EXPECT_FALSE(AmbRun(strSeed.substr(0, strSeed.size() / 2)));
    // Broken times and actions outside the actions: repaired.
    for (FLOAT fFrom : {0.25f, 0.5f}) {
      for (FLOAT fTo : {fNaN, -1.0f, 3e38f}) EXPECT_TRUE(AmbRun(tstWithWords(strSeed, fFrom, fTo)));
    }
    for (INDEX iAction : {0, 29, -1}) AmbRun(tstWithWords(strSeed, (INDEX)paa, iAction));
    for (size_t i = 0; i < strSeed.size(); i += 5) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      AmbRun(strDamaged);
    }
    EXPECT_EQ(AmbEntities(), ctBefore);
  }
}
