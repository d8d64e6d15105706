// The built-in font: 5 x 9 pixel cells for the codes 32 to 125, drawn on a
// 128 x 32 alpha texture in three rows of glyph images at y 0, 9 and 18.
// The glyph records and the alpha texels are both made from the artwork
// (Engine/Base/Text/GlyphArt.h) when the program is compiled.
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Base/Text/GlyphArt.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr INDEX ctArtGlyphs = STR_GLYPH_ART_COUNT;  // the fallback, then codes 32 .. 125
constexpr INDEX ctGlyphs = 96;                      // and one glyph without an image
constexpr PIX pixCell = STR_GLYPH_ART_WIDTH;
constexpr PIX pixHeight = STR_GLYPH_ART_HEIGHT;
constexpr PIX pixTexWidth = 128;
constexpr PIX pixTexHeight = 32;
// The first glyph of each texture row, and the end.
constexpr INDEX aiRowStart[4] = {0, 34, 63, 95};

struct SGlyphRect {
  SLONG gr_slTexX = 0, gr_slTexY = 0, gr_slWidth = 0, gr_slCellX = 0;
  BOOL gr_bInk = FALSE;
};

struct SBuiltInFontData {
  SGlyphRect bfd_agr[ctArtGlyphs];
  UBYTE bfd_aubAlpha[pixTexWidth * pixTexHeight];
};

// Each image is the glyph's inked columns (one blank column for the space),
// packed left to right along its row and placed in its cell where it was drawn.
constexpr SBuiltInFontData MakeBuiltInFont(void) {
  SBuiltInFontData bfd{};
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    SLONG slX = 0;
    for (INDEX iGlyph = aiRowStart[iRow]; iGlyph < aiRowStart[iRow + 1]; iGlyph++) {
      const SGlyphArt &ga = str_agaGlyphArt[iGlyph];
      SLONG slFirst = pixCell, slLast = -1;
      for (SLONG y = 0; y < pixHeight; y++) {
        for (SLONG x = 0; x < pixCell; x++) {
          if (ga.ga_astrRows[y][x] != '#') continue;
          if (x < slFirst) slFirst = x;
          if (x > slLast) slLast = x;
        }
      }
      SGlyphRect &gr = bfd.bfd_agr[iGlyph];
      gr.gr_bInk = slLast >= 0;
      if (slLast < 0) slFirst = slLast = 0;
      gr.gr_slTexX = slX;
      gr.gr_slTexY = iRow * pixHeight;
      gr.gr_slWidth = slLast - slFirst + 1;
      gr.gr_slCellX = slFirst;
      for (SLONG y = 0; y < pixHeight; y++) {
        for (SLONG x = 0; x < gr.gr_slWidth; x++) {
          const BOOL bInk = ga.ga_astrRows[y][slFirst + x] == '#';
          bfd.bfd_aubAlpha[(gr.gr_slTexY + y) * pixTexWidth + slX + x] = bInk ? 255 : 0;
        }
      }
      slX += gr.gr_slWidth;
    }
  }
  return bfd;
}

constexpr SBuiltInFontData bfdBuiltIn = MakeBuiltInFont();
static_assert(bfdBuiltIn.bfd_agr[94].gr_slTexX + bfdBuiltIn.bfd_agr[94].gr_slWidth <= pixTexWidth);
static_assert(bfdBuiltIn.bfd_agr[62].gr_slTexX + bfdBuiltIn.bfd_agr[62].gr_slWidth <= pixTexWidth);
static_assert(bfdBuiltIn.bfd_agr[33].gr_slTexX + bfdBuiltIn.bfd_agr[33].gr_slWidth <= pixTexWidth);

}  // namespace

const UBYTE (&fnt_aubBuiltInFontAlpha)[4096] = bfdBuiltIn.bfd_aubAlpha;

CFont *fntCreateBuiltInFont(void) {
  CFont *pfnt = new (mdTypeOf<CFont>()) CFont;
  for (INDEX i = 0; i < ctArtGlyphs; i++) {
    const SGlyphRect &gr = bfdBuiltIn.bfd_agr[i];
    // A glyph without ink (the space) only advances: a quad over its blank
    // column would sample the inked neighbour in the texture.
    pfnt->fnt_afcFontCharacters.Push(CFontCharacter(gr.gr_slTexX, gr.gr_slTexY, gr.gr_slWidth, pixHeight,
                                                    gr.gr_slCellX, 0, pixCell, gr.gr_bInk ? 0 : -1));
  }
  pfnt->fnt_afcFontCharacters.Push(CFontCharacter(0, 0, pixCell, pixHeight, 0, 0, pixCell, -1));
  static_assert(ctGlyphs == ctArtGlyphs + 1);
  // Codes 0 .. 31 and 126 show the fallback; 32 .. 125 their own glyphs.
  for (INDEX iCode = 0; iCode < 127; iCode++) {
    pfnt->fnt_aiCharacterLUT.Push(iCode >= 32 && iCode <= 125 ? iCode - 31 : 0);
  }
  CStaticTexture *ptex = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Content is given as 32-bit texels: white, with the table's alpha.
  ULONG aulTexels[pixTexWidth * pixTexHeight];
  for (INDEX i = 0; i < pixTexWidth * pixTexHeight; i++) {
    aulTexels[i] = ((ULONG)fnt_aubBuiltInFontAlpha[i] << 24) | 0x00FFFFFFUL;
  }
  ptex->Initialize(pixTexWidth, pixTexHeight, TXF_A8, TXF_CONSTANT);
  ptex->SetContent((const UBYTE *)aulTexels, FALSE);
  pfnt->fnt_ptexFont = ptex;
  pfnt->fnt_pixScrCellBaseLine = 7;
  pfnt->fnt_pixScrCellFixWidth = pixCell;
  pfnt->fnt_pixScrCellHeight = pixHeight;
  pfnt->fnt_pixTexOriginalWidth = pixTexWidth;
  return pfnt;
}
