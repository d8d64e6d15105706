#pragma once
// A font instance: a font with the settings it is drawn with (colour, style,
// spacing, scale, aspect, shadow, tracking), and the program's default
// instance that text routines use when given none.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Reflection/Values/MetaPointer.h"

enum FontFlags : ULONG {
  FNT_BOLD = 0x1UL,
  FNT_ITALIC = 0x2UL,
  FNT_UNDERLINE = 0x4UL,
  FNT_FIXED_WIDTH = 0x100UL,
  FNT_UPPERCASE = 0x200UL,
};

// Size modes of SetSize and GetSize.
enum FntScaleType : INDEX {
  FNT_FONT_HEIGHT = 1,      // the size is the scale itself
  FNT_DRAWPORT_HEIGHT = 2,  // cell height as a fraction of the current draw port's height
  FNT_CANVAS_HEIGHT = 3,    // cell height as a fraction of the current canvas's height
  FNT_ABSOLUTE = 8,         // cell height in screen pixels
};

class CFontInstance {
public:
  Ptr<CFont> fi_pfFont;
  COLOR fi_colDefault = 0xFFFFFFFFUL;  // used when a caller gives no colour
  ULONG fi_ulFlags = 0;                // FontFlags
  FLOAT fi_fCharFixSpacing = 0.0f;     // extra fixed-width spacing, in fixed widths
  FLOAT fi_fLineSpacing = 0.0f;        // extra line spacing, in cell heights
  FLOAT fi_fScale = 1.0f;              // screen pixels per font pixel
  FLOAT fi_fAspect = 1.0f;             // horizontal stretch relative to the scale
  PIX fi_pixFixedWidth = 0;            // -1 = the font's fixed cell width
  FLOAT fi_fSmallCapsScale = 1.0f;     // size of lower-case letters drawn as capitals
  COLOR fi_colShadow = 0xFF000000UL;
  FLOAT fi_aShadowDirection = 0.0f;    // degrees in [0, 360)
  FLOAT fi_fShadowDistance = 0.0f;     // in cells; 0 = no shadow
  FLOAT fi_fShadowFactorX = 0.0f;      // derived from the direction
  FLOAT fi_fShadowFactorY = 0.0f;
  SLONG fi_slTracking = 0;             // extra font pixels after every glyph image
  IDENT fi_idName;

  CFontInstance() = default;
  // Shares the font (one more reference) and copies the other members.
  CFontInstance(const CFontInstance &fi) = default;
  CFontInstance &operator=(const CFontInstance &fi) = default;
  // Clears the default font instance when it is this one.
  ~CFontInstance();
  CDataType *mdGetDataType(void) const;
  // After a member was edited: a new font moves on to its reloaded
  // successor (a chain of up to two) and gives its fixed cell width (0 for
  // none); whatever changed, the shadow direction is wrapped again and its
  // factors recomputed.
  BOOL mdPostChange(CMetaPointer mpObject = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
  // The text of fi_idName.
  CString mdGetName(void) const;

  // The font, following a reloaded font to its replacement; null for none.
  CFont *GetFont(void) const { return fi_pfFont.Get(); }
  void SetFont(CFont *pfnt) { fi_pfFont = pfnt; }

  // The scale from a size in a mode, and back. Draw-port and canvas modes do
  // nothing (read 0) without a current draw port or canvas.
  void SetSize(FntScaleType fst, FLOAT fSize);
  FLOAT GetSize(FntScaleType fst) const;
  // Stores the direction wrapped into [0, 360) and derives the shadow factors
  // from it along the unit diamond: 0 (1, 0), 90 (0, 1), 180 (-1, 0), 270 (0, -1).
  void SetShadowDirection(FLOAT aDegrees);
  void SetShadowDistance(FLOAT fDistance) { fi_fShadowDistance = fDistance; }

  // The glyph of a character code (glyph 0 for codes without one).
  const CFontCharacter &GetCharacter(INDEX iCode) const;
  // fi_pixFixedWidth unless it is -1, then the font's fixed cell width.
  PIX GetFixedWidth(void) const;
  // The font's texture; without a font the code guard, and null.
  CTexture *GetFontTexture(void) const;
  // Binds the font texture to a sampler with the font filtering and a
  // transparent border, and gives its size (1 x 1 without one).
  void BindFontTexture(PIX &pixWidth, PIX &pixHeight, INDEX iSampler) const;
  // The font filtering of the sampler: while tex_bTrilinearFontFiltering,
  // trilinear sharpened by a negative bias, or, for glyphs that show no
  // texel smaller than a pixel, the top level alone: the bias keeps such
  // glyphs magnified, so the picture is the same without the mip filtering
  // a software rasterizer pays for on every pixel. Otherwise the sampler
  // keeps its filtering.
  void SetFontFiltering(INDEX iSampler, BOOL bWholeTexels) const;
};

// The default font instance (not owned here); returns the instance set.
CFontInstance *gfxSetDefaultFont(CFontInstance *pfi);
CFontInstance *gfxGetDefaultFont(void);
// The instance a text routine uses: the given one, else the default; null
// when neither exists or it has no font.
const CFontInstance *fntResolveInstance(const CFontInstance *pfi);

// Made by application start-up on the locale's standard font file (the
// built-in font while there is none) and deleted at shutdown.
void fntCreateDefaultFontInstance(void);
void fntDeleteDefaultFontInstance(void);
// That instance (whatever the default font is set to now); null before it
// is made and after it is deleted.
CFontInstance *fntGetDefaultFontInstance(void);
// The standard font file of the locale.
#define FNT_STANDARD_FONT_FILE "Content/BrovikVimo/Locales/enu/Fonts/StandardFont.fnt"
