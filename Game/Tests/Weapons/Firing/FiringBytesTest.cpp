// Weapon parameters from outside bytes, fired, charged and spun with any
// choices: well-formed, cut short or holding values no duration should
// have, the weapon keeps to its states and every step ends.
#include "Game/Weapons/Fuzz/WeaponFiringFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <cstring>
#include <limits>

namespace {

using FiringBytes = PuppetFuzzBytesFixture;

INDEX RunBytes(const std::string &str) { return wpnFuzzFiring(reinterpret_cast<const uint8_t *>(str.data()), str.size()); }

// The seed with every float of the parameters that equals fFrom replaced.
std::string WithFloats(std::string str, FLOAT fFrom, FLOAT fTo) {
  for (size_t i = 4; i + sizeof(FLOAT) <= str.size(); i++) {
    FLOAT f;
    memcpy(&f, str.data() + i, sizeof(f));
    if (f == fFrom) memcpy(str.data() + i, &fTo, sizeof(fTo));
  }
  return str;
}

}  // namespace

TEST_F(FiringBytes, AnyChoicesAndDamagedParametersFireWithoutAFault) {
  const std::string strSeed = wpnFuzzFiringSeed();
  EXPECT_EQ(RunBytes(strSeed), 1);
  EXPECT_EQ(RunBytes(strSeed.substr(0, 3)), -1);
  EXPECT_EQ(RunBytes(strSeed.substr(0, strSeed.size() / 2)), -1);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // Recoils, charging and spin times of nothing, below nothing and of no
  // number; a spin speed without end.
  for (const FLOAT fBad : {0.0f, -1.0f, fNaN, fInf, 1e-9f}) {
    std::string str = WithFloats(WithFloats(WithFloats(strSeed, 0.1f, fBad), 0.2f, fBad), 0.5f, fBad);
    str = WithFloats(WithFloats(str, 3.0f, fBad), 500.0f, fBad == 1e-9f ? fInf : fBad);
    for (const char cCharging : {0, 1, 2, 3}) {
      for (const char cIndex : {0, 3, 6, 16}) {
        str[0] = cIndex;
        str[1] = cCharging;
        str[2] = (char)0xA5;
        str[3] = (char)(cIndex & 3);
        EXPECT_EQ(RunBytes(str), 1) << fBad << " " << (int)cCharging << " " << (int)cIndex;
      }
    }
  }
}
