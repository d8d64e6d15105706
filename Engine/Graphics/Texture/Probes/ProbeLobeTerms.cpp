/*
 * Weighs one directional light for one direction: renProbeLobeWeight gives a scalar lobe averaged
 * over the width of a texel, renProbeGGXTerm a coloured GGX highlight for a given view direction.
 */
#include "Engine/Graphics/Texture/Probes/ProbeLobeTerms.h"

// Written so that NaN fails both tests and comes out as 0.
static inline FLOAT ProbeClamp01(FLOAT f) { return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; }

// The mean-value primitive of the lobe, clamped.
static inline FLOAT ProbeLobeRamp(FLOAT fX, FLOAT fRoughness) {
  // Runs from 0 at 0 to 1 at 1; roughness 1 makes it the identity, while a small roughness puts
  // nearly the whole rise close to 1.
  return ProbeClamp01(fRoughness * fX / ((fRoughness - 1.0f) * fX + 1.0f));
}

FLOAT renProbeLobeWeight(const Vector3f &vN, const Vector3f &vL, FLOAT fBand, FLOAT fRoughness) {
  const Vector3f vH = Normalize(vN + vL);
  // Roughness near 0 keeps the half vector, roughness 1 gives vN itself.
  const Vector3f vM = Normalize(vH + (vN - vH) * fRoughness);
  const FLOAT fK = Dot(vM, vL);
  const FLOAT fLo = ProbeClamp01(fK - fBand / 2.0f), fHi = ProbeClamp01(fK + fBand / 2.0f);
  // The tiny addend keeps a zero-width band from dividing 0 by 0.
  const FLOAT fE = (ProbeLobeRamp(fHi, fRoughness) - ProbeLobeRamp(fLo, fRoughness)) / (fHi - fLo + 1e-10f);
  const FLOAT fNL = Dot(vL, vN);
  // The last factor fades the lobe out linearly once the blended cosine drops below 0.1, so there
  // is no hard edge at the horizon.
  return fE * (1.0f + fRoughness * (ProbeClamp01(fNL) - 1.0f)) * ProbeClamp01((fK + fRoughness * (fNL - fK)) / 0.1f);
}

Vector3f renProbeGGXTerm(const Vector3f &vN, const Vector3f &vL, const Vector3f &vV, const Vector3f &vColor,
                         FLOAT fA) {
  const Vector3f vH = Normalize(vV + vL);
  const FLOAT fH = ProbeClamp01(Dot(vN, vH)), fL = ProbeClamp01(Dot(vN, vL)), fV = ProbeClamp01(Dot(vN, vV));
  const FLOAT fQ = fH * fH * (fA - 1.0f) + 1.0f;
  const FLOAT fD = fA / (fQ * fQ);
  const FLOAT fGL = 1.0f / (fL + fA * (1.0f - fL)), fGV = 1.0f / (fV + fA * (1.0f - fV));
  return vColor * (fD * fGL * fGV) * fL;
}
