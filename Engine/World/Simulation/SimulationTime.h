#pragma once
// Seconds to Time: multiplied by 4294967296.0 and rounded to the nearest
// integer, as every conversion of the simulation clock does.

#include "Engine/Base/Time/Time.h"
#include <cmath>

inline Time simSecondsToTime(DOUBLE dSeconds) { return Time{(SQUAD)std::llround(dSeconds * 4294967296.0)}; }
