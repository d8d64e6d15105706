// A shooter's saved settings from outside bytes: well-formed, cut short or
// holding values it cannot fire with, the settings are repaired and every
// volley and projectile ends.
#include "Game/Projectiles/Fuzz/ShooterFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <cstring>
#include <limits>

namespace {

class ShooterBytes : public PuppetFuzzBytesFixture {
protected:
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    shoForgetRepairReports();
  }
  void TearDown(void) override {
    shoForgetRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

INDEX RunBytes(const std::string &str) { return shoFuzzShooter(reinterpret_cast<const uint8_t *>(str.data()), str.size()); }

}  // namespace

TEST_F(ShooterBytes, AnyBytesFireWithRepairedSettings) {
  const std::string strSeed = shoFuzzShooterSeed();
  EXPECT_EQ(RunBytes(strSeed), 1);
  EXPECT_EQ(RunBytes(strSeed.substr(0, strSeed.size() / 2)), -1);
  EXPECT_EQ(RunBytes(std::string()), -1);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (const FLOAT fBad : {fNaN, fInf, -fInf}) {
    // The reach, the ring, the scatter distance and the pattern's stretch.
    std::string str = tstWithWords(tstWithWords(strSeed, 100.0f, fBad), 0.5f, fBad);
    str = tstWithWords(tstWithWords(str, 10.0f, fBad), 1.0f, fBad);
    EXPECT_NE(RunBytes(str), 0) << fBad;
  }
  // A count beyond the volley's most, a bullet type and a damage type that
  // do not exist.
  EXPECT_NE(RunBytes(tstWithWords(strSeed, (SLONG)3, (SLONG)2000000000)), 0);
  EXPECT_NE(RunBytes(tstWithWords(strSeed, (SLONG)BT_RAY_NO_TRAIL, (SLONG)77)), 0);
  EXPECT_NE(RunBytes(tstWithWords(strSeed, (SLONG)DMT_BULLET, (SLONG)-9)), 0);
  // Every single byte damaged in turn.
  for (size_t i = 0; i < strSeed.size(); i++) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0xA5);
    EXPECT_NE(RunBytes(str), 0) << i;
  }
}
