#pragma once
// What the device's graphics report asks of textures: which texture owns a
// device texture (to tell texture memory from render targets and the
// like), and the words for the quality settings in force.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CTexture;

// The first live texture, in registry order, that is a CBaseTexture, is in
// a resource file or exposed by one, and holds the handle among its frames'
// device textures; null when none does (render targets, canvases). Takes
// the texture list lock for the walk: the loader thread adds and removes
// textures meanwhile.
CTexture *texFindTextureOfGfxTexture(INDEX iGfxTexture);
// The texts the report prints as "Quality: %1, %2": "Compressed" and
// "32-bit HDR" at low quality, else "Default" and the HDR texel size
// tex_bHighQualityRGBE gives.
void texDescribeQuality(BOOL bLowQuality, CString &strQuality, CString &strHDR);
