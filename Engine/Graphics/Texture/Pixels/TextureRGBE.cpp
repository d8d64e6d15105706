/*
 * Packs three linear floats into one shared-exponent pixel and unpacks them again, keeping no
 * state; the exponent follows the largest channel, so dimmer channels get fewer mantissa steps.
 */
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include <algorithm>
#include <cmath>

// Every float reaches an integer conversion only from 0..32767: a NaN fails
// each comparison and so ends at 0.
static FLOAT ClampComponent(FLOAT f) {
  if (!(f > 0.0f)) return 0.0f;
  return std::min(f, 32767.0f);
}

ULONG gfxEncodeRGBE8(FLOAT fRed, FLOAT fGreen, FLOAT fBlue) {
  const FLOAT afChannels[3] = {ClampComponent(fRed), ClampComponent(fGreen), ClampComponent(fBlue)};
  // The small bias keeps log2 away from zero for a black pixel, whose exponent then clamps to 0.
  const DOUBLE dMax = std::max({afChannels[0], afChannels[1], afChannels[2]}) + 1.0 / 131072.0;
  // Rounding up keeps the largest mantissa within 255: a maximum of 1.0 gives exponent 129, a
  // scale of about 223.8 and mantissa 224.
  const DOUBLE dExponent = std::max(std::ceil(std::log2(dMax) * 7.96875 + 128.0), 0.0);
  const DOUBLE dScale = 255.0 / std::exp2(dExponent * 32.0 / 255.0 - 16.0);
  ULONG ulPixel = (ULONG)dExponent << 24;
  for (INDEX i = 0; i < 3; i++) {
    const ULONG ulMantissa = (ULONG)std::min(std::floor(afChannels[i] * dScale + 0.5), 255.0);
    ulPixel |= ulMantissa << (16 - i * 8);
  }
  return ulPixel;
}

void gfxDecodeRGBE8(ULONG ulPixel, FLOAT &fRed, FLOAT &fGreen, FLOAT &fBlue) {
  const FLOAT fScale = std::exp2((FLOAT)(ulPixel >> 24) * 32.0f / 255.0f - 16.0f) / 255.0f;
  fRed = (FLOAT)((ulPixel >> 16) & 255) * fScale;
  fGreen = (FLOAT)((ulPixel >> 8) & 255) * fScale;
  fBlue = (FLOAT)(ulPixel & 255) * fScale;
}
