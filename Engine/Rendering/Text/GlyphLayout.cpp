/*
 * Turns a font instance's settings into the scaled metrics that PlaceGlyph reads for each glyph;
 * they are copies, so a changed scale or spacing counts only after another Bind.
 */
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
  // Bold and italic each come to a fifth of the scaled fixed width: scale 2, aspect 1 and width 10
  // give 4.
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
  // NaN is caught first because std::clamp would hand it through, and it would then spoil the
  // width of each small capital.
  gl_fSmallCaps = std::isnan(fSmallCaps) ? 1.0f : std::clamp(fSmallCaps, 0.0f, 1.0f);
  // FNT_UPPERCASE with a scale of 1 still gives capitals, at full size.
  gl_bCapitals = gl_fSmallCaps != 1.0f || (pfi->fi_ulFlags & FNT_UPPERCASE);
}

