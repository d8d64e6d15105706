// Sound effect, environment box and static vibration properties from
// outside bytes: well-formed, cut short, holding values they cannot use or
// damaged byte by byte, the entity is set up, booted, commanded and deleted.
#include "Game/Fuzz/Environment/SoundVibrationFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class SoundVibrationBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL SvbRun(const std::string &str) {
  return svfFuzzSoundVibration(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(SoundVibrationBytes, AnEntityOfAnyReadPropertiesTakesItsCommandsAndGoes) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // Each seed with a number of its own turned into one that is no number.
  const struct {
    std::string strSeed;
    FLOAT fNumber;
  } acase[] = {{svfSoundEffectSeed(), 12.0f}, {svfEnvSFXSeed(), 5.0f}, {svfStaticVibrationSeed(), 1.5f}};
  for (const auto &c : acase) {
    ASSERT_FALSE(c.strSeed.empty());
    EXPECT_TRUE(SvbRun(c.strSeed));
    EXPECT_FALSE(SvbRun(c.strSeed.substr(0, c.strSeed.size() / 2)));
    EXPECT_TRUE(SvbRun(tstWithWords(c.strSeed, c.fNumber, fNaN)));
    EXPECT_TRUE(SvbRun(tstWithWords(c.strSeed, c.fNumber, -fInf)));
    for (size_t i = 0; i < c.strSeed.size(); i += 3) {
      std::string strDamaged = c.strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      SvbRun(strDamaged);
    }
  }
}
