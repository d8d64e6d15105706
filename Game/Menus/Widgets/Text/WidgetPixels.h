#pragma once
// A box in pixels from one in fractional pixels: each corner rounded to the
// nearest pixel. Sizes come from data (fractions, aspects, offsets), so a
// coordinate that is not a number counts as 0 and one out of range stops
// at a billion pixels, far past any draw port, instead of overflowing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include <algorithm>
#include <cmath>

inline SLONG widRoundPixel(FLOAT f) {
  if (std::isnan(f)) return 0;
  return (SLONG)std::clamp(std::floor((DOUBLE)f + 0.5), -1e9, 1e9);
}

inline Box2l widRoundPixelBox(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1) {
  return Box2l(widRoundPixel(fX0), widRoundPixel(fY0), widRoundPixel(fX1), widRoundPixel(fY1));
}
