#pragma once
// Factors that content gives the HUD (stretches, scales, ratios) made safe
// to draw with.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <cmath>

// A stretch or scale that is not finite or not above 0 counts as 1.
inline FLOAT hudSaneFactor(FLOAT f) { return std::isfinite(f) && f > 0.0f ? f : 1.0f; }

// The value over its maximum within 0..1; 0 for a maximum that is not above
// 0 and for values that give no number.
inline FLOAT hudBarRatio(FLOAT fValue, FLOAT fMax) {
  if (!(fMax > 0.0f)) return 0.0f;
  const FLOAT fRatio = fValue / fMax;
  if (!(fRatio > 0.0f)) return 0.0f;
  return fRatio < 1.0f ? fRatio : 1.0f;
}

// Whether a point from content can be drawn at.
inline BOOL hudIsFinite(const Vector2f &v) { return std::isfinite(v.x) && std::isfinite(v.y); }
