#pragma once
// Decoding of DXT1, DXT3 and DXT5 blocks into 0xAARRGGBB pixels, one image
// or a whole mip chain. Reentrant: textures are decoded on the loader thread
// and the main thread at once.

#include "Engine/Graphics/GfxEnums.h"

// The largest side a decoded level may have (the GL device's limit).
#define TEX_DXT_MAX_SIDE 16384

// Each decodes (pixPitch / 4) x (pixHeight / 4) blocks, row of blocks after
// row of blocks, into pixels pixPitch apart per row.
void texDecodeDXT1Blocks(const UBYTE *pubBlocks, ULONG *pulPixels, PIX pixPitch, PIX pixHeight);
void texDecodeDXT3Blocks(const UBYTE *pubBlocks, ULONG *pulPixels, PIX pixPitch, PIX pixHeight);
void texDecodeDXT5Blocks(const UBYTE *pubBlocks, ULONG *pulPixels, PIX pixPitch, PIX pixHeight);

// The bytes texDecompressDXT reads for a level, or for the chain from it down.
SQUAD texDXTSourceSize(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight, BOOL bAllLevels);

// Decodes the first level (or every level) of a chain of GFX_RGBc (DXT1),
// GFX_RGBcA (DXT3) or GFX_RGBAc (DXT5) blocks into width x height pixels per
// level, levels one after the other. Levels below a block are decoded whole
// and cut. FALSE, with nothing written, for another format or a side outside
// 1..TEX_DXT_MAX_SIDE. The source must hold texDXTSourceSize bytes.
BOOL texDecompressDXT(const void *pvSource, ULONG *pulPixels, PIX pixWidth, PIX pixHeight, BOOL bAllLevels,
                      GfxColorFormat gcf);
