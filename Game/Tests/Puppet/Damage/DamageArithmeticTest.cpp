// The arithmetic behind damage and health: the armour split and its carried
// remainder, saturation, kick damage, healing steps and the burn-out power.
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(DamageArithmetic, ArmourSplitCarriesTheRemainder) {
  struct SCase {
    SLONG slDamage, slHealth, slArmor, slErrorIn;
    SLONG slHealthLoss, slArmorLoss, slErrorOut;
  };
  const SCase acases[] = {
    {10, 100, 50, 0, 4, 6, 2},   // two thirds of 10 is 6, remainder 2
    {1, 96, 44, 2, 0, 1, 1},     // 2 + 2 = 4 reaches 3: one more to armour
    {30, 100, 3, 0, 27, 3, 0},   // the armour's share of 20 exceeds 3: 10 + 17 to health
    {0, 100, 50, 1, 0, 0, 1},
    {3, 1, 0, 0, 3, 0, 0},       // without armour all of it reaches health
  };
  SLONG slError;
  for (const SCase &c : acases) {
    slError = c.slErrorIn;
    const SArmourSplit as = dmgSplitArmour(c.slDamage, c.slHealth, c.slArmor, slError);
    EXPECT_EQ(as.as_slArmorLoss, c.slArmorLoss) << c.slDamage << "/" << c.slArmor;
    EXPECT_EQ(as.as_slHealthLoss, c.slHealthLoss) << c.slDamage << "/" << c.slArmor;
    EXPECT_EQ(slError, c.slErrorOut) << c.slDamage;
  }
  // The largest hit takes all armour and more health than there is, without
  // overflowing.
  slError = 2;
  SArmourSplit as = dmgSplitArmour(std::numeric_limits<SLONG>::max(), 100, 100, slError);
  EXPECT_EQ(as.as_slArmorLoss, 100);
  EXPECT_GT(as.as_slHealthLoss, 100);
  EXPECT_GE(slError, 0);
  EXPECT_LE(slError, 2);
  // Over many small hits the split is exact: 300 hits of 1 give 200 to armour.
  slError = 0;
  SLONG slArmorLost = 0;
  for (INDEX i = 0; i < 300; i++) slArmorLost += dmgSplitArmour(1, 1000, 1000, slError).as_slArmorLoss;
  EXPECT_EQ(slArmorLost, 200);
  // A remainder out of range coming in is brought back into [0, 2].
  slError = 1000;
  dmgSplitArmour(1, 10, 10, slError);
  EXPECT_GE(slError, 0);
  EXPECT_LE(slError, 2);
}

TEST(DamageArithmetic, ScalingTruncatesAndSaturates) {
  EXPECT_EQ(dmgScale(0.5f, 3), 1);
  EXPECT_EQ(dmgScale(0.5f, -3), -1);
  EXPECT_EQ(dmgScale(6.0f, 10), 60);
  EXPECT_EQ(dmgScale(1e30f, 5), std::numeric_limits<SLONG>::max());
  EXPECT_EQ(dmgScale(-1e30f, 5), std::numeric_limits<SLONG>::min());
  EXPECT_EQ(dmgScale(std::nanf(""), 5), 0);
  EXPECT_EQ(dmgSaturatedAdd(std::numeric_limits<SLONG>::max(), 1), std::numeric_limits<SLONG>::max());
  EXPECT_EQ(dmgSaturatedAdd(std::numeric_limits<SLONG>::min(), -1), std::numeric_limits<SLONG>::min());
  EXPECT_EQ(dmgSaturatedAdd(5, -7), -2);
  EXPECT_EQ(dmgSaturatedSub(0, std::numeric_limits<SLONG>::min()), std::numeric_limits<SLONG>::max());
  EXPECT_EQ(dmgSaturatedSub(std::numeric_limits<SLONG>::min(), 1), std::numeric_limits<SLONG>::min());
}

TEST(DamageArithmetic, KickDamageOverTheSpeedRatio) {
  struct SCase {
    FLOAT fRatio, fMin, fMax;
    SLONG slExpected;
  };
  const SCase acases[] = {
    {0.25f, 0.25f, 1.0f, 5},    // at the minimum ratio: the minimum damage
    {1.0f, 0.25f, 1.0f, 30},
    {5.0f, 0.25f, 1.0f, 30},    // clamped
    {0.625f, 0.25f, 1.0f, 17},  // half way: 5 + 12.5, truncated
    {0.5f, 0.5f, 0.5f, 30},     // equal ratios: the maximum, no division by 0
  };
  for (const SCase &c : acases) EXPECT_EQ(dmgKickDamage(c.fRatio, c.fMin, c.fMax, 5, 30), c.slExpected) << c.fRatio;
}

TEST(DamageArithmetic, HealingStepsKeepTheFraction) {
  struct SCase {
    SLONG slPerSecond;
    DOUBLE dElapsed;
    SLONG slPoints;
    DOUBLE dCarried;
  };
  const SCase acases[] = {
    {4, 1.0, 4, 0.0},
    {4, 0.6, 2, 0.1},
    {4, 0.25, 0, 0.25},  // the elapsed time must exceed the period
    {0, 10.0, 0, 10.0},  // no healing rate heals nothing
  };
  for (const SCase &c : acases) {
    const SHealingStep hs = dmgHealingStep(c.slPerSecond, c.dElapsed);
    EXPECT_EQ(hs.hs_slPoints, c.slPoints) << c.dElapsed;
    EXPECT_NEAR(hs.hs_dCarried, c.dCarried, 1e-9) << c.dElapsed;
  }
  EXPECT_EQ(dmgTicks(0.25).value, (SQUAD)1073741824);
}

TEST(DamageArithmetic, BurnOutPowerRisesAndFalls) {
  struct SCase {
    DOUBLE dElapsed;
    FLOAT fPart1, fPart2;
    FLOAT fValue;
    BOOL bPart1;
  };
  const SCase acases[] = {
    {0.0, 1.0f, 3.0f, 1.0f, TRUE},    // u = 0: no power yet
    {0.5, 1.0f, 3.0f, 0.5f, TRUE},
    {1.0, 1.0f, 3.0f, 0.0f, FALSE},   // u = m: full power, the second part begins
    {2.5, 1.0f, 3.0f, 0.5f, FALSE},
    {4.0, 1.0f, 3.0f, 1.0f, FALSE},   // u = 1: burned out
    {9.0, 1.0f, 3.0f, 1.0f, FALSE},
    {0.0, 0.0f, 0.0f, 1.0f, FALSE},   // no durations: finished at once
    {0.0, 0.0f, 2.0f, 0.0f, FALSE},   // only the falling part
    {2.0, 0.0f, 2.0f, 1.0f, FALSE},
    {1.0, 2.0f, 0.0f, 0.5f, TRUE},    // only the rising part
    {2.0, 2.0f, 0.0f, 0.0f, FALSE},
  };
  for (const SCase &c : acases) {
    const FLOAT fValue = dmgBurnOutValue(c.dElapsed, c.fPart1, c.fPart2);
    EXPECT_TRUE(std::isfinite(fValue));
    EXPECT_NEAR(fValue, c.fValue, 1e-6f) << c.dElapsed << " " << c.fPart1 << "/" << c.fPart2;
    EXPECT_EQ(dmgBurnOutInPart1(c.dElapsed, c.fPart1, c.fPart2), c.bPart1) << c.dElapsed;
  }
}
