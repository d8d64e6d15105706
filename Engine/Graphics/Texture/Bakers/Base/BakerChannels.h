#pragma once
// Channel-wise operations of the composing bakers on packed colours: each
// of the four bytes (alpha included) combined alike, in exact integers.

#include "Engine/Base/Types.h"
#include <algorithm>

// Per channel fn(a, b) of two colours, each result kept to its low byte.
template<class FCombine> inline COLOR texCombineChannels(COLOR colA, COLOR colB, FCombine fn) {
  COLOR colResult = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    const SLONG slA = (SLONG)((colA >> iShift) & 0xFF);
    const SLONG slB = (SLONG)((colB >> iShift) & 0xFF);
    colResult |= ((ULONG)fn(slA, slB) & 0xFF) << iShift;
  }
  return colResult;
}

// min(255, (a x b) >> 7): 128 leaves a channel as it is, 255 almost doubles it.
inline COLOR texShadeChannels(COLOR colA, COLOR colB) {
  return texCombineChannels(colA, colB, [](SLONG a, SLONG b) { return std::min<SLONG>(255, (a * b) >> 7); });
}
// min(255, a + b).
inline COLOR texAddChannels(COLOR colA, COLOR colB) {
  return texCombineChannels(colA, colB, [](SLONG a, SLONG b) { return std::min<SLONG>(255, a + b); });
}
// min(255, (a x b) >> 8).
inline COLOR texMultiplyChannels(COLOR colA, COLOR colB) {
  return texCombineChannels(colA, colB, [](SLONG a, SLONG b) { return std::min<SLONG>(255, (a * b) >> 8); });
}
// a + ((b x (128 - a)) >> 8): b fades a towards grey (the shift floors).
inline COLOR texGrayFadeChannels(COLOR colA, COLOR colB) {
  return texCombineChannels(colA, colB, [](SLONG a, SLONG b) { return a + ((b * (128 - a)) >> 8); });
}

// A 0..1 factor as a 0..255 blend factor, rounded; NaN gives 0.
inline INDEX texFactorToByte(FLOAT f) {
  if (!(f > 0.0f)) return 0;
  if (f >= 1.0f) return 255;
  return (INDEX)(f * 255.0f + 0.5f);
}
