#pragma once
// Divisors that come from content (cone values, fog and haze ranges) may be
// zero; the constants made from them must stay finite.

#include "Engine/Base/Types.h"
#include <cmath>

// The divisor, or 1e-6 with its sign (positive at 0 and for NaN) when its
// magnitude is below that.
inline FLOAT shaKeepDivisor(FLOAT f) {
  if (std::fabs(f) >= 1e-6f) return f;
  return f < 0.0f ? -1e-6f : 1e-6f;
}
