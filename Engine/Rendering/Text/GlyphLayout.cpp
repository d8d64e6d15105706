#include "Engine/Rendering/Text/GlyphLayout.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/WideCharClass.h"
#include <algorithm>
#include <cmath>

void CGlyphLayout::Bind(const CFontInstance *pfi) {
  if (CODEGUARD_CHECK(pfi == nullptr)) return;
  const CFont *pfnt = pfi->GetFont();
  gl_pfi = pfi;
  gl_pfnt = pfnt;
  gl_slCharWidth = pfi->GetFixedWidth();
  gl_slCellHeight = pfnt != nullptr ? pfnt->fnt_pixScrCellHeight : 0;
  gl_fScale = pfi->fi_fScale;
  gl_fScaleX = pfi->fi_fAspect * pfi->fi_fScale;
  gl_fFixedWidth = gl_fScaleX * (FLOAT)gl_slCharWidth;
  gl_fCellHeight = gl_fScale * (FLOAT)gl_slCellHeight;
  gl_fLineAdvance = (pfi->fi_fLineSpacing + 1.0f) * gl_fCellHeight;
  gl_fBoldExtra = (pfi->fi_ulFlags & FNT_BOLD) ? gl_fScaleX * 0.2f * (FLOAT)gl_slCharWidth : 0.0f;
  gl_fItalicSlant = (pfi->fi_ulFlags & FNT_ITALIC) ? gl_fScaleX * 0.2f * (FLOAT)gl_slCharWidth : 0.0f;
  gl_fCellSpacing = gl_fScaleX * pfi->fi_fCharFixSpacing * (FLOAT)gl_slCharWidth;
  gl_bFixedWidth = (pfi->fi_ulFlags & FNT_FIXED_WIDTH) ? TRUE : FALSE;
  gl_slTracking = pfi->fi_slTracking;
  gl_fScaledTracking = gl_fScaleX * (FLOAT)gl_slTracking;
  if (pfi->fi_fShadowDistance > 0.0f) {
    gl_fShadowX = pfi->fi_fShadowFactorX * pfi->fi_fShadowDistance * gl_fFixedWidth;
    gl_fShadowY = pfi->fi_fShadowFactorY * pfi->fi_fShadowDistance * gl_fCellHeight;
  }
  const FLOAT fSmallCaps = pfi->fi_fSmallCapsScale;
  gl_fSmallCaps = std::isnan(fSmallCaps) ? 1.0f : std::clamp(fSmallCaps, 0.0f, 1.0f);
  gl_bCapitals = gl_fSmallCaps != 1.0f || (pfi->fi_ulFlags & FNT_UPPERCASE);
}

INDEX CGlyphLayout::ApplySmallCaps(INDEX iCode, FLOAT &fNarrow) const {
  fNarrow = 0.0f;
  if (!gl_bCapitals || !strIsWideLower(iCode)) return iCode;
  fNarrow = 1.0f - gl_fSmallCaps;
  return strWideToUpper(iCode);
}

void CGlyphLayout::PlaceGlyph(INDEX iCode, FLOAT fExtra, FLOAT &fPen) {
  static const CFontCharacter fcNone;
  const CFontCharacter &fc = gl_pfnt != nullptr ? gl_pfnt->GetCharacter(iCode) : fcNone;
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
}
