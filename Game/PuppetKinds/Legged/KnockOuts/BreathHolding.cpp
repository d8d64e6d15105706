/*
 * Turns the seconds a breath has been held, before and after one step, into a ratio and into
 * events for that step. Nothing is stored between calls: an event falls due when a multiple of its
 * period lies between the two times, so the caller must pass times that join up from step to step.
 */
#include "Game/PuppetKinds/Legged/KnockOuts/BreathHolding.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr FLOAT BH_BUBBLES_PERIOD = 3.0f;
constexpr FLOAT BH_DROWN_PERIOD = 2.0f;

// Whether the step passes a whole multiple (at least the first) of the period.
BOOL BreathPassesMultiple(DOUBLE dBefore, DOUBLE dNow, DOUBLE dPeriod) {
  const DOUBLE dAfter = std::floor(dNow / dPeriod);
  // Without the first test, going from -0.1 s to 0 s would count as passing a multiple.
  return dAfter >= 1.0 && dAfter > std::floor(dBefore / dPeriod);
}

}  // namespace

FLOAT lgdKeepBreathPeriod(FLOAT fPeriod) {
  if (!std::isfinite(fPeriod)) fPeriod = 0.0f;
  return std::max(fPeriod, 0.001f);
}

FLOAT lgdBreathRatio(FLOAT dHeld, FLOAT fKeepBreath) {
  const FLOAT b = dHeld / lgdKeepBreathPeriod(fKeepBreath);
  return std::isfinite(b) ? std::clamp(b, 0.0f, 1.0f) : 0.0f;
}

SBreathEvents lgdBreathEvents(DOUBLE dHeldBefore, DOUBLE dHeld, FLOAT fKeepBreath, BOOL bUnderWater) {
  SBreathEvents be;
  if (!std::isfinite(dHeldBefore) || !std::isfinite(dHeld) || !(dHeld > 0.0f)) return be;
  const DOUBLE K = lgdKeepBreathPeriod(fKeepBreath);
  if (bUnderWater) be.be_bBubbles = BreathPassesMultiple(dHeldBefore, dHeld, BH_BUBBLES_PERIOD);
  // The first drowning sound comes as the ratio passes its mark.
  const DOUBLE dDrown = LGD_DROWN_BREATH_RATIO * K;
  if (dHeld > dDrown) {
    be.be_bDrown = dHeldBefore <= dDrown || BreathPassesMultiple(dHeldBefore - dDrown, dHeld - dDrown, BH_DROWN_PERIOD);
  }
  // With K = 30 the first damage comes at 31 s.
  if (dHeld > K && BreathPassesMultiple(dHeldBefore - K, dHeld - K, 1.0)) {
    be.be_slDamage = bUnderWater ? LGD_DROWNING_DAMAGE : LGD_SUFFOCATION_DAMAGE;
  }
  return be;
}
