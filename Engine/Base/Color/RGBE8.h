#pragma once
// Shared-exponent HDR colours: three 8-bit mantissas (blue in the low byte)
// and an exponent E in the top byte; a channel is mantissa / 255 x
// 2^(E x 32/255 - 16). Pixels of HDR textures and the codes of four-float
// gradients use it.

#include "Engine/Base/Types.h"
#include <algorithm>
#include <cmath>

// Encodes non-negative values; a NaN or negative component counts as 0 and
// anything above 32767 (infinity too) as 32767.
ULONG gfxEncodeRGBE8(FLOAT fRed, FLOAT fGreen, FLOAT fBlue);
void gfxDecodeRGBE8(ULONG ulPixel, FLOAT &fRed, FLOAT &fGreen, FLOAT &fBlue);

// The steps of gfxEncodeRGBE8, for encoders that share the costly one.
// Every float reaches an integer conversion only from 0..32767: a NaN fails
// each comparison and so ends at 0.
inline FLOAT gfxClampRGBE8Component(FLOAT f) {
  if (!(f > 0.0f)) return 0.0f;
  return std::min(f, 32767.0f);
}
// The exponent byte (in place, bits 24-31) and the mantissa scale for the
// largest clamped component.
void gfxGetRGBE8Scale(FLOAT fClampedMax, ULONG &ulExponentBits, DOUBLE &dScale);
// The mantissas are never negative and stay below 256 for the exponent
// chosen, so truncation after adding one half rounds them as floor would.
inline ULONG gfxPackRGBE8(ULONG ulExponentBits, DOUBLE dScale, FLOAT fRed, FLOAT fGreen, FLOAT fBlue) {
  const ULONG ulRed = std::min<ULONG>((ULONG)(fRed * dScale + 0.5), 255);
  const ULONG ulGreen = std::min<ULONG>((ULONG)(fGreen * dScale + 0.5), 255);
  const ULONG ulBlue = std::min<ULONG>((ULONG)(fBlue * dScale + 0.5), 255);
  return ulExponentBits | ulRed << 16 | ulGreen << 8 | ulBlue;
}
