#pragma once
// Shared-exponent HDR pixels: three 8-bit mantissas (blue in the low byte)
// and an exponent E in the top byte; a channel is mantissa / 255 x
// 2^(E x 32/255 - 16).

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/RGBE8.h"
#include <algorithm>
#include <cmath>
#include <vector>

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
