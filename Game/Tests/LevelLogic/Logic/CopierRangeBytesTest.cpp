// Copiers and range function callers from outside bytes: each kind's seed,
// cut short, with sizes that are no numbers, and damaged here and there,
// runs its 10 s and goes with everything it made.
#include "Game/LevelLogic/Fuzz/CopierRangeFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class CopierRangeBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL CrbRun(const std::string &str) {
  return crfFuzzCopierRange(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

INDEX CrbEntityCount(void) {
  CPuppetFuzzScope pfs(pupFuzzWorld());
  return wldGetCurrentWorld()->wo_cenEntities.Count();
}

}  // namespace

TEST_F(CopierRangeBytes, EachKindRunsItsTenSecondsWhateverTheValues) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // The world is shared between runs: each leaves it as it found it.
  EXPECT_TRUE(CrbRun(crfFuzzSeed(CRF_COPIER)));
  const INDEX ctEntities = CrbEntityCount();
  for (INDEX iKind = 0; iKind < CRF_KINDS; iKind++) {
    const std::string strSeed = crfFuzzSeed(iKind);
    ASSERT_GT(strSeed.size(), 1u) << iKind;
    EXPECT_TRUE(CrbRun(strSeed)) << iKind;
    EXPECT_FALSE(CrbRun(strSeed.substr(0, strSeed.size() / 2))) << iKind;
    for (FLOAT f : {20.0f, 4.0f}) CrbRun(tstWithWords(strSeed, f, fNaN));
    for (size_t i = 1; i < strSeed.size(); i += 7) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      CrbRun(strDamaged);
    }
  }
  // A copier that copies itself, with each copy a copier.
  EXPECT_TRUE(CrbRun(crfFuzzSeed(CRF_COPIER, TRUE)));
  EXPECT_FALSE(CrbRun(std::string()));
  EXPECT_EQ(CrbEntityCount(), ctEntities);
}
