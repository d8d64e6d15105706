/*
 * Shades one pixel described by the global swr_ps, in colour or in depth only. For colour, the
 * mode picks a table row and the switches pick one of its 32 instances of swrShadeSimple, so the
 * pixel code itself has no switches left to test. The routines take no arguments: buffers, index,
 * depth and attributes must be in swr_ps before a call.
 */
#include "Engine/Base/Raster/SoftwarePixels.h"

// Zeroed, so both routines return at once until their buffer is set.
SSwrPixelState swr_ps = {};

namespace {

typedef bool (*FShadeSimple)(const SSwrPixelState &, ULONG *, ULONG *, ULONG, COLOR, FLOAT, FLOAT);

template<INDEX iMode, INDEX iFlags> constexpr FShadeSimple ShadeFor(void) {
  return &swrShadeSimple<iMode, (iFlags & 16) != 0, (iFlags & 1) != 0, (iFlags & 2) != 0, (iFlags & 4) != 0,
                         (iFlags & 8) != 0>;
}
template<INDEX iMode, INDEX... aiFlags> struct SShadeRow {
  static constexpr FShadeSimple apf[sizeof...(aiFlags)] = {ShadeFor<iMode, aiFlags>()...};
};
template<INDEX iMode>
using ShadeRow = SShadeRow<iMode, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                          23, 24, 25, 26, 27, 28, 29, 30, 31>;

}  // namespace

void swrShadePixel(void) {
  SSwrPixelState &ps = swr_ps;
  if (ps.ps_pulColor == nullptr) return;
  // Without a depth buffer the pixel is drawn as with depth testing off.
  const bool bDepth = ps.ps_bDepthTest && ps.ps_pulDepth != nullptr;
  // The bits must agree with ShadeFor: depth test 1, depth write 2 and blending 8 give entry 11.
  const INDEX iFlags = (bDepth ? 1 : 0) | (bDepth && ps.ps_bDepthWrite ? 2 : 0) | (ps.ps_bAlphaTest ? 4 : 0) |
                       (ps.ps_bBlend ? 8 : 0) | (ps.ps_bPointSampling ? 16 : 0);
  // Null goes only to instances without the depth test, which never read or write through it.
  ULONG *pulDepth = bDepth ? ps.ps_pulDepth + ps.ps_slIndex : nullptr;
  const COLOR colIn = swrPackColor(ps.ps_aafSets[2]);
  const FLOAT fU = ps.ps_aafSets[1][0], fV = ps.ps_aafSets[1][1];
  FShadeSimple pf;
  switch (ps.ps_iColorMode) {
    case SWR_MODE_COLOR: pf = ShadeRow<SWR_MODE_COLOR>::apf[iFlags]; break;
    case SWR_MODE_TEX: pf = ShadeRow<SWR_MODE_TEX>::apf[iFlags]; break;
    case SWR_MODE_TEX_COLOR: pf = ShadeRow<SWR_MODE_TEX_COLOR>::apf[iFlags]; break;
    default: pf = ShadeRow<SWR_MODE_CONSTANT>::apf[iFlags]; break;
  }
  pf(ps, ps.ps_pulColor + ps.ps_slIndex, pulDepth, ps.ps_ulDepth, colIn, fU, fV);
}

void swrShadeDepthAlphaTested(void) {
  SSwrPixelState &ps = swr_ps;
  if (ps.ps_pulDepth == nullptr) return;
  swrShadeDepthOnly(ps.ps_txSampler0, ps.ps_pulDepth + ps.ps_slIndex, ps.ps_ulDepth, ps.ps_aafSets[1][0],
                    ps.ps_aafSets[1][1]);
}
