// Span loops of the software rasterizer. The simple shader's pixel and the
// alpha-tested depth-only pixel get loops of their own, one per set of
// switches, so that no call or switch runs per pixel; any other pixel
// routine is called for every pixel through the global pixel state.

#include "Engine/Graphics/DeviceSoft/Raster/SwrRaster.h"
#include <cstring>

namespace {

// The depth of a pixel, clamped to 0..1, as its bit pattern.
inline ULONG DepthBits(FLOAT fZ) {
  // Written so that NaN and negative zero also end at plain 0. Bit patterns of floats from 0 up
  // sort like the floats themselves (0.5 is 0x3F000000, 1.0 is 0x3F800000), so depths can be
  // compared as integers.
  fZ = fZ > 0.0f ? (fZ < 1.0f ? fZ : 1.0f) : 0.0f;
  ULONG ul;
  memcpy(&ul, &fZ, 4);
  return ul;
}

// Depth, 1/w and the attributes already divided by w are linear on the screen, so each pixel only
// adds the span's steps. Attribute set 1 holds the texture coordinates and set 2 the colour.
template<INDEX iMode, bool bNearest, bool bDepthTest, bool bDepthWrite, bool bAlphaTest, bool bBlend>
void SpanSimple(const SSwrSpan &sp) {
  const SSwrPixelState &ps = swr_ps;
  ULONG *pulColor = sp.sp_pulColor;
  ULONG *pulDepth = sp.sp_pulDepth;
  FLOAT fZ = sp.sp_fZ, fQ = sp.sp_fQ;
  constexpr bool bTex = iMode == SWR_MODE_TEX || iMode == SWR_MODE_TEX_COLOR;
  constexpr bool bCol = iMode == SWR_MODE_COLOR || iMode == SWR_MODE_TEX_COLOR;
  FLOAT fU = sp.sp_aafA[1][0], fV = sp.sp_aafA[1][1];
  const FLOAT fDU = sp.sp_aafDA[1][0], fDV = sp.sp_aafDA[1][1];
  FLOAT afC[4] = {sp.sp_aafA[2][0], sp.sp_aafA[2][1], sp.sp_aafA[2][2], sp.sp_aafA[2][3]};
  const FLOAT afDC[4] = {sp.sp_aafDA[2][0], sp.sp_aafDA[2][1], sp.sp_aafDA[2][2], sp.sp_aafDA[2][3]};
  // Without perspective (1/w constant along the span) one division serves.
  const bool bPerspective = sp.sp_fDQ != 0.0f;
  FLOAT fW = 1.0f / fQ;
  for (INDEX i = 0; i < sp.sp_ct; i++) {
    const ULONG ulDepth = DepthBits(fZ);
    // Equal depth passes. With the test off the buffer is not touched, so pulDepth may then be
    // null.
    if (!bDepthTest || pulDepth[i] >= ulDepth) {
      COLOR colIn = 0;
      FLOAT fPU = 0.0f, fPV = 0.0f;
      if (bTex || bCol) {
        // The division waits until the pixel has passed the depth test. Multiplying by w undoes
        // the division made in swrProjectVertex.
        if (bPerspective) fW = 1.0f / fQ;
        if (bCol) {
          const FLOAT af[4] = {afC[0] * fW, afC[1] * fW, afC[2] * fW, afC[3] * fW};
          colIn = swrPackColor(af);
        }
        if (bTex) {
          fPU = fU * fW;
          fPV = fV * fW;
        }
      }
      swrShadeSimple<iMode, bNearest, bDepthTest, bDepthWrite, bAlphaTest, bBlend>(ps, pulColor + i, bDepthTest ? pulDepth + i : nullptr, ulDepth,
                                                                           colIn, fPU, fPV);
    }
    // The steps stand outside the depth test, because a rejected pixel must still move the values
    // on for the next one.
    fZ += sp.sp_fDZ;
    fQ += sp.sp_fDQ;
    if (bTex) {
      fU += fDU;
      fV += fDV;
    }
    if (bCol) {
      afC[0] += afDC[0]; afC[1] += afDC[1]; afC[2] += afDC[2]; afC[3] += afDC[3];
    }
  }
}

// Unlike SpanSimple the comparison here is strict: a pixel at equal depth is left alone.
void SpanDepthOnly(const SSwrSpan &sp) {
  const SSwrTexels &tx = swr_ps.ps_txSampler0;
  ULONG *pulDepth = sp.sp_pulDepth;
  FLOAT fZ = sp.sp_fZ, fQ = sp.sp_fQ;
  FLOAT fU = sp.sp_aafA[1][0], fV = sp.sp_aafA[1][1];
  const FLOAT fDU = sp.sp_aafDA[1][0], fDV = sp.sp_aafDA[1][1];
  // One opaque texel: every nearer pixel stores its depth.
  if (tx.st_pixWidth == 1 && tx.st_pixHeight == 1) {
    // The top bit decides for the whole span: alpha 0x80 and above stores depth, 0x7F and below
    // stores nothing.
    if (!(tx.st_pulTexels[0] & 0x80000000UL)) return;
    for (INDEX i = 0; i < sp.sp_ct; i++) {
      const ULONG ulDepth = DepthBits(fZ);
      if (ulDepth < pulDepth[i]) pulDepth[i] = ulDepth;
      fZ += sp.sp_fDZ;
    }
    return;
  }
  for (INDEX i = 0; i < sp.sp_ct; i++) {
    const ULONG ulDepth = DepthBits(fZ);
    if (ulDepth < pulDepth[i]) {
      const FLOAT fW = 1.0f / fQ;
      swrShadeDepthOnly(tx, pulDepth + i, ulDepth, fU * fW, fV * fW);
    }
    fZ += sp.sp_fDZ;
    fQ += sp.sp_fDQ;
    fU += fDU;
    fV += fDV;
  }
}

// Any other routine: the pixel state is filled and the routine called.
void SpanRoutine(const SSwrSpan &sp) {
  // No depth test is made here; the routine is called for hidden pixels too.
  SSwrPixelState &ps = swr_ps;
  const FSwrPixelRoutine pf = swr_rs.rs_pgd->swr_pfPixel;
  const ULONG ulSets = swr_rs.rs_ulSets;
  FLOAT fZ = sp.sp_fZ, fQ = sp.sp_fQ;
  FLOAT aafA[3][4];
  memcpy(aafA, sp.sp_aafA, sizeof(aafA));
  for (INDEX i = 0; i < sp.sp_ct; i++) {
    const ULONG ulDepth = DepthBits(fZ);
    // The float is copied back from the clamped pattern, so ps_fDepth and ps_ulDepth hold the same
    // depth.
    memcpy(&ps.ps_fDepth, &ulDepth, 4);
    ps.ps_ulDepth = ulDepth;
    ps.ps_fInvW = fQ;
    ps.ps_slIndex = sp.sp_slIndex + i;
    const FLOAT fW = 1.0f / fQ;
    for (INDEX iSet = 0; iSet < 3; iSet++) {
      // A set without a stream keeps the 0, 0, 0, 1 that swrBeginDraw wrote.
      if (!(ulSets & (1UL << iSet))) continue;
      for (INDEX c = 0; c < 4; c++) ps.ps_aafSets[iSet][c] = aafA[iSet][c] * fW;
    }
    pf();
    fZ += sp.sp_fDZ;
    fQ += sp.sp_fDQ;
    for (INDEX iSet = 0; iSet < 3; iSet++) {
      if (!(ulSets & (1UL << iSet))) continue;
      for (INDEX c = 0; c < 4; c++) aafA[iSet][c] += sp.sp_aafDA[iSet][c];
    }
  }
}

// Bit values: 1 depth test, 2 depth write, 4 alpha test, 8 blending, 16 nearest sampling.
// swrChooseSpan builds its index from the same bits, so both must change together; 5 is depth test
// with alpha test.
template<INDEX iMode, INDEX iFlags> constexpr FSwrSpan SpanFor(void) {
  return &SpanSimple<iMode, (iFlags & 16) != 0, (iFlags & 1) != 0, (iFlags & 2) != 0, (iFlags & 4) != 0,
                     (iFlags & 8) != 0>;
}
// The flags must be listed in rising order without gaps, as the table is indexed by them. The
// nearest row starts at 16, so its entry 5 is the loop for flags 21.
template<INDEX iMode, INDEX... aiFlags> struct SSpanRow {
  static constexpr FSwrSpan apf[sizeof...(aiFlags)] = {SpanFor<iMode, aiFlags>()...};
};
template<INDEX iMode>
using SpanRow = SSpanRow<iMode, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15>;
template<INDEX iMode>
using SpanRowNearest = SSpanRow<iMode, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31>;

}  // namespace

// Reads swr_rs and swr_ps, so swrBeginDraw has to fill both first. A null result makes the draw
// end before any vertex is transformed.
FSwrSpan swrChooseSpan(CGfxDeviceSWR *pgd) {
  const FSwrPixelRoutine pf = pgd->swr_pfPixel;
  if (pf == swrShadeDepthAlphaTested) return swr_rs.rs_pulDepth != nullptr ? &SpanDepthOnly : nullptr;
  if (pf != swrShadePixel) return &SpanRoutine;
  if (swr_rs.rs_pulColor == nullptr) return nullptr;
  // Without a depth buffer the simple shader draws as with depth testing off.
  const bool bDepth = swr_ps.ps_bDepthTest && swr_rs.rs_pulDepth != nullptr;
  // Depth writing counts only together with the depth test, so bit 2 is never set without bit 1.
  const INDEX iFlags = (bDepth ? 1 : 0) | (bDepth && swr_ps.ps_bDepthWrite ? 2 : 0) | (swr_ps.ps_bAlphaTest ? 4 : 0) |
                       (swr_ps.ps_bBlend ? 8 : 0);
  const BOOL bNearest = swr_ps.ps_bPointSampling;
  switch (swr_ps.ps_iColorMode) {
    // The modes without a texture pass no texture coordinates, so they need no nearest row.
    case SWR_MODE_COLOR: return SpanRow<SWR_MODE_COLOR>::apf[iFlags];
    case SWR_MODE_TEX:
      return bNearest ? SpanRowNearest<SWR_MODE_TEX>::apf[iFlags] : SpanRow<SWR_MODE_TEX>::apf[iFlags];
    case SWR_MODE_TEX_COLOR:
      return bNearest ? SpanRowNearest<SWR_MODE_TEX_COLOR>::apf[iFlags] : SpanRow<SWR_MODE_TEX_COLOR>::apf[iFlags];
    default: return SpanRow<SWR_MODE_CONSTANT>::apf[iFlags];
  }
}
