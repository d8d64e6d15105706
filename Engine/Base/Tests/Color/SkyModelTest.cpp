// The clear-sky model's functions: the angle between directions at its
// limits, the Perez distribution relative to the zenith, the conversion of
// the equal-energy white, and the sun locator's date and time limits.

#include "Engine/Base/Color/SkyModel.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

TEST(SkyModel, AngleBetweenDirectionsIsZeroForEqualAndPiForOpposite) {
  EXPECT_EQ(mthSkyAngleBetween(0.7f, 1.3f, 0.7f, 1.3f), 0.0f);
  EXPECT_EQ(mthSkyAngleBetween(0.0f, 0.0f, 0.0f, 2.0f), 0.0f);
  EXPECT_NEAR(mthSkyAngleBetween(0.7f, 1.3f, 3.1415927f - 0.7f, 1.3f + 3.1415927f), 3.1415927f, 1e-3f);
  EXPECT_NEAR(mthSkyAngleBetween(0.0f, 0.0f, 1.0f, 0.0f), 1.0f, 1e-6f);
  // Where rounding puts the cosine of equal directions above 1 the angle is
  // still 0, never NaN.
  INDEX ctAboveOne = 0;
  for (INDEX i = 1; i < 400; i++) {
    const FLOAT fTheta = (FLOAT)i * 0.0039f;
    const FLOAT fCos = std::cos(0.0f) * std::sin(fTheta) * std::sin(fTheta) + std::cos(fTheta) * std::cos(fTheta);
    if (!(fCos > 1.0f)) continue;
    ctAboveOne++;
    EXPECT_EQ(mthSkyAngleBetween(fTheta, 0.4f, fTheta, 0.4f), 0.0f) << fTheta;
  }
  EXPECT_GT(ctAboveOne, 0);
}

TEST(SkyModel, TheRelativeDistributionIsOneAtTheZenith) {
  const SPerezCoefficients pc = {-1.0f, -0.32f, 10.0f, -3.0f, 0.45f};
  for (FLOAT fSun : {0.0f, 0.5f, 1.2f}) {
    EXPECT_EQ(mthPerezRelativeDistribution(pc, 0.0f, fSun, fSun), 1.0f) << fSun;
  }
  // F itself, at one point.
  const FLOAT fExpected = (1.0f + -1.0f * std::exp(-0.32f / std::cos(0.5f))) *
                          (1.0f + 10.0f * std::exp(-3.0f * 0.25f) + 0.45f * std::cos(0.25f) * std::cos(0.25f));
  EXPECT_FLOAT_EQ(mthPerezDistribution(pc, 0.5f, 0.25f), fExpected);
}

TEST(SkyModel, TheEqualEnergyWhiteBecomesUnitRGB) {
  const Vector3f v = colChromaticityToLinearRGB(1.0f / 3.0f, 1.0f / 3.0f, 1.0f);
  EXPECT_NEAR(v.x, 1.0f, 0.001f);
  EXPECT_NEAR(v.y, 1.0f, 0.001f);
  EXPECT_NEAR(v.z, 1.0f, 0.001f);
  const Vector3f vBlack = colChromaticityToLinearRGB(0.3f, 0.0f, 1.0f);
  EXPECT_EQ(vBlack.x + vBlack.y + vBlack.z, 0.0f);
}

TEST(SkyModel, TheSunLocatorKeepsARealDateAndTime) {
  struct SCase {
    INDEX aiIn[4];
    INDEX aiOut[4];
  } acases[] = {
    {{14, 31, 12, 30}, {12, 31, 12, 30}},
    {{2, 30, 5, 60}, {2, 28, 5, 59}},
    {{0, 0, -1, -5}, {1, 1, 0, 0}},
    {{4, 31, 24, 0}, {4, 30, 23, 0}},
    {{7, 31, 23, 59}, {7, 31, 23, 59}},
  };
  for (const SCase &c : acases) {
    CSunLocator sl;
    sl.sl_iMonth = c.aiIn[0];
    sl.sl_iDay = c.aiIn[1];
    sl.sl_iHour = c.aiIn[2];
    sl.sl_iMinutes = c.aiIn[3];
    sl.sl_fLatitude = 123.0f;
    sl.mdPostChange();
    EXPECT_EQ(sl.sl_iMonth, c.aiOut[0]);
    EXPECT_EQ(sl.sl_iDay, c.aiOut[1]);
    EXPECT_EQ(sl.sl_iHour, c.aiOut[2]);
    EXPECT_EQ(sl.sl_iMinutes, c.aiOut[3]);
    EXPECT_EQ(sl.sl_fLatitude, 123.0f);  // places are not limited
  }
}

}  // namespace
