#include "Engine/Graphics/Texture/Pixels/YV12Pictures.h"
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Fixed point with 8 fraction bits; built once, read by every thread.
struct SYV12Tables {
  std::array<SLONG, 256> yt_aslY{}, yt_aslRV{}, yt_aslGU{}, yt_aslGV{}, yt_aslBU{};
  SYV12Tables() {
    for (SLONG i = 0; i < 256; i++) {
      yt_aslY[i] = 298 * (i - 16) + 128;
      yt_aslRV[i] = 409 * (i - 128);
      yt_aslGU[i] = -100 * (i - 128);
      yt_aslGV[i] = -208 * (i - 128);
      yt_aslBU[i] = 516 * (i - 128);
    }
  }
};
const SYV12Tables yv12_tables;

inline ULONG Clamp8(SLONG sl) {
  sl >>= 8;
  return (ULONG)(sl < 0 ? 0 : sl > 255 ? 255 : sl);
}

}  // namespace

BOOL texAreYV12PlanesValid(const SYV12Planes &yp, PIX pixWidth, PIX pixHeight) {
  if (pixWidth < 1 || pixHeight < 1) return FALSE;
  if (yp.yp_pubY == nullptr || yp.yp_pubU == nullptr || yp.yp_pubV == nullptr) return FALSE;
  const SQUAD sqWidthUV = ((SQUAD)pixWidth + 1) / 2;
  return std::llabs((SQUAD)yp.yp_slStrideY) >= pixWidth && std::llabs((SQUAD)yp.yp_slStrideUV) >= sqWidthUV;
}

void texConvertYV12(const SYV12Planes &yp, ULONG *pulPixels, PIX pixWidth, PIX pixHeight) {
  if (pulPixels == nullptr || !texAreYV12PlanesValid(yp, pixWidth, pixHeight)) return;
  const SYV12Tables &t = yv12_tables;
  for (PIX y = 0; y < pixHeight; y++) {
    const UBYTE *pubY = yp.yp_pubY + (ptrdiff_t)y * yp.yp_slStrideY;
    const UBYTE *pubU = yp.yp_pubU + (ptrdiff_t)(y / 2) * yp.yp_slStrideUV;
    const UBYTE *pubV = yp.yp_pubV + (ptrdiff_t)(y / 2) * yp.yp_slStrideUV;
    ULONG *pul = pulPixels + (size_t)y * (size_t)pixWidth;
    for (PIX x = 0; x < pixWidth; x++) {
      const SLONG slY = t.yt_aslY[pubY[x]];
      const UBYTE ubU = pubU[x / 2], ubV = pubV[x / 2];
      const ULONG ulR = Clamp8(slY + t.yt_aslRV[ubV]);
      const ULONG ulG = Clamp8(slY + t.yt_aslGU[ubU] + t.yt_aslGV[ubV]);
      const ULONG ulB = Clamp8(slY + t.yt_aslBU[ubU]);
      pul[x] = 0xFF000000UL | (ulR << 16) | (ulG << 8) | ulB;
    }
  }
}
