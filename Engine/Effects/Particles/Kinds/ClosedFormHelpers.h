#pragma once
// Helpers of the particle kinds that compute every frame anew from the
// effect's time and the shared random table (clouds, explosion): content
// values made safe to compute with, blend factors and table lookups.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <cmath>

// A time, period or rate from content: one that is not a finite number
// counts as 0.
inline FLOAT pfxFiniteOrZero(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }

// A colLerp factor 0..255 from a ratio 0..1, rounded to nearest; ratios
// outside (and not numbers) are held to the ends.
inline INDEX pfxBlendFactor(FLOAT fRatio) {
  if (!(fRatio > 0.0f)) return 0;
  if (fRatio >= 1.0f) return 255;
  return (INDEX)std::lround(fRatio * 255.0f);
}

// The shared random table's entry at an index sum made in unsigned
// arithmetic: any seed or base from content picks within the table (the
// sum wraps instead of overflowing).
inline const Vector3f &pfxRandomVectorAt(ULONG ulIndex) { return mthGetRandomVector((INDEX)ulIndex); }
