#pragma once
// Shared-exponent HDR pixels: three 8-bit mantissas (blue in the low byte)
// and an exponent E in the top byte; a channel is mantissa / 255 x
// 2^(E x 32/255 - 16).

#include "Engine/Base/Types.h"
#include <algorithm>
#include <cmath>
#include <vector>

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
inline ULONG gfxPackRGBE8(ULONG ulExponentBits, DOUBLE dScale, FLOAT fRed, FLOAT fGreen, FLOAT fBlue) {
  const FLOAT af[3] = {fRed, fGreen, fBlue};
  ULONG ulPixel = ulExponentBits;
  for (INDEX i = 0; i < 3; i++) {
    ulPixel |= (ULONG)std::min(std::floor(af[i] * dScale + 0.5), 255.0) << (16 - i * 8);
  }
  return ulPixel;
}

// gfxEncodeRGBE8 for pictures whose largest component per pixel takes one of
// at most 65536 values named by a key (a half float, a file mantissa with
// its exponent): the exponent and scale are worked out once per key. The
// caller's key must decide the clamped largest component alone. Pictures
// too small to repay the table are encoded pixel by pixel.
class CRGBE8KeyedEncoder {
public:
  explicit CRGBE8KeyedEncoder(SQUAD ctPixels) {
    if (ctPixels < ke_ctTableKeys) return;
    ke_adScale.resize(ke_ctTableKeys);
    ke_aulExponent.assign(ke_ctTableKeys, ke_ulUnknown);
  }
  // Components already clamped with gfxClampRGBE8Component.
  ULONG Encode(UWORD uwKey, FLOAT fRed, FLOAT fGreen, FLOAT fBlue) {
    if (ke_aulExponent.empty()) {
      ULONG ulExponentBits = 0;
      DOUBLE dScale = 0.0;
      gfxGetRGBE8Scale(std::max({fRed, fGreen, fBlue}), ulExponentBits, dScale);
      return gfxPackRGBE8(ulExponentBits, dScale, fRed, fGreen, fBlue);
    }
    if (ke_aulExponent[uwKey] == ke_ulUnknown) {
      gfxGetRGBE8Scale(std::max({fRed, fGreen, fBlue}), ke_aulExponent[uwKey], ke_adScale[uwKey]);
    }
    return gfxPackRGBE8(ke_aulExponent[uwKey], ke_adScale[uwKey], fRed, fGreen, fBlue);
  }

private:
  static constexpr SQUAD ke_ctTableKeys = 65536;
  // No exponent byte fills the low bits.
  static constexpr ULONG ke_ulUnknown = 0xFFFFFFFFUL;
  std::vector<DOUBLE> ke_adScale;
  std::vector<ULONG> ke_aulExponent;
};
