/*
 * Integer results are worked out in SQUAD or DOUBLE and narrowed to SLONG at the end by clamping,
 * so sums and products cannot wrap on the way. The armour split and the healing step leave a
 * remainder that the caller must store and bring back with the next call, or small losses and
 * gains would drift. The burn-out functions share two helpers, so the power and the question of
 * the current part agree on the boundary.
 */
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include <algorithm>
#include <cmath>
#include <limits>

// NaN is caught first because clamp lets it through and casting it to an integer is undefined.
static SLONG Saturate(DOUBLE d) {
  if (std::isnan(d)) return 0;
  return (SLONG)std::clamp(d, (DOUBLE)std::numeric_limits<SLONG>::min(), (DOUBLE)std::numeric_limits<SLONG>::max());
}

SLONG dmgSaturatedAdd(SLONG slA, SLONG slB) {
  const SQUAD sq = (SQUAD)slA + (SQUAD)slB;
  return (SLONG)std::clamp<SQUAD>(sq, std::numeric_limits<SLONG>::min(), std::numeric_limits<SLONG>::max());
}

// Also used to negate: 0 minus the lowest SLONG gives the highest one, where a plain minus would
// overflow.
SLONG dmgSaturatedSub(SLONG slA, SLONG slB) {
  const SQUAD sq = (SQUAD)slA - (SQUAD)slB;
  return (SLONG)std::clamp<SQUAD>(sq, std::numeric_limits<SLONG>::min(), std::numeric_limits<SLONG>::max());
}

// In double precision the product of a float and an SLONG is exact enough
// that truncation matches the single-precision product's intent.
SLONG dmgScale(FLOAT fFactor, SLONG slAmount) { return Saturate(std::trunc((DOUBLE)fFactor * (DOUBLE)slAmount)); }

// With 10 damage and no carry, 20 / 3 gives armour 6 and carries 2, leaving health 4. The next 10
// makes the carry 4, so armour takes 7, health 3, and 1 is carried.
SArmourSplit dmgSplitArmour(SLONG slDamage, SLONG slHealth, SLONG slArmor, SLONG &slDistributionError) {
  const SQUAD sqTwice = 2 * (SQUAD)slDamage;
  SQUAD sqArmorPart = sqTwice / 3;
  // The carried remainder stays in [0, 2] whatever came in.
  SQUAD sqError = std::clamp<SQUAD>(slDistributionError, 0, 2) + sqTwice % 3;
  if (sqError >= 3) {
    sqArmorPart++;
    sqError -= 3;
  }
  slDistributionError = (SLONG)sqError;
  const SQUAD sqHealthPart = slDamage - sqArmorPart;
  SQUAD sqHealth = (SQUAD)slHealth - sqHealthPart;
  SQUAD sqArmor = (SQUAD)slArmor - sqArmorPart;
  // Armour of 4 facing a share of 6 ends at -2; those 2 points move to health, which loses 4 + 2 =
  // 6.
  if (sqArmor < 0) {
    sqHealth += sqArmor;
    sqArmor = 0;
  }
  SArmourSplit as;
  as.as_slHealthLoss = (SLONG)std::clamp<SQUAD>(slHealth - sqHealth, 0, std::numeric_limits<SLONG>::max());
  as.as_slArmorLoss = (SLONG)std::clamp<SQUAD>(slArmor - sqArmor, 0, std::numeric_limits<SLONG>::max());
  return as;
}

SLONG dmgKickDamage(FLOAT fRatio, FLOAT fMinRatio, FLOAT fMaxRatio, SLONG slMinDamage, SLONG slMaxDamage) {
  FLOAT fT = 1.0f;
  const FLOAT fRange = fMaxRatio - fMinRatio;
  // A ratio of 1.5 between 1 and 2 gives 0.5, so damages of 10 and 25 yield 17.5, cut to 17.
  if (fRange != 0.0f) fT = std::clamp((fRatio - fMinRatio) / fRange, 0.0f, 1.0f);
  if (std::isnan(fT)) fT = 1.0f;
  return Saturate(std::trunc((DOUBLE)slMinDamage + (DOUBLE)fT * ((DOUBLE)slMaxDamage - (DOUBLE)slMinDamage)));
}

SHealingStep dmgHealingStep(SLONG slPerSecond, DOUBLE dElapsed) {
  SHealingStep hs{0, dElapsed};
  if (slPerSecond < 1) return hs;
  const DOUBLE dPeriod = 1.0 / (DOUBLE)slPerSecond;
  // Exactly one period still waits, and NaN fails the test too. At 4 points a second, 0.6 s heals
  // 2 points and carries 0.1 s.
  if (!(dElapsed > dPeriod)) return hs;
  const DOUBLE dPoints = std::trunc(dElapsed / dPeriod);
  hs.hs_slPoints = Saturate(dPoints);
  hs.hs_dCarried = dElapsed - dPoints * dPeriod;
  return hs;
}

static FLOAT BurnOutU(DOUBLE dElapsed, FLOAT fPart1, FLOAT fPart2) {
  const DOUBLE dTotal = (DOUBLE)fPart1 + (DOUBLE)fPart2;
  if (!(dTotal > 0.0)) return 1.0f;
  return (FLOAT)std::clamp(dElapsed / dTotal, 0.0, 1.0);
}

// Without any duration the burn-out is over: in its second part, at its end.
static FLOAT BurnOutShare(FLOAT fPart1, FLOAT fPart2) {
  const DOUBLE dTotal = (DOUBLE)fPart1 + (DOUBLE)fPart2;
  if (!(dTotal > 0.0)) return 0.0f;
  return (FLOAT)std::clamp((DOUBLE)fPart1 / dTotal, 0.0, 1.0);
}

// With parts of 1 s and 3 s the value is 0.5 at 0.5 s, 0 at 1 s and 1 again at 4 s.
FLOAT dmgBurnOutValue(DOUBLE dElapsed, FLOAT fPart1, FLOAT fPart2) {
  const FLOAT fU = BurnOutU(dElapsed, fPart1, fPart2);
  const FLOAT fM = BurnOutShare(fPart1, fPart2);
  FLOAT fPower;
  if (fU < fM) {
    fPower = fU / fM;  // fM > 0 here
  } else if (fM < 1.0f) {
    fPower = (1.0f - fU) / (1.0f - fM);
  } else {
    // Only the rising part exists: it ends at full power.
    fPower = fU;
  }
  return 1.0f - std::clamp(fPower, 0.0f, 1.0f);
}

BOOL dmgBurnOutInPart1(DOUBLE dElapsed, FLOAT fPart1, FLOAT fPart2) {
  return BurnOutU(dElapsed, fPart1, fPart2) < BurnOutShare(fPart1, fPart2);
}

Time dmgTicks(DOUBLE dSeconds) {
  const DOUBLE d = std::round(dSeconds * 4294967296.0);
  // The bounds lie just inside the SQUAD range, since casting a larger DOUBLE is undefined. The
  // negated test sends NaN to the minimum.
  if (!(d > -9.2e18)) return Time{std::numeric_limits<SQUAD>::min()};
  if (!(d < 9.2e18)) return Time{std::numeric_limits<SQUAD>::max()};
  return Time{(SQUAD)d};
}
