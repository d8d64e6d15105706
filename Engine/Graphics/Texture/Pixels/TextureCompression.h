#pragma once
// DXT compression of 32-bit chains (0xAARRGGBB): GFX_RGBc as DXT1, GFX_RGBcA
// as DXT3 and GFX_RGBAc as DXT5, with the fast range fit.

#include "Engine/Graphics/GfxEnums.h"

// Compresses level 0, or every level, of an RGBA8 chain level by level; the
// target advances by each level's size in the format, levels below a block
// repeating their pixels across it. Other formats write nothing.
void texCompressChain(const ULONG *pulChain, void *pvTarget, PIX pixWidth, PIX pixHeight, BOOL bAllLevels,
                      GfxColorFormat gcf);
// Compresses a full chain; without mips it is built from level 0 first.
void texCompressDXT(const ULONG *pulPixels, void *pvTarget, PIX pixWidth, PIX pixHeight, BOOL bHasMips,
                    GfxColorFormat gcf);
