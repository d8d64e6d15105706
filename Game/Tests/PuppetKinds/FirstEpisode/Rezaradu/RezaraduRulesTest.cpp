// The boss's numbers: growth rates and durations, growths that cannot
// divide, the particle size, the stages and thresholds with health near the
// SLONG limit, the twister's target and the heading wrap.
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(RezaraduRules, TheRiseLastsFiveSecondsAndEachStageSixAndAQuarter) {
  // The rate follows the starting size: 12.5 to 25 at 2 per second takes 6.25 s, and as the rate
  // doubles with the size, so does 50 to 100 at 8. The last row skips a stage and keeps the rate
  // of its start: 37.5 / 2 = 18.75 s.
  const struct {
    FLOAT fStart, fEnd, fRate, fSeconds;
  } aCases[] = {
    {1.25f, 12.5f, 2.25f, 5.0f}, {12.5f, 25.0f, 2.0f, 6.25f}, {25.0f, 50.0f, 4.0f, 6.25f},
    {50.0f, 100.0f, 8.0f, 6.25f}, {12.5f, 50.0f, 2.0f, 18.75f},
  };
  for (const auto &c : aCases) {
    EXPECT_FLOAT_EQ(rzdGrowthRate(c.fStart, c.fEnd), c.fRate) << c.fStart << " " << c.fEnd;
    EXPECT_NEAR(rzdGrowthFraction(c.fSeconds - 0.01, c.fStart, c.fEnd), 1.0f, 0.01f) << c.fStart;
    EXPECT_LT(rzdGrowthFraction(c.fSeconds - 0.01, c.fStart, c.fEnd), 1.0f) << c.fStart;
    // At least 1 and not exactly 1, so a little rounding at the end still counts as finished.
    EXPECT_GE(rzdGrowthFraction(c.fSeconds, c.fStart, c.fEnd), 1.0f) << c.fStart;
    EXPECT_FLOAT_EQ(rzdGrowthFraction(c.fSeconds / 2, c.fStart, c.fEnd), 0.5f) << c.fStart;
  }
}

TEST(RezaraduRules, AGrowthBetweenEqualSizesEndsAtOnceAndNoRateIsZero) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (FLOAT fSize : {5.0f, 12.5f, 25.0f, 0.0f}) {
    // With no distance to cover, a plain division would give 0 / 0. The fraction has to be 1 even
    // at time 0, or the growth would never end.
    EXPECT_EQ(rzdGrowthFraction(0.0, fSize, fSize), 1.0f) << fSize;
    const FLOAT fRate = rzdGrowthRate(fSize, fSize);
    // The rate must remain usable as a divisor, also for the size 0.
    EXPECT_TRUE(std::isfinite(fRate) && fRate != 0.0f) << fSize;
  }
  for (FLOAT f : {fNaN, fInf, -fInf}) {
    EXPECT_TRUE(std::isfinite(rzdGrowthRate(f, 12.5f)));
    EXPECT_TRUE(std::isfinite(rzdGrowthFraction(1.0, f, 12.5f)));
    EXPECT_TRUE(std::isfinite(rzdGrowthFraction(1.0, 12.5f, f)));
    // NaN and both infinities become 0, so they cannot spread into later sums.
    EXPECT_EQ(rzdFinite(f), 0.0f);
  }
  // A shrinking rise is not undone backwards for ever either.
  EXPECT_GE(rzdGrowthFraction(1.0, 10.0f, 5.0f), 0.0f);
}

TEST(RezaraduRules, TheParticleSizeFactorIsOneAtTheBaseSizeAndSevenAtAHundred) {
  EXPECT_FLOAT_EQ(rzdParticleSizeFactor(12.5f), 1.0f);
  EXPECT_FLOAT_EQ(rzdParticleSizeFactor(100.0f), 7.0f);
  // 56.25 is halfway between 12.5 and 100, and 4 is halfway between 1 and 7: the factor rises in a
  // straight line.
  EXPECT_FLOAT_EQ(rzdParticleSizeFactor(56.25f), 4.0f);
}

TEST(RezaraduRules, StagesAndThresholdsHoldNearTheLimitOfTheHealth) {
  const SLONG slHuge = std::numeric_limits<SLONG>::max();
  // A limit belongs to the stage above it: 800 of 1000 keeps size 12.5, 799 gives 25. The ratio is
  // the upper limit of the stage reached. The rows with slHuge would overflow if health were
  // multiplied in SLONG.
  const struct {
    SLONG slHealth, slMax;
    FLOAT fSize, fRatio;
  } aCases[] = {
    {1000, 1000, 12.5f, 1.0f}, {800, 1000, 12.5f, 1.0f}, {799, 1000, 25.0f, 0.8f}, {550, 1000, 50.0f, 0.6f},
    {399, 1000, 100.0f, 0.4f}, {0, 1000, 100.0f, 0.4f},  {slHuge, slHuge, 12.5f, 1.0f},
    {slHuge / 2, slHuge, 50.0f, 0.6f},
  };
  for (const auto &c : aCases) {
    const SRezaraduStage rs = rzdStageForHealth(c.slHealth, c.slMax, 12.5f);
    EXPECT_EQ(rs.rs_fSize, c.fSize) << c.slHealth;
    EXPECT_EQ(rs.rs_fRatio, c.fRatio) << c.slHealth;
  }
  EXPECT_EQ(rzdHealthAtRatio(1000, 0.6f), 600);
  // 60 % of 2147483647 is about 1288490188; the bound lies slightly lower to allow for the
  // rounding of a FLOAT ratio.
  EXPECT_GT(rzdHealthAtRatio(slHuge, 0.6f), 1288490000);
  // Twice the maximum does not fit an SLONG, so the result stops at the maximum instead of
  // wrapping.
  EXPECT_EQ(rzdHealthAtRatio(slHuge, 2.0f), slHuge);
  // 85 % to 55 % crosses the 80, 70 and 60 % thresholds only.
  for (INDEX i = 0; i < REZARADU_TRIGGERS; i++) {
    EXPECT_EQ(rzdThresholdCrossed(i, 850, 550, 1000), i >= 1 && i <= 3) << i;
    // A fall from full health to 0 crosses each threshold, also at the largest health.
    EXPECT_EQ(rzdThresholdCrossed(i, slHuge, 0, slHuge), TRUE) << i;
  }
  // An index on either side of the slots crosses nothing, even with a fall through the whole
  // range.
  EXPECT_FALSE(rzdThresholdCrossed(-1, 1000, 0, 1000));
  EXPECT_FALSE(rzdThresholdCrossed(REZARADU_TRIGGERS, 1000, 0, 1000));
}

TEST(RezaraduRules, ATwisterTargetAboveItsOriginIsLoweredToOneMetreBelow) {
  EXPECT_EQ(rzdTwisterTarget(Vector3f(3, 80, 4), Vector3f(0, 60, 0)), Vector3f(3, 59, 4));
  // 59.5 is already below the origin at 60 but by less than a metre, so it is lowered to 59 as
  // well. Only the height changes; a target further down, as in the next case, is kept.
  EXPECT_EQ(rzdTwisterTarget(Vector3f(3, 59.5f, 4), Vector3f(0, 60, 0)), Vector3f(3, 59, 4));
  EXPECT_EQ(rzdTwisterTarget(Vector3f(3, 10, 4), Vector3f(0, 60, 0)), Vector3f(3, 10, 4));
}

TEST(RezaraduRules, HeadingsWrapIntoMinusPiToPi) {
  const FLOAT fPi = 3.14159265f;
  EXPECT_NEAR(rzdWrapAngle(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(rzdWrapAngle(2 * fPi + 0.5f), 0.5f, 1e-5f);
  // One full turn is added: -pi - 0.5 + 2 pi = pi - 0.5.
  EXPECT_NEAR(rzdWrapAngle(-fPi - 0.5f), fPi - 0.5f, 1e-5f);
  // The upper end is not part of the range: pi itself comes out as -pi, so each heading has a
  // single value.
  EXPECT_NEAR(rzdWrapAngle(fPi), -fPi, 1e-5f);
  EXPECT_EQ(rzdWrapAngle(std::numeric_limits<FLOAT>::quiet_NaN()), 0.0f);
}
