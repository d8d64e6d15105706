// The arithmetic of the lights: lamp efficacies and intensities, the colour
// conversions, the preview colour, the fall-off of old data and the sun's
// position.

#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Environment/Lights/RealLifeLampConverter.h"
#include "Engine/Base/Color/SkyModel.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(LightConversions, LampTypesHaveTheirEfficaciesAndOtherValuesNone) {
  const struct {
    SLONG slType;
    FLOAT fEfficacy;
  } atc[] = {
    {RLLT_CUSTOM, 0.0f}, {RLLT_CANDLE, 0.3f}, {RLLT_40W_TUNGSTEN, 12.6f}, {RLLT_100W_TUNGSTEN, 17.5f},
    {RLLT_GLASS_HALOGEN, 16.0f}, {RLLT_QUARTZ_HALOGEN, 24.0f}, {RLLT_HIGH_TEMPERATURE_INCANDESCENT, 35.0f},
    {RLLT_13W_TWIN_TUBE_FLUORESCENT, 56.3f}, {RLLT_COMPACT_FLUORESCENT, 82.5f}, {RLLT_WHITE_LED, 38.0f},
    {RLLT_WHITE_LED_PROTOTYPES, 131.0f}, {RLLT_XENON_ARC_LAMP, 90.0f}, {RLLT_MERCURY_XENON_ARC_LAMP, 52.5f},
    {RLLT_HIGH_PRESSURE_SODIUM_LAMP, 150.0f}, {RLLT_LOW_PRESSURE_SODIUM_LAMP, 191.5f}, {15, 0.0f}, {-1, 0.0f},
  };
  for (const auto &tc : atc) {
    EXPECT_EQ(CRealLifeLampConverter::GetLampTypeEfficacy((RealLifeLampType)tc.slType), tc.fEfficacy) << tc.slType;
  }
}

TEST(LightConversions, TheIntensitySpreadsTheLampOverTheConeOnlyForAnglesUpToAFullTurn) {
  CRealLifeLampConverter rllc;
  rllc.rllc_rlltLampType = RLLT_CUSTOM;
  rllc.rllc_fCustomEfficacy = 8.0f;
  EXPECT_EQ(rllc.GetIntensity(-1.0f), 10.0f);
  EXPECT_EQ(rllc.GetIntensity(0.0f), 10.0f);
  EXPECT_EQ(rllc.GetIntensity(7.0f), 10.0f);
  // A half turn lights a hemisphere: twice as bright.
  EXPECT_NEAR(rllc.GetIntensity(3.14159265f), 20.0f, 1e-4f);
  EXPECT_NEAR(rllc.GetIntensity(6.2831855f), 10.0f, 1e-4f);
  rllc.rllc_rlltLampType = RLLT_CANDLE;
  EXPECT_FLOAT_EQ(rllc.GetIntensity(-1.0f), 0.375f);
  // A black light takes the intensity as grey.
  EXPECT_EQ(rllc.Convert(Color3f(0, 0, 0), -1.0f), Color3f(0.375f, 0.375f, 0.375f));
}

TEST(LightConversions, HueSaturationAndValueGoThereAndBack) {
  const Color3f acol[] = {
    Color3f(1, 0, 0), Color3f(0, 1, 0), Color3f(0, 0, 1), Color3f(1, 0.5f, 0.25f), Color3f(0.2f, 3.0f, 1.0f),
    Color3f(0.3f, 0.1f, 2.0f), Color3f(1, 0, 0.5f), Color3f(0.5f, 0.5f, 0.5f), Color3f(0, 0, 0),
  };
  for (const Color3f &col : acol) {
    FLOAT fH = -1, fS = -1, fV = -1;
    colRGBToHSVFloat(col, fH, fS, fV);
    EXPECT_GE(fH, 0.0f);
    EXPECT_LT(fH, 1.0f);
    EXPECT_EQ(fV, std::max(col.r, std::max(col.g, col.b)));
    const Color3f colBack = colHSVToRGBFloat(fH, fS, fV);
    EXPECT_NEAR(colBack.r, col.r, 1e-5f);
    EXPECT_NEAR(colBack.g, col.g, 1e-5f);
    EXPECT_NEAR(colBack.b, col.b, 1e-5f);
  }
  FLOAT fH, fS, fV;
  colRGBToHSVFloat(Color3f(0, 0, 1), fH, fS, fV);
  EXPECT_FLOAT_EQ(fH, 2.0f / 3.0f);
  EXPECT_EQ(fS, 1.0f);
  colRGBToHSVFloat(Color3f(0.5f, 0.5f, 0.5f), fH, fS, fV);
  EXPECT_EQ(fS, 0.0f);
  // A hue of a full turn is red again.
  EXPECT_EQ(colHSVToRGBFloat(1.0f, 1.0f, 2.0f), Color3f(2.0f, 0.0f, 0.0f));
}

TEST(LightConversions, APreviewIsOpaqueAtFullBrightnessAndABlackLightShowsWhite) {
  EXPECT_EQ(lgtPreviewColor(Color3f(0, 0, 0)), 0xFFFFFFFFUL);
  EXPECT_EQ(lgtPreviewColor(Color3f(-1, -2, 0)), 0xFFFFFFFFUL);
  EXPECT_EQ(lgtPreviewColor(Color3f(0.2f, 0.2f, 0.2f)), 0xFFFFFFFFUL);
  // Pale red becomes a deeper red: its saturation doubles.
  const COLOR col = lgtPreviewColor(Color3f(4.0f, 3.0f, 3.0f));
  EXPECT_EQ(col >> 24, 0xFFu);
  EXPECT_EQ((col >> 16) & 0xFF, 0xFFu);
  EXPECT_LT((col >> 8) & 0xFF, 0xFFu * 3 / 4 - 40);
  EXPECT_EQ((col >> 8) & 0xFF, col & 0xFF);
}

TEST(LightConversions, TheFallOffOfOldDataFollowsTheColoursLuminance) {
  EXPECT_NEAR(GetFallOffFromColor(Color3f(1, 1, 1)), 31.6228f, 1e-3f);
  EXPECT_NEAR(GetFallOffFromColor(Color3f(0, 1, 0)), std::sqrt(715.4f), 1e-3f);
  EXPECT_EQ(GetFallOffFromColor(Color3f(0, 0, 0)), 0.001f);
  EXPECT_EQ(GetFallOffFromColor(Color3f(-1, -1, -1)), 0.001f);
}

TEST(LightConversions, TheDayOfTheYearCountsTheMonthsBefore) {
  EXPECT_EQ(mthDayOfYear(1, 1), 1);
  EXPECT_EQ(mthDayOfYear(1, 2), 32);
  EXPECT_EQ(mthDayOfYear(21, 6), 172);
  EXPECT_EQ(mthDayOfYear(31, 12), 365);
  EXPECT_EQ(mthDayOfYear(5, 0), 5);
  EXPECT_EQ(mthDayOfYear(5, 13), 5);
}

TEST(LightConversions, TheMidsummerNoonSunStandsTheTiltBelowTheZenithOfTheLatitude) {
  CSunLocator sl;
  sl.sl_iMonth = 6;
  sl.sl_iDay = 21;
  sl.sl_iHour = 12;
  sl.sl_fLatitude = 45.0f;
  FLOAT fAzimuth = 0, fZenith = 0;
  sl.GetSunAngles(fAzimuth, fZenith);
  // 45 degrees of latitude less the 23.45 of the tilt, within the hour's
  // shift of solar noon.
  EXPECT_NEAR(fZenith, (45.0f - 23.45f) * 0.017453292f, 0.03f);
  Quaternion q;
  sl.GetSunRotation(q);
  // The light looks down from the sun towards the south.
  const Vector3f vForward = q.Rotate(Vector3f(0, 0, -1));
  EXPECT_NEAR(vForward.y, -std::cos(fZenith), 1e-4f);
  // A midnight sun at the equator lies below the horizon.
  sl.sl_fLatitude = 0.0f;
  sl.sl_iHour = 0;
  sl.GetSunAngles(fAzimuth, fZenith);
  EXPECT_GT(fZenith, 3.14159265f / 2.0f);
}
