#pragma once
// A font resource: the glyph images of a texture, the metrics of every glyph
// and the table from character codes to glyphs. Drawing settings live in
// font instances (FontInstance.h), which share a font.

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/Texture.h"

// The layout of the stored members; fonts of format 1 and below carried a
// texture of an older kind.
#define FNT_FORMAT 2

// One glyph: where its image lies in the texture and where it sits in its
// cell, in font pixels (= texels).
class CFontCharacter {
public:
  SLONG fc_slTexOffsetX = 0;
  SLONG fc_slTexOffsetY = 0;
  SLONG fc_slTexCharSizeX = 0;
  SLONG fc_slTexCharSizeY = 0;
  SLONG fc_slScrCellOffsetX = 0;
  SLONG fc_slScrCellOffsetY = 0;
  ULONG fc_ulScrCellWidth = 0;   // advance
  SBYTE fc_sbTexIndex = -1;      // texture page; -1 = no image

  CFontCharacter() = default;
  CFontCharacter(SLONG slTexX, SLONG slTexY, SLONG slSizeX, SLONG slSizeY, SLONG slCellX, SLONG slCellY,
                 ULONG ulCellWidth, SBYTE sbTexIndex)
    : fc_slTexOffsetX(slTexX), fc_slTexOffsetY(slTexY), fc_slTexCharSizeX(slSizeX), fc_slTexCharSizeY(slSizeY),
      fc_slScrCellOffsetX(slCellX), fc_slScrCellOffsetY(slCellY), fc_ulScrCellWidth(ulCellWidth),
      fc_sbTexIndex(sbTexIndex) {}
  bool operator==(const CFontCharacter &fc) const = default;
};

class CFont : public CResource {
public:
  PIX fnt_pixScrCellBaseLine = 0;   // from the cell's top to the base line
  PIX fnt_pixScrCellFixWidth = 0;   // fixed-width cell; unit of bold, italic and spacing
  PIX fnt_pixScrCellHeight = 0;     // the font's nominal size
  PIX fnt_pixTexOriginalWidth = 0;  // texture width the rectangles were made for
  Ptr<CTexture> fnt_ptexFont;
  CStaticStackArray<CFontCharacter> fnt_afcFontCharacters;  // glyph 0 is the fallback
  CStaticStackArray<INDEX> fnt_aiCharacterLUT;              // glyph per code; negative = none
  CObject *fnt_pefEdit = nullptr;                           // editing object, not saved

  CFont();
  ~CFont() override;
  CDataType *mdGetDataType(void) const override;

  // The glyph of a character code: its table entry when that names a glyph,
  // else glyph 0 (an empty glyph for a font without any). Entries past the
  // glyphs, like negative ones, mean glyph 0.
  const CFontCharacter &GetCharacter(INDEX iCode) const {
    INDEX iGlyph = 0;
    if (iCode >= 0 && iCode < fnt_aiCharacterLUT.Count()) iGlyph = fnt_aiCharacterLUT[iCode];
    if (iGlyph < 0 || iGlyph >= fnt_afcFontCharacters.Count()) iGlyph = 0;
    return fnt_afcFontCharacters.Count() > 0 ? fnt_afcFontCharacters[iGlyph] : fnt_fcNone;
  }
  static const CFontCharacter fnt_fcNone;  // the glyph of a font without glyphs
};

// The font that stands in for every font without a file: 5 x 9 pixel cells
// for the codes 32 to 125 and the game pad's button icons
// (Engine/Base/Text/GlyphArt.h) on a 128 x 64 alpha texture. A new font
// each call.
CFont *fntCreateBuiltInFont(void);
// The 128 x 64 alpha texels of the built-in font, rows top to bottom: the
// letters in the first 128 x 32, the icons below.
extern const UBYTE (&fnt_aubBuiltInFontAlpha)[8192];

// The editing service releases a font's editing object through this hook
// (null while there is no such service).
extern void (*fnt_pReleaseFontEdit)(CFont *pfnt);

// The font file type ("*.fnt") and the built-in font as the default resource
// of "CFont", while the service "Font" runs.
void svcStartFont(void);
void svcStopFont(void);
