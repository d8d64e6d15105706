// The built-in font: 5 x 9 pixel cells for the codes 32 to 125, drawn on a
// 128 x 64 alpha texture in three rows of glyph images at y 0, 9 and 18,
// and the game pad's button icons in a fourth row at y 32. The glyph
// records and the alpha texels are both made from the artwork
// (Engine/Base/Text/GlyphArt.h) when the program is compiled.
//
// The icons came after the letters: they sit below the first 128 x 32
// texels, which stay as they were, and the texture's height only doubled,
// so the letters' texture coordinates scale exactly and draw as before.
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Base/Text/GlyphArt.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr INDEX ctArtGlyphs = STR_GLYPH_ART_COUNT;  // the fallback, then codes 32 .. 125
constexpr INDEX iBlankGlyph = ctArtGlyphs;          // then one glyph without an image
constexpr INDEX iFirstPadGlyph = iBlankGlyph + 1;   // then the pad's icons
constexpr INDEX ctPadGlyphs = STR_PAD_GLYPH_ART_COUNT;
constexpr INDEX ctImageGlyphs = ctArtGlyphs + ctPadGlyphs;
constexpr PIX pixCell = STR_GLYPH_ART_WIDTH;
constexpr PIX pixHeight = STR_GLYPH_ART_HEIGHT;
constexpr PIX pixTexWidth = 128;
constexpr PIX pixTexHeight = 64;
constexpr INDEX ctTexRows = 4;
// The first image of each texture row (the pad's icons counted after the
// letters), the end, and each row's top.
constexpr INDEX aiRowStart[ctTexRows + 1] = {0, 34, 63, 95, 110};
constexpr PIX apixRowTop[ctTexRows] = {0, 9, 18, 32};

// The artwork of an image: the letters', then the pad's icons.
constexpr const SGlyphArt &BuiltInFontImageArt(INDEX iImage) {
  return iImage < ctArtGlyphs ? str_agaGlyphArt[iImage] : str_acgaPadGlyphArt[iImage - ctArtGlyphs].cga_ga;
}

struct SGlyphRect {
  SLONG gr_slTexX = 0, gr_slTexY = 0, gr_slWidth = 0, gr_slCellX = 0;
  BOOL gr_bInk = FALSE;
};

struct SBuiltInFontData {
  SGlyphRect bfd_agr[ctImageGlyphs];
  UBYTE bfd_aubAlpha[pixTexWidth * pixTexHeight];
};

// Each image is the glyph's inked columns (one blank column for the space),
// packed left to right along its row and placed in its cell where it was drawn.
constexpr SBuiltInFontData MakeBuiltInFont(void) {
  SBuiltInFontData bfd{};
  for (INDEX iRow = 0; iRow < ctTexRows; iRow++) {
    SLONG slX = 0;
    for (INDEX iGlyph = aiRowStart[iRow]; iGlyph < aiRowStart[iRow + 1]; iGlyph++) {
      const SGlyphArt &ga = BuiltInFontImageArt(iGlyph);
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
      gr.gr_slTexY = apixRowTop[iRow];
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
static_assert(bfdBuiltIn.bfd_agr[109].gr_slTexX + bfdBuiltIn.bfd_agr[109].gr_slWidth <= pixTexWidth);
static_assert(aiRowStart[ctTexRows] == ctImageGlyphs);
static_assert(apixRowTop[2] + pixHeight <= apixRowTop[3] && apixRowTop[3] + pixHeight <= pixTexHeight);

}  // namespace

const UBYTE (&fnt_aubBuiltInFontAlpha)[8192] = bfdBuiltIn.bfd_aubAlpha;

CFont *fntCreateBuiltInFont(void) {
  CFont *pfnt = new (mdTypeOf<CFont>()) CFont;
  // A glyph without ink (the space) only advances: a quad over its blank
  // column would sample the inked neighbour in the texture.
  auto PushBuiltInGlyph = [pfnt](const SGlyphRect &gr) {
    pfnt->fnt_afcFontCharacters.Push(CFontCharacter(gr.gr_slTexX, gr.gr_slTexY, gr.gr_slWidth, pixHeight,
                                                    gr.gr_slCellX, 0, pixCell, gr.gr_bInk ? 0 : -1));
  };
  for (INDEX i = 0; i < ctArtGlyphs; i++) PushBuiltInGlyph(bfdBuiltIn.bfd_agr[i]);
  pfnt->fnt_afcFontCharacters.Push(CFontCharacter(0, 0, pixCell, pixHeight, 0, 0, pixCell, -1));
  for (INDEX i = 0; i < ctPadGlyphs; i++) PushBuiltInGlyph(bfdBuiltIn.bfd_agr[ctArtGlyphs + i]);
  // Codes 0 .. 31 and 126 show the fallback; 32 .. 125 their own glyphs.
  for (INDEX iCode = 0; iCode < 127; iCode++) {
    pfnt->fnt_aiCharacterLUT.Push(iCode >= 32 && iCode <= 125 ? iCode - 31 : 0);
  }
  // The table reaches the last icon's code; the codes between show the
  // fallback, as codes past the table do.
  const INDEX ctCodes = str_acgaPadGlyphArt[ctPadGlyphs - 1].cga_iCode + 1;
  pfnt->fnt_aiCharacterLUT.Reserve(ctCodes - pfnt->fnt_aiCharacterLUT.Count());
  while (pfnt->fnt_aiCharacterLUT.Count() < ctCodes) pfnt->fnt_aiCharacterLUT.Push(0);
  for (INDEX i = 0; i < ctPadGlyphs; i++) {
    pfnt->fnt_aiCharacterLUT[str_acgaPadGlyphArt[i].cga_iCode] = iFirstPadGlyph + i;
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
