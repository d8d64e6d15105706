#pragma once
// Mip chains of 32-bit pixels (0xAARRGGBB, or RGBE8 for GFX_RGBE8) and the
// piece-wise linear gamma of Xenon content. A chain holds its levels from
// level 0 down to 1 x 1, each level max(1, w >> i) x max(1, h >> i).

#include "Engine/Graphics/GfxEnums.h"

// Pixels of one 32-bit chain of width x height.
SQUAD texChainPixels(PIX pixWidth, PIX pixHeight);

// One colour channel of the mean of four pixels in linear light (power 2.2,
// averaged, power 1/2.2, rounded to nearest).
UBYTE texAverageLinearLight(UBYTE ub0, UBYTE ub1, UBYTE ub2, UBYTE ub3);

// Reduces a w x h level into the next one (w/2 x h/2, a side below 2 stays
// 1). Rows and columns take the halved-bytes average of pixel pairs; RGBE8
// averages the decoded values; every other format averages in linear light.
// An odd last column or row is not used.
void texDownsampleLevel(const ULONG *pulSource, ULONG *pulTarget, PIX pixWidth, PIX pixHeight, GfxColorFormat gcf);
// Fills the lower levels of one chain (six chains one after the other for
// a cube) from level 0, in place.
void texGenerateMips(ULONG *pulChain, PIX pixWidth, PIX pixHeight, BOOL bCube, GfxColorFormat gcf);
// A new full chain from level-0 pixels; the caller frees it with memFree.
ULONG *texBuildMipChain(const ULONG *pulLevel0, PIX pixWidth, PIX pixHeight, GfxColorFormat gcf);

// Turns content to the piece-wise linear gamma, in place: the colour of
// GFX_RGB8 and GFX_RGBA8 pixels and the end points of DXT colour blocks
// (each block keeping its mode and its pixels' choice of end point). Other
// formats are left alone.
void texConvertToPWL(GfxColorFormat gcf, void *pvContent, SQUAD sqBytes);
// The curve on one channel value.
UBYTE texPWLChannel(UBYTE ub);
