#pragma once
// The guarded arithmetic of a weapon's timed work. Durations come from
// parameter files and may be 0, negative or not finite; none of them may
// divide by zero, schedule a think that never comes or fire without end.

#include "Engine/Base/Types.h"
#include <algorithm>
#include <cmath>

// The most shots one due-shot computation fires: a recoil of microseconds
// would otherwise fire millions in one step.
inline constexpr INDEX WPN_MOST_SHOTS_AT_ONCE = 1000;
// The next think of the world.
inline constexpr FLOAT WPN_NEXT_THINK_DELAY = 0.00001f;

// fPart / fWhole clamped to [0, 1]; a whole of 0 or less (or not a number)
// counts as already reached: 1.
inline FLOAT wpnClampedRatio(FLOAT fPart, FLOAT fWhole) {
  if (!(fWhole > 0.0f)) return 1.0f;
  const FLOAT fRatio = fPart / fWhole;
  if (std::isnan(fRatio)) return 1.0f;
  return std::clamp(fRatio, 0.0f, 1.0f);
}

// A think delay: one that is not above 0, or not finite, becomes the next
// think.
inline FLOAT wpnThinkDelay(FLOAT fSeconds) {
  return std::isfinite(fSeconds) && fSeconds > 0.0f ? fSeconds : WPN_NEXT_THINK_DELAY;
}
