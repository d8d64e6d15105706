#pragma once
// The arithmetic of damage and health, apart from any entity: scaling with
// truncation, sums that stay inside SLONG, the two-thirds armour split, the
// kick damage, the healing step and the burn-out power.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

// The sum and the difference, saturated at the SLONG limits.
SLONG dmgSaturatedAdd(SLONG slA, SLONG slB);
SLONG dmgSaturatedSub(SLONG slA, SLONG slB);
// trunc(f × sl) toward zero, saturated at the SLONG limits (a factor that is
// not a number gives 0).
SLONG dmgScale(FLOAT fFactor, SLONG slAmount);

// One damage d ≥ 0 split between armour and health: two thirds (with the
// carried remainder, kept in [0, 2]) to armour, the rest and any armour
// shortfall to health. Gives what health and armour lose.
struct SArmourSplit {
  SLONG as_slHealthLoss;
  SLONG as_slArmorLoss;
};
SArmourSplit dmgSplitArmour(SLONG slDamage, SLONG slHealth, SLONG slArmor, SLONG &slDistributionError);

// The kick damage at the speed ratio between the two ratios; equal ratios
// give the maximum.
SLONG dmgKickDamage(FLOAT fRatio, FLOAT fMinRatio, FLOAT fMaxRatio, SLONG slMinDamage, SLONG slMaxDamage);

// One healing step: with p points a second, the time since the last heal
// gives the points healed now and the seconds carried to the next step.
struct SHealingStep {
  SLONG hs_slPoints;
  DOUBLE hs_dCarried;
};
SHealingStep dmgHealingStep(SLONG slPerSecond, DOUBLE dElapsed);

// The burn-out modifier's value (1 − power) after the elapsed seconds of a
// burn-out of the two durations; both durations 0 count as finished, and a
// first part of share 0 or 1 gives the power of the part that exists.
FLOAT dmgBurnOutValue(DOUBLE dElapsed, FLOAT fPart1, FLOAT fPart2);
// Whether the burn-out is still in its first part.
BOOL dmgBurnOutInPart1(DOUBLE dElapsed, FLOAT fPart1, FLOAT fPart2);

// Engine time as seconds and back (rounded to ticks).
inline DOUBLE dmgSeconds(const Time &tm) { return (DOUBLE)tm.value / 4294967296.0; }
Time dmgTicks(DOUBLE dSeconds);
