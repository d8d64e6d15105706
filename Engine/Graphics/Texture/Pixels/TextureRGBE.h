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
// The mantissas are never negative and stay below 256 for the exponent
// chosen, so truncation after adding one half rounds them as floor would.
inline ULONG gfxPackRGBE8(ULONG ulExponentBits, DOUBLE dScale, FLOAT fRed, FLOAT fGreen, FLOAT fBlue) {
  const ULONG ulRed = std::min<ULONG>((ULONG)(fRed * dScale + 0.5), 255);
  const ULONG ulGreen = std::min<ULONG>((ULONG)(fGreen * dScale + 0.5), 255);
  const ULONG ulBlue = std::min<ULONG>((ULONG)(fBlue * dScale + 0.5), 255);
  return ulExponentBits | ulRed << 16 | ulGreen << 8 | ulBlue;
}

// gfxEncodeRGBE8 for pictures whose largest component per pixel takes one of
// at most 65536 values named by a key (a half float, a file mantissa with
// its exponent): the exponent and scale are worked out once per key. The
// caller's key must decide the clamped largest component alone. Pictures
// too small to repay the table are encoded pixel by pixel.
class CRGBE8KeyedEncoder {
public:
  explicit CRGBE8KeyedEncoder(SQUAD ctPixels) {
    if (ctPixels >= ke_ctTableKeys) ke_aks.assign(ke_ctTableKeys, SKeyScale());
  }
  // Components already clamped with gfxClampRGBE8Component.
  ULONG Encode(UWORD uwKey, FLOAT fRed, FLOAT fGreen, FLOAT fBlue) {
    if (ke_aks.empty()) {
      SKeyScale ks;
      gfxGetRGBE8Scale(std::max({fRed, fGreen, fBlue}), ks.ks_ulExponentBits, ks.ks_dScale);
      return gfxPackRGBE8(ks.ks_ulExponentBits, ks.ks_dScale, fRed, fGreen, fBlue);
    }
    SKeyScale &ks = ke_aks[uwKey];
    if (ks.ks_ulExponentBits == ke_ulUnknown) {
      gfxGetRGBE8Scale(std::max({fRed, fGreen, fBlue}), ks.ks_ulExponentBits, ks.ks_dScale);
    }
    return gfxPackRGBE8(ks.ks_ulExponentBits, ks.ks_dScale, fRed, fGreen, fBlue);
  }

private:
  static constexpr SQUAD ke_ctTableKeys = 65536;
  // No exponent byte fills the low bits.
  static constexpr ULONG ke_ulUnknown = 0xFFFFFFFFUL;
  struct SKeyScale {
    DOUBLE ks_dScale = 0.0;
    ULONG ks_ulExponentBits = ke_ulUnknown;
  };
  std::vector<SKeyScale> ke_aks;
};
