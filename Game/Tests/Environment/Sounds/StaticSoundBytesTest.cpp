// A static sound's properties from outside bytes: well-formed, cut short,
// holding values it cannot use or damaged byte by byte, the sound is set
// up, booted, given every command and deleted.
#include "Game/Fuzz/WorldObjects/StaticSoundFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class StaticSoundBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL SsbRun(const std::string &str) {
  return ssfFuzzStaticSound(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(StaticSoundBytes, ASoundOfAnyReadPropertiesTakesEveryCommandAndGoes) {
  const std::string strSeed = ssfFuzzStaticSoundSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(SsbRun(strSeed));
  EXPECT_FALSE(SsbRun(strSeed.substr(0, strSeed.size() / 2)));
  // Ranges that are no numbers: repaired, then brought into their limits.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  EXPECT_TRUE(SsbRun(tstWithWords(tstWithWords(strSeed, 12.0f, fNaN), 0.05f, -fNaN)));
  EXPECT_TRUE(SsbRun(tstWithWords(strSeed, 6.0f, std::numeric_limits<FLOAT>::infinity())));
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    SsbRun(strDamaged);
  }
}
