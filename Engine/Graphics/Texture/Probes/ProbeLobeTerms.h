#pragma once
// How much one directional light adds to one texel of a probe's reflection
// cube map. Pure functions: no state, no allocation, any thread.
//
// Vectors are normalised with the reciprocal length clamped to 3e38 (a zero
// vector stays zero), and values are clamped to [0, 1] with NaN giving 0.
// Inline: the baker calls them once per texel and light.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <algorithm>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// Without branches: the clamped values scatter from texel to texel, so
// compare-and-jump forms mispredict. maxss returns its second operand when
// either is NaN, which turns NaN into 0.
inline FLOAT renProbeClamp01(FLOAT f) {
#if defined(__SSE__)
  return _mm_cvtss_f32(_mm_min_ss(_mm_max_ss(_mm_set_ss(f), _mm_setzero_ps()), _mm_set_ss(1.0f)));
#else
  return std::min(std::max(0.0f, f), 1.0f);
#endif
}

// The lobe's primitive b x / ((b - 1) x + 1), clamped; the weight takes
// its mean slope over a texel's band.
inline FLOAT renProbeLobeRamp(FLOAT fX, FLOAT fRoughness) {
  return renProbeClamp01(fRoughness * fX / ((fRoughness - 1.0f) * fX + 1.0f));
}

// The glossy weight of a light towards unit vL for the texel of unit
// direction vN: fBand is the width of the cosines one texel covers
// (1 - cos(pi / (2 x face size))), fRoughness the level's roughness in
// [1e-10, 1]. Never negative; 0 for a light opposite the texel or a zero
// band.
inline FLOAT renProbeLobeWeight(const Vector3f &vN, const Vector3f &vL, FLOAT fBand, FLOAT fRoughness) {
  const Vector3f vH = Normalize(vN + vL);
  const Vector3f vM = Normalize(vH + (vN - vH) * fRoughness);
  const FLOAT fK = Dot(vM, vL);
  const FLOAT fLo = renProbeClamp01(fK - fBand / 2.0f), fHi = renProbeClamp01(fK + fBand / 2.0f);
  const FLOAT fE = (renProbeLobeRamp(fHi, fRoughness) - renProbeLobeRamp(fLo, fRoughness)) / (fHi - fLo + 1e-10f);
  const FLOAT fNL = Dot(vL, vN);
  return fE * (1.0f + fRoughness * (renProbeClamp01(fNL) - 1.0f)) *
         renProbeClamp01((fK + fRoughness * (fNL - fK)) / 0.1f);
}

// The light's colour weighted by a GGX distribution (roughness fA standing
// for alpha squared, no 1/pi), two Schlick visibility factors with k = fA
// and the light's cosine. 0 for a light at or behind the horizon of vN.
inline Vector3f renProbeGGXTerm(const Vector3f &vN, const Vector3f &vL, const Vector3f &vV,
                                const Vector3f &vColor, FLOAT fA) {
  const Vector3f vH = Normalize(vV + vL);
  const FLOAT fH = renProbeClamp01(Dot(vN, vH));
  const FLOAT fL = renProbeClamp01(Dot(vN, vL)), fV = renProbeClamp01(Dot(vN, vV));
  const FLOAT fQ = fH * fH * (fA - 1.0f) + 1.0f;
  // D = a / q^2 times the visibility factors 1 / (l + a (1 - l)) and
  // 1 / (v + a (1 - v)), under one division.
  const FLOAT fDGG = fA / ((fQ * fQ) * (fL + fA * (1.0f - fL)) * (fV + fA * (1.0f - fV)));
  return vColor * fDGG * fL;
}
