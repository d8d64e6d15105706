#pragma once
// Gamma-space colours turned into the linear values the lit programs work
// with: f(x) = 0.627612 x^3 + 0.603697 x^2 - 0.231308 x^4, which keeps 0 at 0
// and 1 at 1.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"

inline FLOAT shaLinearChannel(FLOAT x) {
  return 0.627612f * x * x * x + 0.603697f * x * x - 0.231308f * x * x * x * x;
}

// Red, green and blue of a 0xAARRGGBB colour; alpha is left to the caller.
inline Color3f shaLinearColor(COLOR col) {
  return Color3f(shaLinearChannel(((col >> 16) & 0xFF) / 255.0f), shaLinearChannel(((col >> 8) & 0xFF) / 255.0f),
                 shaLinearChannel((col & 0xFF) / 255.0f));
}
