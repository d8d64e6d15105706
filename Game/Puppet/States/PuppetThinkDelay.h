#pragma once
// Delays of the puppet's scheduled thinks.

#include "Engine/Base/Types.h"
#include <cmath>

// The shortest delay of a think: as soon as possible.
constexpr FLOAT PUPPET_THINK_ASAP = 0.00001f;

// A delay computed from content (an animation's length, a speed over a
// deceleration): one that is negative or not finite would never end the
// state, so it becomes as soon as possible.
inline FLOAT pupThinkDelay(FLOAT fSeconds) {
  return std::isfinite(fSeconds) && fSeconds >= 0.0f ? fSeconds : PUPPET_THINK_ASAP;
}
