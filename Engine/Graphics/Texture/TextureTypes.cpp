// Formats and size rules of texture content.

#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include <algorithm>

// Maps texture formats to the device formats their content is stored in, and works out byte sizes
// from those. Sizes build on each other: texLevelSize gives one level, texChainSize adds up levels
// and texContentSize multiplies a full chain by faces and frames. The stored form can be wider
// than the texture format: TXF_L8 is kept as GFX_RGB8 and TXF_A8 as GFX_RGBA8. The functions share
// no state.
GfxColorFormat texContentFormat(TexFormat tf) {
  switch (tf) {
    case TXF_RGB8: case TXF_RGB5: case TXF_L8: return GFX_RGB8;
    case TXF_RGBA8: case TXF_RGBA4: case TXF_LA8: case TXF_A8: return GFX_RGBA8;
    case TXF_RGBc: return GFX_RGBc;
    case TXF_RGBAc: return GFX_RGBAc;
    case TXF_RGBcA: return GFX_RGBcA;
    case TXF_RGBE8: return GFX_RGBE8;
    default: return GFX_FORMAT_NONE;
  }
}

BOOL texHasAlpha(TexFormat tf) {
  return tf == TXF_RGBA8 || tf == TXF_RGBA4 || tf == TXF_LA8 || tf == TXF_A8 || tf == TXF_RGBAc || tf == TXF_RGBcA;
}

BOOL texIsCompressed(TexFormat tf) { return tf == TXF_RGBc || tf == TXF_RGBAc || tf == TXF_RGBcA; }

// TXF_NONE and TXF_YV12 pass this range test too, although texContentFormat has no storage format
// for them.
BOOL texIsValidFormat(INDEX iFormat) { return iFormat >= TEX_TXF_MIN && iFormat <= TEX_TXF_MAX; }

// Not the inverse of texContentFormat: TXF_RGB5 is stored as GFX_RGB8, which comes back as
// TXF_RGB8.
TexFormat texFormatFromGfx(GfxColorFormat gcf) {
  switch (gcf) {
    case GFX_RGB8: return TXF_RGB8;
    case GFX_RGBA8: return TXF_RGBA8;
    case GFX_RGB5: return TXF_RGB5;
    case GFX_RGBA4: return TXF_RGBA4;
    case GFX_RGBE8: case GFX_RGBE16: return TXF_RGBE8;
    case GFX_LA8: return TXF_LA8;
    case GFX_L16: case GFX_L8: return TXF_L8;
    case GFX_A8: return TXF_A8;
    case GFX_RGBc: return TXF_RGBc;
    case GFX_RGBcA: return TXF_RGBcA;
    case GFX_RGBAc: return TXF_RGBAc;
    default: return TXF_NONE;
  }
}

SQUAD texLevelSize(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight) {
  const SQUAD sqBlock = gfxFormatBlock(gcf);
  const SQUAD sqW = std::max<SQUAD>(pixWidth, sqBlock);
  const SQUAD sqH = std::max<SQUAD>(pixHeight, sqBlock);
  return sqW * sqH * gfxFormatBits(gcf) / 8;
}

// The longer side decides: 8 x 2 goes on to 4 x 1, 2 x 1 and 1 x 1, so 4 levels.
INDEX texChainLevels(PIX pixWidth, PIX pixHeight) {
  INDEX ct = 1;
  while ((pixWidth > 1 || pixHeight > 1) && ct < TEX_MAX_LEVELS) {
    pixWidth = std::max<PIX>(pixWidth >> 1, 1);
    pixHeight = std::max<PIX>(pixHeight >> 1, 1);
    ct++;
  }
  return ct;
}

SQUAD texChainSize(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight, INDEX ctLevels) {
  const INDEX ctChain = texChainLevels(pixWidth, pixHeight);
  // A count of 0 is kept and gives 0 bytes, so the result also serves as the byte offset of level
  // ctLevels.
  if (ctLevels < 0 || ctLevels > ctChain) ctLevels = ctChain;
  SQUAD sqSize = 0;
  for (INDEX i = 0; i < ctLevels; i++) {
    sqSize += texLevelSize(gcf, std::max<PIX>(pixWidth >> i, 1), std::max<PIX>(pixHeight >> i, 1));
  }
  return sqSize;
}

SQUAD texContentSize(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight, INDEX ctFaces, INDEX ctFrames) {
  return texChainSize(gcf, pixWidth, pixHeight) * ctFaces * ctFrames;
}

// The plain form has four bytes a pixel: 64 bytes become 48 for RGB.
SQUAD texSplitSize(TexFormat tf, SQUAD sqPlainSize) {
  switch (tf) {
    case TXF_RGB8: case TXF_RGB5: return sqPlainSize / 4 * 3;
    case TXF_LA8: return sqPlainSize / 4 * 2;
    case TXF_L8: case TXF_A8: return sqPlainSize / 4;
    default: return sqPlainSize;
  }
}

CString texPlatformSetName(ULONG ulPlatforms) {
  static const char *const astrNames[4] = {"PC", "", "Xenon", "Cell"};
  CString strNames;
  for (INDEX i = 0; i < 4; i++) {
    // Bits past the fourth are ignored; 0x5 gives "PC,Xenon".
    if (!(ulPlatforms & (1UL << i)) || astrNames[i][0] == 0) continue;
    if (strNames != "") strNames += ",";
    strNames += astrNames[i];
  }
  return strNames == "" ? CString("<unknown_platform>") : strNames;
}

void CPlatformMip::mdPostChange(void) { pm_i1stMip = std::clamp<INDEX>(pm_i1stMip, 0, 8); }
