#include "Engine/Graphics/Texture/Pixels/YV12Pictures.h"
#include "Engine/Base/Memory/Memory.h"
#include <algorithm>
#include <cstdlib>

namespace {

// Fixed point with 8 fraction bits. Kept free of table look-ups so that the
// compiler turns the loops into vector code: movies convert every picture.
// Where the processor has AVX2 a copy of the row loops built for it runs,
// chosen on first use (no resolver at load time, which instrumented builds
// cannot run).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define YV12_HAS_AVX2_COPY 1
#define YV12_BODY inline __attribute__((always_inline))
#else
#define YV12_HAS_AVX2_COPY 0
#define YV12_BODY inline
#endif

inline ULONG YV12Channel(SLONG sl) {
  sl >>= 8;
  return (ULONG)(sl < 0 ? 0 : sl > 255 ? 255 : sl);
}

// The chroma terms of one row of chroma samples, for both pixels of each.
YV12_BODY void YV12ChromaRowBody(const UBYTE *__restrict pubU, const UBYTE *__restrict pubV, SLONG *__restrict pslR,
                                 SLONG *__restrict pslG, SLONG *__restrict pslB, PIX pixWidthUV) {
  for (PIX x = 0; x < pixWidthUV; x++) {
    const SLONG slU = (SLONG)pubU[x] - 128, slV = (SLONG)pubV[x] - 128;
    pslR[2 * x] = pslR[2 * x + 1] = 409 * slV;
    pslG[2 * x] = pslG[2 * x + 1] = -100 * slU - 208 * slV;
    pslB[2 * x] = pslB[2 * x + 1] = 516 * slU;
  }
}

YV12_BODY void YV12PixelRowBody(const UBYTE *__restrict pubY, const SLONG *__restrict pslR,
                                const SLONG *__restrict pslG, const SLONG *__restrict pslB, ULONG *__restrict pul,
                                PIX pixWidth) {
  for (PIX x = 0; x < pixWidth; x++) {
    const SLONG slY = 298 * ((SLONG)pubY[x] - 16) + 128;
    pul[x] = 0xFF000000UL | (YV12Channel(slY + pslR[x]) << 16) | (YV12Channel(slY + pslG[x]) << 8) |
             YV12Channel(slY + pslB[x]);
  }
}

#define YV12_ROW_PARAMS_CHROMA                                                                            \
  const UBYTE *__restrict pubU, const UBYTE *__restrict pubV, SLONG *__restrict pslR, SLONG *__restrict pslG, \
    SLONG *__restrict pslB, PIX pixWidthUV
#define YV12_ROW_PARAMS_PIXEL                                                                             \
  const UBYTE *__restrict pubY, const SLONG *__restrict pslR, const SLONG *__restrict pslG,                 \
    const SLONG *__restrict pslB, ULONG *__restrict pul, PIX pixWidth

void YV12ChromaRowPlain(YV12_ROW_PARAMS_CHROMA) { YV12ChromaRowBody(pubU, pubV, pslR, pslG, pslB, pixWidthUV); }
void YV12PixelRowPlain(YV12_ROW_PARAMS_PIXEL) { YV12PixelRowBody(pubY, pslR, pslG, pslB, pul, pixWidth); }
#if YV12_HAS_AVX2_COPY
__attribute__((target("avx2"))) void YV12ChromaRowAVX2(YV12_ROW_PARAMS_CHROMA) {
  YV12ChromaRowBody(pubU, pubV, pslR, pslG, pslB, pixWidthUV);
}
__attribute__((target("avx2"))) void YV12PixelRowAVX2(YV12_ROW_PARAMS_PIXEL) {
  YV12PixelRowBody(pubY, pslR, pslG, pslB, pul, pixWidth);
}
#endif

BOOL YV12HasAVX2(void) {
#if YV12_HAS_AVX2_COPY
  static const BOOL bAVX2 = __builtin_cpu_supports("avx2") ? TRUE : FALSE;
  return bAVX2;
#else
  return FALSE;
#endif
}

void YV12ChromaRow(YV12_ROW_PARAMS_CHROMA) {
#if YV12_HAS_AVX2_COPY
  if (YV12HasAVX2()) return YV12ChromaRowAVX2(pubU, pubV, pslR, pslG, pslB, pixWidthUV);
#endif
  YV12ChromaRowPlain(pubU, pubV, pslR, pslG, pslB, pixWidthUV);
}

void YV12PixelRow(YV12_ROW_PARAMS_PIXEL) {
#if YV12_HAS_AVX2_COPY
  if (YV12HasAVX2()) return YV12PixelRowAVX2(pubY, pslR, pslG, pslB, pul, pixWidth);
#endif
  YV12PixelRowPlain(pubY, pslR, pslG, pslB, pul, pixWidth);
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
  // Room for both pixels of the last chroma sample of an odd width.
  const PIX pixWidthUV = (pixWidth + 1) / 2;
  const size_t ctTerms = (size_t)pixWidthUV * 2;
  SLONG *pslTerms = (SLONG *)memAllocate(ctTerms * 3 * sizeof(SLONG), nullptr);
  SLONG *pslR = pslTerms, *pslG = pslTerms + ctTerms, *pslB = pslTerms + 2 * ctTerms;
  for (PIX y = 0; y < pixHeight; y++) {
    // Two rows of pixels share a row of chroma.
    if ((y & 1) == 0) {
      const ptrdiff_t iRowUV = (ptrdiff_t)(y / 2) * yp.yp_slStrideUV;
      YV12ChromaRow(yp.yp_pubU + iRowUV, yp.yp_pubV + iRowUV, pslR, pslG, pslB, pixWidthUV);
    }
    YV12PixelRow(yp.yp_pubY + (ptrdiff_t)y * yp.yp_slStrideY, pslR, pslG, pslB,
                 pulPixels + (size_t)y * (size_t)pixWidth, pixWidth);
  }
  memFree(pslTerms);
}
