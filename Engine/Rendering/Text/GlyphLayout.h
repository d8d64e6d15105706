#pragma once
// The layout state of one text call: the metrics derived from a font
// instance, and the placing of one glyph after another on a line. Text
// layout, measuring and drawing share it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/WideCharClass.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <cmath>

class CGlyphLayout {
public:
  // Metrics of the instance (Bind).
  const CFontInstance *gl_pfi = nullptr;
  const CFont *gl_pfnt = nullptr;         // the instance's font, resolved once
  SLONG gl_slCharWidth = 0;       // w: the instance's fixed width
  SLONG gl_slCellHeight = 0;      // h: the font's cell height
  FLOAT gl_fScaleX = 0.0f;        // aspect x scale
  FLOAT gl_fScale = 0.0f;
  FLOAT gl_fFixedWidth = 0.0f;    // scaleX x w
  FLOAT gl_fCellHeight = 0.0f;    // scale x h
  FLOAT gl_fLineAdvance = 0.0f;   // (line spacing + 1) x cell height
  FLOAT gl_fBoldExtra = 0.0f;
  FLOAT gl_fItalicSlant = 0.0f;
  FLOAT gl_fCellSpacing = 0.0f;
  BOOL gl_bFixedWidth = FALSE;
  SLONG gl_slTracking = 0;
  FLOAT gl_fScaledTracking = 0.0f;
  FLOAT gl_fShadowX = 0.0f;       // kept from before when the distance is not positive
  FLOAT gl_fShadowY = 0.0f;
  FLOAT gl_fSmallCaps = 0.0f;     // small-capitals scale clamped to [0, 1] (Bind)
  BOOL gl_bCapitals = FALSE;      // lower-case letters are drawn as capitals

  // The glyph placed last (PlaceGlyph).
  const CFontCharacter *gl_pfc = nullptr;
  FLOAT gl_fGlyphX = 0.0f;
  FLOAT gl_fLeftBearing = 0.0f;
  FLOAT gl_fRightBearing = 0.0f;
  FLOAT gl_fDrawnWidth = 0.0f;    // scaleX x (texel width + tracking)
  FLOAT gl_fDrawnHeight = 0.0f;   // scale x texel height
  SLONG gl_slOffsetY = 0;         // font pixels, not scaled
  FLOAT gl_fAdvance = 0.0f;

  CGlyphLayout() = default;
  explicit CGlyphLayout(const CFontInstance *pfi) { Bind(pfi); }
  // Fills the metrics from the instance, which must have a font; a null
  // instance trips the code guard and changes nothing.
  void Bind(const CFontInstance *pfi);
  // The code drawn for a character: a lower-case letter becomes its capital
  // when capitals are on. Sets fNarrow to the share of the drawn width the
  // letter loses as a small capital (0 when it keeps its width).
  INDEX ApplySmallCaps(INDEX iCode, FLOAT &fNarrow) const {
    fNarrow = 0.0f;
    if (!gl_bCapitals || !strIsWideLower(iCode)) return iCode;
    fNarrow = 1.0f - gl_fSmallCaps;
    return strWideToUpper(iCode);
  }
  // Places the glyph of a code with the pending extra space at the pen:
  // fixed width centres it in its cell and leaves the pen, proportional
  // layout moves the pen by the bearing and the extra. The caller then adds
  // the advance (less the narrowing) and passes the right bearing on. A
  // layout bound to no instance trips the code guard, changes nothing and
  // answers false.
  BOOL PlaceGlyph(INDEX iCode, FLOAT fExtra, FLOAT &fPen) {
    if (CODEGUARD_CHECK(gl_pfi == nullptr)) return FALSE;
    const CFontCharacter &fc = gl_pfnt != nullptr ? gl_pfnt->GetCharacter(iCode) : CFont::fnt_fcNone;
    gl_pfc = &fc;
    gl_fLeftBearing = gl_fScaleX * (FLOAT)fc.fc_slScrCellOffsetX;
    gl_fRightBearing =
      gl_fScaleX * ((FLOAT)fc.fc_ulScrCellWidth - (FLOAT)fc.fc_slScrCellOffsetX - (FLOAT)fc.fc_slTexCharSizeX);
    gl_fDrawnWidth = gl_fScaleX * (FLOAT)(fc.fc_slTexCharSizeX + gl_slTracking);
    gl_fDrawnHeight = gl_fScale * (FLOAT)fc.fc_slTexCharSizeY;
    gl_slOffsetY = fc.fc_slScrCellOffsetY;
    if (gl_bFixedWidth) {
      gl_fGlyphX = fPen + std::ceil((gl_fFixedWidth - gl_fDrawnWidth) / 2.0f);
      gl_fAdvance = gl_fCellSpacing + gl_fFixedWidth + gl_fBoldExtra;
    } else {
      fPen += gl_fLeftBearing + fExtra;
      gl_fGlyphX = fPen;
      gl_fAdvance = gl_fBoldExtra + gl_fDrawnWidth;
    }
    return TRUE;
  }
};

// Every member back to zero, as before a first Bind.
inline void GlyphCursorReset(CGlyphLayout &gl) { gl = CGlyphLayout(); }
// PlaceGlyph, with the glyph's left edge also given in fX; without an
// instance the code guard, and fX and the pen stay as they were.
inline void GlyphCursorPlace(CGlyphLayout &gl, INDEX iCode, FLOAT fExtra, FLOAT &fX, FLOAT &fPen) {
  if (gl.PlaceGlyph(iCode, fExtra, fPen)) fX = gl.gl_fGlyphX;
}

// The character code a text routine looks up for a decoded character: codes
// above the 16-bit range give -1, which selects glyph 0, rather than being
// cut into another character.
inline INDEX txtGlyphCode(ULONG ulChar) { return ulChar > 0xFFFFUL ? -1 : (INDEX)ulChar; }
