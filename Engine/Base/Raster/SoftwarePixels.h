#pragma once
// The pixel routines of the software graphics device. Its rasterizer fills one
// global pixel state for every covered pixel and calls the routine the device
// holds; the routine does its own tests and writes.
//
// Colours are packed 0xAARRGGBB; depths are non-negative floats compared as
// their 32-bit patterns (smaller is nearer). Textures have power-of-two sides
// and repeat.
//
// Main thread only (the software devices draw there).

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Texels of a bound texture: 32-bit colours, power-of-two sides.
struct SSwrTexels {
  const ULONG *st_pulTexels;
  PIX st_pixWidth;
  PIX st_pixHeight;
};

// Colour modes of the simple shader.
#define SWR_MODE_CONSTANT     0  // the constant colour
#define SWR_MODE_COLOR        1  // the interpolated colour
#define SWR_MODE_TEX          2  // texel times the constant colour
#define SWR_MODE_TEX_COLOR    3  // texel times the interpolated colour

struct SSwrPixelState {
  // Buffers at the viewport origin; the pixel's index into both.
  ULONG *ps_pulColor;
  ULONG *ps_pulDepth;
  SLONG ps_slIndex;
  // The pixel: depth (0..1) and its bit pattern, 1/w, and the attribute sets
  // of streams 1 to 3 (set 2 holds the texture coordinates, set 3 the colour
  // as red, green, blue, alpha in 0..1).
  FLOAT ps_fDepth;
  ULONG ps_ulDepth;
  FLOAT ps_fInvW;
  FLOAT ps_aafSets[3][4];
  // Switches of the drawing device.
  BOOL ps_bDepthTest;
  BOOL ps_bDepthWrite;
  BOOL ps_bAlphaTest;
  BOOL ps_bBlend;
  ULONG ps_ulAlphaRef;  // 0..255
  INDEX ps_iColorMode;
  COLOR ps_colConstant;
  SSwrTexels ps_txSampler0;
  BOOL ps_bPointSampling;  // sampler 0 magnifies by the nearest texel
};
extern SSwrPixelState swr_ps;

// A routine run for every covered pixel.
typedef void (*FSwrPixelRoutine)(void);

// The simple shader's pixel: depth test (equal passes), colour by the mode,
// alpha test, blending by source alpha, colour and depth writes.
void swrShadePixel(void);
// Depth only with an alpha-tested texture (sampler 0, nearest texel): a pixel
// strictly nearer than the stored depth whose texel alpha is at least 128
// stores its depth; no colour is written.
void swrShadeDepthAlphaTested(void);

// Four floats in 0..1 (red, green, blue, alpha) packed, each times 255
// rounded to nearest and clamped. The vector form does the same operations
// on all four at once.
inline COLOR swrPackColor(const FLOAT *af) {
#if defined(__SSE2__)
  // Lanes in memory order of a packed colour: blue, green, red, alpha.
  __m128 v = _mm_setr_ps(af[2], af[1], af[0], af[3]);
  v = _mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
  v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  __m128i vi = _mm_cvttps_epi32(v);
  vi = _mm_packs_epi32(vi, vi);
  vi = _mm_packus_epi16(vi, vi);
  return (COLOR)_mm_cvtsi128_si32(vi);
#else
  COLOR col = 0;
  static const INDEX aiShift[4] = {16, 8, 0, 24};
  for (INDEX i = 0; i < 4; i++) {
    FLOAT f = af[i] * 255.0f + 0.5f;
    f = f > 0.0f ? (f < 255.0f ? f : 255.0f) : 0.0f;
    col |= (COLOR)(ULONG)f << aiShift[i];
  }
  return col;
#endif
}

// The floor of a coordinate as an integer (coordinates beyond the 32-bit
// range wrap like any other: textures repeat by powers of two).
inline SLONG swrFloor(FLOAT f) {
  if (!(f > -2147483520.0f && f < 2147483520.0f)) return 0;
  const SLONG sl = (SLONG)f;
  return (FLOAT)sl > f ? sl - 1 : sl;
}

// colLerp with the factor already scaled to 0..256: a*(256-k) + b*k over 256
// equals a + floor((b - a)*k / 256), two channels at a time.
inline COLOR swrLerpK(COLOR colA, COLOR colB, ULONG ulK) {
  const ULONG ulInv = 256 - ulK;
  const ULONG ulRB = (((colA & 0x00FF00FFUL) * ulInv + (colB & 0x00FF00FFUL) * ulK) >> 8) & 0x00FF00FFUL;
  const ULONG ulAG = (((colA >> 8) & 0x00FF00FFUL) * ulInv + ((colB >> 8) & 0x00FF00FFUL) * ulK) & 0xFF00FF00UL;
  return ulRB | ulAG;
}
// The byte factor 0..255 as colLerp scales it.
inline ULONG swrLerpFactor(ULONG ulFactor) { return (ulFactor * 257 + 1) >> 8; }
// colLerp.
inline COLOR swrLerp(COLOR colA, COLOR colB, ULONG ulFactor) { return swrLerpK(colA, colB, swrLerpFactor(ulFactor)); }

// colMultiply: per channel (a*b*66049) >> 24, which is (x + (x*513 >> 16)) >> 8
// for x = a*b.
inline COLOR swrMultiply(COLOR colA, COLOR colB) {
#if defined(__SSE2__)
  // The four channels as 16-bit lanes: x = a*b fits, and so does
  // x + (x*513 >> 16), at most 65533.
  const __m128i vZero = _mm_setzero_si128();
  const __m128i vA = _mm_unpacklo_epi8(_mm_cvtsi32_si128((int)colA), vZero);
  const __m128i vB = _mm_unpacklo_epi8(_mm_cvtsi32_si128((int)colB), vZero);
  const __m128i vX = _mm_mullo_epi16(vA, vB);
  __m128i v = _mm_srli_epi16(_mm_add_epi16(vX, _mm_mulhi_epu16(vX, _mm_set1_epi16(513))), 8);
  v = _mm_packus_epi16(v, v);
  return (COLOR)_mm_cvtsi128_si32(v);
#else
  COLOR col = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    const ULONG x = ((colA >> iShift) & 0xFF) * ((colB >> iShift) & 0xFF);
    col |= ((x + ((x * 513) >> 16)) >> 8) << iShift;
  }
  return col;
#endif
}

// A fraction 0..1 as a factor 0..255, rounded (NaN counts as 0).
inline ULONG swrFraction(FLOAT f) {
  f = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
  return (ULONG)(f * 255.0f + 0.5f);
}

// Bilinear texel with repeat addressing: x = u*width - 0.5 and y likewise,
// the floor picks the upper-left texel (so coordinates below 0 take the last
// column or row), the fractions become factors 0..255.
inline COLOR swrSampleBilinear(const SSwrTexels &tx, FLOAT fU, FLOAT fV) {
  const FLOAT fX = fU * (FLOAT)tx.st_pixWidth - 0.5f;
  const FLOAT fY = fV * (FLOAT)tx.st_pixHeight - 0.5f;
  const SLONG slX0 = swrFloor(fX), slY0 = swrFloor(fY);
  const ULONG ulFX = swrFraction(fX - (FLOAT)slX0), ulFY = swrFraction(fY - (FLOAT)slY0);
  // The wrap is by a power of two: any integer masks correctly.
  const SQUAD sqX0 = slX0, sqY0 = slY0;
  const ULONG ulMaskX = (ULONG)tx.st_pixWidth - 1, ulMaskY = (ULONG)tx.st_pixHeight - 1;
  const ULONG x0 = (ULONG)sqX0 & ulMaskX, x1 = (ULONG)(sqX0 + 1) & ulMaskX;
  const ULONG ulRow0 = ((ULONG)sqY0 & ulMaskY) * (ULONG)tx.st_pixWidth;
  const ULONG ulRow1 = ((ULONG)(sqY0 + 1) & ulMaskY) * (ULONG)tx.st_pixWidth;
  const ULONG ulK = swrLerpFactor(ulFX);
  const COLOR colTop = swrLerpK(tx.st_pulTexels[ulRow0 + x0], tx.st_pulTexels[ulRow0 + x1], ulK);
  const COLOR colBottom = swrLerpK(tx.st_pulTexels[ulRow1 + x0], tx.st_pulTexels[ulRow1 + x1], ulK);
  return swrLerp(colTop, colBottom, ulFY);
}

// The nearest texel: floor(u*width) and floor(v*height), repeated.
inline COLOR swrSampleNearest(const SSwrTexels &tx, FLOAT fU, FLOAT fV) {
  const SQUAD sqX = swrFloor(fU * (FLOAT)tx.st_pixWidth);
  const SQUAD sqY = swrFloor(fV * (FLOAT)tx.st_pixHeight);
  const ULONG x = (ULONG)sqX & ((ULONG)tx.st_pixWidth - 1), y = (ULONG)sqY & ((ULONG)tx.st_pixHeight - 1);
  return tx.st_pulTexels[y * (ULONG)tx.st_pixWidth + x];
}

// The simple shader's pixel for one set of switches, shared by the routine
// and by the rasterizer's spans. colIn is the interpolated colour (modes 1
// and 3), fU and fV the texture coordinates (modes 2 and 3); a point-sampling
// sampler reads the nearest texel, any other filter bilinearly. Returns
// whether the pixel was written.
template<INDEX iMode, bool bNearest, bool bDepthTest, bool bDepthWrite, bool bAlphaTest, bool bBlend>
inline bool swrShadeSimple(const SSwrPixelState &ps, ULONG *pulColor, ULONG *pulDepth, ULONG ulDepth, COLOR colIn,
                           FLOAT fU, FLOAT fV) {
  if (bDepthTest && *pulDepth < ulDepth) return false;
  COLOR col;
  if (iMode == SWR_MODE_COLOR) {
    col = colIn;
  } else if (iMode == SWR_MODE_TEX || iMode == SWR_MODE_TEX_COLOR) {
    const COLOR colTexel =
      bNearest ? swrSampleNearest(ps.ps_txSampler0, fU, fV) : swrSampleBilinear(ps.ps_txSampler0, fU, fV);
    col = swrMultiply(colTexel, iMode == SWR_MODE_TEX ? ps.ps_colConstant : colIn);
  } else {
    col = ps.ps_colConstant;
  }
  if (bAlphaTest && (col >> 24) < ps.ps_ulAlphaRef) return false;
  if (bBlend) col = swrLerp(*pulColor, col, col >> 24);
  *pulColor = col;
  if (bDepthTest && bDepthWrite) *pulDepth = ulDepth;
  return true;
}

// Depth only with an alpha-tested texture, for one pixel.
inline void swrShadeDepthOnly(const SSwrTexels &tx, ULONG *pulDepth, ULONG ulDepth, FLOAT fU, FLOAT fV) {
  if (ulDepth >= *pulDepth) return;
  if (swrSampleNearest(tx, fU, fV) & 0x80000000UL) *pulDepth = ulDepth;
}
