// Damagers, environment damagers and the three holders from outside bytes:
// each kind's seed, cut short, holding values they cannot use or damaged
// here and there, runs its 10 s of triggers and goes.
#include "Game/LevelLogic/Fuzz/LogicHoldersFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class HolderBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL HbRun(const std::string &str) {
  return lhfFuzzLogicHolder(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(HolderBytes, EachKindRunsItsTenSecondsWhateverTheValues) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  for (INDEX iKind = 0; iKind < LHF_KINDS; iKind++) {
    const std::string strSeed = lhfFuzzSeed(iKind);
    ASSERT_GT(strSeed.size(), 1u) << iKind;
    EXPECT_TRUE(HbRun(strSeed)) << iKind;
    EXPECT_FALSE(HbRun(strSeed.substr(0, strSeed.size() / 2))) << iKind;
    // The seeds' floats not finite, their enumerations outside their range:
    // read and repaired, or refused whole.
    for (FLOAT f : {12.9f, 5.0f, 0.5f, 2.0f, 1.0f}) HbRun(tstWithWords(strSeed, f, fNaN));
    HbRun(tstWithWords(strSeed, (SLONG)DMT_COLD, (SLONG)77));
    HbRun(tstWithWords(strSeed, (SLONG)MT_HEAVY, (SLONG)9));
    HbRun(tstWithWords(strSeed, (SLONG)3, (SLONG)-7));
    for (size_t i = 1; i < strSeed.size(); i += 7) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      HbRun(strDamaged);
    }
  }
  EXPECT_FALSE(HbRun(std::string()));
}
