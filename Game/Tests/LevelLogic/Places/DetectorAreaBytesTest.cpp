// A detector area's properties from outside bytes: the fuzz entry's seeds,
// cut short, with sizes that are not finite or damaged, run their 10 s and
// leave nothing behind.
#include "Game/LevelLogic/Fuzz/DetectorAreaFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class DetectorAreaBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL DabRun(const std::string &str) {
  return dtaFuzzDetectorArea(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

INDEX DabAreasLeft(void) {
  INDEX ct = 0;
  CDynamicContainer<CEntity> &cen = wldGetCurrentWorld()->wo_cenEntities;
  for (INDEX i = 0; i < cen.Count(); i++) {
    if (dynamic_cast<CDetectorAreaEntity *>(cen[i]) != nullptr) ct++;
  }
  return ct;
}

}  // namespace

TEST_F(DetectorAreaBytes, TheSeedsRunTheirTenSecondsWhateverTheValues) {
  for (BOOL bCustomOnParent : {FALSE, TRUE}) {
    const std::string strSeed = dtaFuzzDetectorAreaSeed(bCustomOnParent);
    ASSERT_FALSE(strSeed.empty());
    EXPECT_TRUE(DabRun(strSeed));
    EXPECT_FALSE(DabRun(strSeed.substr(0, strSeed.size() / 2)));
    EXPECT_FALSE(DabRun(std::string()));
    // Sizes not finite: read and repaired.
    EXPECT_TRUE(DabRun(tstWithWords(strSeed, 2.0f, std::numeric_limits<FLOAT>::infinity())));
    EXPECT_TRUE(DabRun(tstWithWords(strSeed, 3.0f, std::numeric_limits<FLOAT>::quiet_NaN())));
    for (size_t i = 1; i < strSeed.size(); i += 5) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      DabRun(strDamaged);
    }
    // The other runs of the same bytes.
    for (char chOptions = 0; chOptions < 4; chOptions++) DabRun(std::string(1, chOptions) + strSeed.substr(1));
  }
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  EXPECT_EQ(DabAreasLeft(), 0);
}
