/*
 * Packs three float channels into one word and back: encoding takes one exponent and scale from
 * the largest clamped channel and applies them to all three, and decoding rebuilds the scale from
 * the top byte.
 */
#include "Engine/Base/Color/RGBE8.h"

void gfxGetRGBE8Scale(FLOAT fClampedMax, ULONG &ulExponentBits, DOUBLE &dScale) {
  // The small offset keeps log2 finite for black, whose exponent then clamps to 0. A maximum of 1
  // lands just above 128, so ceil gives 129 and the mantissa becomes 224.
  const DOUBLE dMax = fClampedMax + 1.0 / 131072.0;
  const DOUBLE dExponent = std::max(std::ceil(std::log2(dMax) * 7.96875 + 128.0), 0.0);
  dScale = 255.0 / std::exp2(dExponent * 32.0 / 255.0 - 16.0);
  ulExponentBits = (ULONG)dExponent << 24;
}

ULONG gfxEncodeRGBE8(FLOAT fRed, FLOAT fGreen, FLOAT fBlue) {
  const FLOAT fR = gfxClampRGBE8Component(fRed), fG = gfxClampRGBE8Component(fGreen);
  const FLOAT fB = gfxClampRGBE8Component(fBlue);
  ULONG ulExponentBits = 0;
  DOUBLE dScale = 0.0;
  gfxGetRGBE8Scale(std::max({fR, fG, fB}), ulExponentBits, dScale);
  return gfxPackRGBE8(ulExponentBits, dScale, fR, fG, fB);
}

void gfxDecodeRGBE8(ULONG ulPixel, FLOAT &fRed, FLOAT &fGreen, FLOAT &fBlue) {
  const FLOAT fScale = std::exp2((FLOAT)(ulPixel >> 24) * 32.0f / 255.0f - 16.0f) / 255.0f;
  fRed = (FLOAT)((ulPixel >> 16) & 255) * fScale;
  fGreen = (FLOAT)((ulPixel >> 8) & 255) * fScale;
  fBlue = (FLOAT)(ulPixel & 255) * fScale;
}
