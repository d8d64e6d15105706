// A static model's properties from outside bytes: well-formed, cut short,
// holding values it cannot use or damaged byte by byte, the model is set
// up, booted, stepped and deleted.
#include "Game/Fuzz/WorldObjects/StaticModelPropertiesFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class StaticModelPropertiesBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL SmbRun(const std::string &str) {
  return smpFuzzStaticModelProperties(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(StaticModelPropertiesBytes, AModelOfAnyReadPropertiesLivesItsStepsAndGoes) {
  const std::string strSeed = smpFuzzStaticModelPropertiesSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(SmbRun(strSeed));
  EXPECT_FALSE(SmbRun(strSeed.substr(0, strSeed.size() / 2)));
  // Distances not finite: repaired.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  EXPECT_TRUE(SmbRun(tstWithWords(tstWithWords(strSeed, 7.0f, fNaN), 50.0f, -fNaN)));
  // The collision type outside its range: refused by the reader, or repaired.
  SmbRun(tstWithWords(strSeed, (SLONG)CT_BLOCK_PLAYER, (SLONG)99));
  for (size_t i = 0; i < strSeed.size(); i += 5) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    SmbRun(strDamaged);
  }
}
