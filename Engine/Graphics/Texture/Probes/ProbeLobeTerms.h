#pragma once
// How much one directional light adds to one texel of a probe's reflection
// cube map. Pure functions: no state, no allocation, any thread.
//
// Vectors are normalised with the reciprocal length clamped to 3e38 (a zero
// vector stays zero), and values are clamped to [0, 1] with NaN giving 0.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"

// The glossy weight of a light towards unit vL for the texel of unit
// direction vN: fBand is the width of the cosines one texel covers
// (1 - cos(pi / (2 x face size))), fRoughness the level's roughness in
// [1e-10, 1]. Never negative; 0 for a light opposite the texel or a zero
// band.
FLOAT renProbeLobeWeight(const Vector3f &vN, const Vector3f &vL, FLOAT fBand, FLOAT fRoughness);

// The light's colour weighted by a GGX distribution (roughness fA standing
// for alpha squared, no 1/pi), two Schlick visibility factors with k = fA
// and the light's cosine. 0 for a light at or behind the horizon of vN.
Vector3f renProbeGGXTerm(const Vector3f &vN, const Vector3f &vL, const Vector3f &vV, const Vector3f &vColor,
                         FLOAT fA);
