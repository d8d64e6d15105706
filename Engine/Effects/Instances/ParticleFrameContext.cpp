/*
 * Holds the process-wide frame values and turns float seconds into fixed-point time.
 */
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include <algorithm>
#include <cmath>

FLOAT pfc_fEffectAge = 0.0f;
FLOAT pfc_fEffectLifeRatio = 0.0f;
FLOAT pfc_fAge = 0.0f;
FLOAT pfc_fLifeRatio = 0.0f;
FLOAT pfc_fDeltaTime = 0.0f;
FLOAT pfc_fStretch = 1.0f;
FLOAT pfc_fSizeFactor = 1.0f;
COLOR pfc_colFade = 0xFFFFFFFFUL;
FLOAT pfc_fEmitFactor = 1.0f;
CModelRenderable *pfc_pmrParent = nullptr;

Vector3f prt_vParticleGravity(0.0f, -9.81f, 0.0f);

void pfcResetFrameContext(void) {
  pfc_fEffectAge = pfc_fEffectLifeRatio = pfc_fAge = pfc_fLifeRatio = pfc_fDeltaTime = 0.0f;
  pfc_fStretch = pfc_fSizeFactor = pfc_fEmitFactor = 1.0f;
  pfc_colFade = 0xFFFFFFFFUL;
  pfc_pmrParent = nullptr;
}

Time pfxSecondsToTime(FLOAT fSeconds) {
  // Only a NaN differs from itself, and clamp would pass it on to llround.
  if (!(fSeconds == fSeconds)) return Time{0};
  // Clamping first keeps the product near 4.3e18, within 64 signed bits; 1.5 seconds gives
  // 6442450944.
  const DOUBLE dUnits = std::clamp((DOUBLE)fSeconds, -1e9, 1e9) * 4294967296.0;
  return Time{(SQUAD)std::llround(dUnits)};
}
