#pragma once
// Shadow canvas sizes. Light kinds compute sizes from settings that come
// from world files (ranges, densities, cone cosines), so sizes are worked
// out in floating point and bounded before they become integers.

#include "Engine/Base/Types.h"

// A size in pixels as an integer: non-finite or negative sizes give 0,
// sizes past 0x7FFFFFFF give 0x7FFFFFFF; otherwise truncated.
INDEX renShadowSizeToInt(DOUBLE dSize);
// The side of a shadow canvas for a light's wanted size: within 64 and
// the frame's shadow buffer size (renShadowBufferSize), rounded down to a
// multiple of 8.
PIX renClampShadowSize(INDEX iSize);
