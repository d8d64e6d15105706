// The boss's numbers apart from any entity: growth rates and fractions,
// the stages and health thresholds, the particle size and the twister's
// target.
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

// Ratios as doubles: 0.8f × 1000 would lie above 800.
struct SStageRow {
  DOUBLE sr_dRatio;
  FLOAT sr_fSize;
};
constexpr SStageRow _asrStages[REZARADU_STAGES] = {{0.8, 25.0f}, {0.6, 50.0f}, {0.4, 100.0f}};
constexpr DOUBLE _adThresholds[REZARADU_TRIGGERS] = {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.05};

// ratio × maximum, exactly as a double: no SLONG product can overflow.
DOUBLE Share(DOUBLE dRatio, SLONG slMaxHealth) { return dRatio * (DOUBLE)slMaxHealth; }

}  // namespace

FLOAT rzdFinite(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }

FLOAT rzdGrowthRate(FLOAT fStartSize, FLOAT fEndSize) {
  fStartSize = rzdFinite(fStartSize);
  fEndSize = rzdFinite(fEndSize);
  if (fStartSize < REZARADU_BASE_SIZE) {
    const FLOAT fRate = (fEndSize - fStartSize) / REZARADU_RISE_SECONDS;
    // A rise to no larger size would stand still or shrink for ever.
    return std::isfinite(fRate) && fRate != 0.0f ? fRate : 1.0f;
  }
  FLOAT fRate = 2.0f;
  if (fStartSize >= 25.0f) fRate *= 2.0f;
  if (fStartSize >= 50.0f) fRate *= 2.0f;
  return fRate;
}

FLOAT rzdGrowthFraction(DOUBLE dSeconds, FLOAT fStartSize, FLOAT fEndSize) {
  const DOUBLE dSpan = (DOUBLE)rzdFinite(fEndSize) - (DOUBLE)rzdFinite(fStartSize);
  if (dSpan == 0.0) return 1.0f;
  const DOUBLE dDuration = dSpan / (DOUBLE)rzdGrowthRate(fStartSize, fEndSize);
  if (!(dDuration > 0.0) || !std::isfinite(dDuration)) return 1.0f;
  const DOUBLE dFraction = dSeconds / dDuration;
  if (!std::isfinite(dFraction)) return 1.0f;
  return (FLOAT)std::max(dFraction, 0.0);
}

FLOAT rzdParticleSizeFactor(FLOAT fSize) { return (rzdFinite(fSize) - REZARADU_BASE_SIZE) / 87.5f * 6.0f + 1.0f; }

SRezaraduStage rzdStageForHealth(SLONG slHealth, SLONG slMaxHealth, FLOAT fCurrentSize) {
  SRezaraduStage rs{fCurrentSize, 1.0f};
  for (const SStageRow &sr : _asrStages) {
    if (Share(sr.sr_dRatio, slMaxHealth) > (DOUBLE)slHealth) rs = SRezaraduStage{sr.sr_fSize, (FLOAT)sr.sr_dRatio};
  }
  return rs;
}

BOOL rzdThresholdCrossed(INDEX iThreshold, SLONG slBefore, SLONG slAfter, SLONG slMaxHealth) {
  if (iThreshold < 0 || iThreshold >= REZARADU_TRIGGERS) return FALSE;
  const DOUBLE d = Share(_adThresholds[iThreshold], slMaxHealth);
  return (DOUBLE)slBefore >= d && d > (DOUBLE)slAfter;
}

SLONG rzdHealthAtRatio(SLONG slMaxHealth, FLOAT fRatio) {
  // The table's ratio as the decimal it stands for.
  const DOUBLE d = Share(std::round((DOUBLE)rzdFinite(fRatio) * 1e6) / 1e6, slMaxHealth);
  const DOUBLE dMin = (DOUBLE)std::numeric_limits<SLONG>::min(), dMax = (DOUBLE)std::numeric_limits<SLONG>::max();
  return (SLONG)std::clamp(std::trunc(d), dMin, dMax);
}

Vector3f rzdTwisterTarget(const Vector3f &vTarget, const Vector3f &vOrigin) {
  Vector3f v = vTarget;
  if (v.y > vOrigin.y - 1.0f) v.y = vOrigin.y - 1.0f;
  return v;
}

FLOAT rzdWrapAngle(FLOAT fAngle) {
  if (!std::isfinite(fAngle)) return 0.0f;
  constexpr FLOAT fPi = std::numbers::pi_v<FLOAT>;
  FLOAT f = std::fmod(fAngle + fPi, 2.0f * fPi);
  if (f < 0.0f) f += 2.0f * fPi;
  f -= fPi;
  // Rounding may land on +pi.
  return f >= fPi ? -fPi : f;
}
