#pragma once
// Whole milliseconds and times (32.32 fixed-point seconds), in integers.

#include "Engine/Base/Time/Time.h"

// Milliseconds as a time, (ms x 2^16 / 1000) x 2^16, and back,
// ((t / 2^16) x 1000) / 2^16, each division truncating toward zero: a
// multiple of 125 ms (a whole second too) comes back exactly, other counts
// may come back up to 1 ms short. A count beyond the range of a time gives
// the nearest time that fits.
Time timFromMilliseconds(SQUAD sqMilliseconds);
SQUAD timToMilliseconds(const Time &tm);
