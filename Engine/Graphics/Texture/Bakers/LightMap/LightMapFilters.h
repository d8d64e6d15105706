#pragma once
// The image steps of light-map baking, on 0xAARRGGBB pixels: edge dilation,
// box downsampling, the 3 x 3 blur/sharpen filter and the contrast curve.

#include "Engine/Base/Types.h"

// Kernel numbers of texFilter3x3: 1..6 blur ever more widely (6 is the 3 x 3
// box), -1..-6 sharpen with the same weight sum.
#define TEX_FILTER_KERNEL_MAX 6
// Wider images are copied unfiltered (the filter's line buffer).
#define TEX_FILTER_MAX_WIDTH 4096

// The constants of one kernel number (clamped to -6..6, 0 taken as 1):
// weights of the corners, edges and centre, and ceiling(65536 / sum).
struct SFilterKernel {
  INDEX fk_iKernel = 0;
  SLONG fk_slCorner = 0;
  SLONG fk_slEdge = 0;
  SLONG fk_slCentre = 0;
  SLONG fk_slScale = 0;
};
// The kernel of the last filter call; rebuilt only when the number changes.
const SFilterKernel &texSetFilterKernel(INDEX iKernel);

// Filters a width x height image with the kernel into the destination (rows
// of width pixels); the source rows are slSourceRowLength pixels apart (0:
// the width). The destination may be the source. Images narrower or shorter
// than 4 or wider than 4096 are copied unchanged (ctRows rows, 0: the
// height). Neighbours outside the image repeat the edge.
void texFilter3x3(INDEX iKernel, const ULONG *pulSource, ULONG *pulDest, PIX pixWidth, PIX pixHeight,
                  SLONG slSourceRowLength = 0, INDEX ctRows = 0);

// The passes texDilateLightMap runs for an image: 3 up to 64 pixels, then
// one more per doubling of the larger side (128 -> 3, 1024 -> 6).
INDEX texCountDilationPasses(PIX pixWidth, PIX pixHeight);
// Spreads covered pixels (alpha above 0) into uncovered neighbours, so that
// bilinear filtering across chart edges does not pull in the background.
// Images below 4 x 4 are left as they are.
void texDilateLightMap(ULONG *pulPixels, PIX pixWidth, PIX pixHeight);

// Averages f x f blocks of a (width x height) source into the destination
// ((width / f) x (height / f)); f below 1 counts as 1 and copies.
void texDownsampleBox(const ULONG *pulSource, ULONG *pulDest, PIX pixWidth, PIX pixHeight, INDEX iFactor);

// The contrast curve: for k = (INDEX)(fContrast x 1024) other than 1024,
// each colour channel moves k/1024 times its distance from 128 (clamped) and
// alpha becomes 0; at k = 1024 nothing changes.
void texApplyLightMapContrast(ULONG *pulPixels, SQUAD ctPixels, FLOAT fContrast);
