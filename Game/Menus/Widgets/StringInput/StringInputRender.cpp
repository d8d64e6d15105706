// The string input's drawing, its horizontal scroll and the measuring that
// the mouse and the scroll share with it.
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Widgets/StringInput/StringInputText.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>

// Without a palette: the palette's own defaults.
#define SIW_DEFAULT_SELECTION_COLOR 0x80800000UL
#define SIW_DEFAULT_CARET_COLOR     0xFFFF0000UL

namespace {

// The text's left edge in an area of width W before the scroll: where its
// alignment puts a text of width T.
FLOAT SiwAlignedTextLeft(ETextAlignHorizontal tah, FLOAT fW, FLOAT fT) {
  switch (tah) {
  case GFU_TEXTALIGN_RIGHT: return fW - fT;
  case GFU_TEXTALIGN_CENTER: return (fW - fT) / 2.0f;
  default: return 0.0f;
  }
}

// The scroll that keeps the caret (c pixels into a text of width T) inside
// an area of width W, from the scroll before.
FLOAT SiwScrollToCaret(ETextAlignHorizontal tah, FLOAT fW, FLOAT fT, FLOAT fC, FLOAT fOffset) {
  if (fT <= fW) return 0.0f;
  if (!std::isfinite(fOffset)) fOffset = 0.0f;
  const FLOAT fAligned = SiwAlignedTextLeft(tah, fW, fT);
  switch (tah) {
  case GFU_TEXTALIGN_RIGHT:
    // Mirrored: no gap at the left edge, nor at the right one.
    if (fAligned + fOffset > 0.0f) fOffset = -fAligned;
    if (fOffset < 0.0f) fOffset = 0.0f;
    break;
  case GFU_TEXTALIGN_CENTER: break;
  default:
    // No gap at the right edge, nor at the left one.
    if (fOffset + fT < fW) fOffset = fW - fT;
    if (fOffset > 0.0f) fOffset = 0.0f;
    break;
  }
  const FLOAT fCaret = fAligned + fOffset + fC;
  if (fCaret > fW) fOffset = fW - fC - fAligned;
  else if (fCaret < 0.0f) fOffset = -fC - fAligned;
  return fOffset;
}

// The text area in whole pixels: the corners truncated and rounded as the
// widget boxes are.
Box2l SiwAreaPixels(const Box2f &box) {
  auto Trunc = [](FLOAT f) { return std::isfinite(f) ? (SLONG)std::clamp(f, -1e9f, 1e9f) : 0; };
  auto Round = [](FLOAT f) { return std::isfinite(f) ? (SLONG)std::lround(std::clamp(f, -1e9f, 1e9f)) : 0; };
  return Box2l(Trunc(box.x0), Trunc(box.y0), Round(box.x1), Round(box.y1));
}

}  // namespace

FLOAT CStringInputWidget::GetDrawFontSize(void) const {
  const FLOAT fAreaHeight = wid_boxText.y1 - wid_boxText.y0;
  return std::min(fAreaHeight, wid_fFontSize * widGetMenuScale(GetMenuScreen()));
}

FLOAT CStringInputWidget::MeasurePrefix(CFontInstance *pfi, INDEX ctChars) const {
  if (ctChars <= 0) return 0.0f;
  return fntGetTextWidth(siwLeftCharacters(GetText(), ctChars), pfi);
}

FLOAT CStringInputWidget::GetTextOrigin(FLOAT fAreaWidth, FLOAT fTextWidth) const {
  return SiwAlignedTextLeft(wid_mtxtText.mtxt_taTextAlignH, fAreaWidth, fTextWidth) + wid_fTextClipOffset;
}

void CStringInputWidget::UpdateTextClipOffset(void) {
  ClampSelection();
  CFontInstance *pfi = menFindFontInstance(wid_mtxtText.mtxt_idFontTemplate);
  CMenuFontScope mfs(pfi, GetDrawFontSize());
  const FLOAT fW = (FLOAT)widPixelBoxSize(SiwAreaPixels(wid_boxText)).x;
  const FLOAT fT = MeasurePrefix(pfi, GetLength());
  const FLOAT fC = MeasurePrefix(pfi, wid_iSelectionEndChar);
  wid_fTextClipOffset = SiwScrollToCaret(wid_mtxtText.mtxt_taTextAlignH, fW, fT, fC, wid_fTextClipOffset);
}

INDEX CStringInputWidget::GetCharacterAt(FLOAT fX) const {
  const INDEX ctChars = GetLength();
  CFontInstance *pfi = menFindFontInstance(wid_mtxtText.mtxt_idFontTemplate);
  CMenuFontScope mfs(pfi, GetDrawFontSize());
  const FLOAT fW = (FLOAT)widPixelBoxSize(SiwAreaPixels(wid_boxText)).x;
  const FLOAT fLeft = (FLOAT)SiwAreaPixels(wid_boxText).x0 + GetTextOrigin(fW, MeasurePrefix(pfi, ctChars));
  auto Boundary = [&](INDEX i) { return fLeft + MeasurePrefix(pfi, i); };
  // The boundaries grow from left to right: the first one at or right of
  // the point, or the one before it when that is nearer.
  INDEX iLow = 0, iHigh = ctChars;
  if (Boundary(ctChars) < fX) return ctChars;
  while (iLow < iHigh) {
    const INDEX iMid = iLow + (iHigh - iLow) / 2;
    if (Boundary(iMid) >= fX) iHigh = iMid;
    else iLow = iMid + 1;
  }
  if (iLow > 0 && fX - Boundary(iLow - 1) < Boundary(iLow) - fX) return iLow - 1;
  return iLow;
}

COLOR CStringInputWidget::GetTextColor(void) const {
  COLOR col = GetCurrentColor();
  const Time tmNow = timGetRealTime();
  if (tmNow < wid_tmBlink) {
    // Steps counted back from the flash's end: the last one is 0; the even
    // ones are dimmed, the first of them right after the refusal.
    const SQUAD sqStep = std::max<SQUAD>(timFromSeconds(SIW_REFUSAL_FLASH_STEP).value, 1);
    const SQUAD sqStepBack = ((wid_tmBlink - tmNow).value - 1) / sqStep;
    if (sqStepBack % 2 == 0) col = (col & 0x00FFFFFFUL) | (SIW_FLASH_ALPHA << 24);
  }
  return col;
}

BOOL CStringInputWidget::IsCaretVisible(void) const {
  const SQUAD sqSince = (timGetRealTime() - wid_tmCaretMove).value;
  if (sqSince < 0) return TRUE;
  return (sqSince / (TIM_ONESECOND / 2)) % 2 == 0;
}

void CStringInputWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  const Box2l boxArea = SiwAreaPixels(wid_boxText);
  const Vector2l vArea = widPixelBoxSize(boxArea);
  if (vArea.x <= 0 || vArea.y <= 0) return;
  UpdateTextClipOffset();

  CDrawPort dpArea;
  pdp->GetSubDrawPort(dpArea, boxArea);
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, &dpArea, GFX_DRAW_2D);
  CFontInstance *pfi = menFindFontInstance(wid_mtxtText.mtxt_idFontTemplate);
  CMenuFontScope mfs(pfi, GetDrawFontSize());
  if (gfxGetDefaultFont() == nullptr) return;

  const FLOAT fW = (FLOAT)vArea.x, fH = (FLOAT)vArea.y;
  const CString &strText = GetText();
  const FLOAT fT = MeasurePrefix(pfi, GetLength());
  const FLOAT fOrigin = GetTextOrigin(fW, fT);
  const ETextAlignVertical tav = wid_mtxtText.mtxt_taTextAlignV;
  txtPrintTextInBox(Vector2f(wid_fTextClipOffset, 0), Vector2f(fW, fH), wid_mtxtText.mtxt_taTextAlignH, tav,
                    GetTextColor(), strText);

  // Selection and caret as high as the font, placed as the text's line.
  Vector2f vText(0, 0), vLetter(0, 0);
  txtMeasureText(vText, strText, pfi);
  txtMeasureText(vLetter, "A", pfi);
  FLOAT fTop = 0.0f;
  if (tav == GFU_TEXTALIGN_BOTTOM) fTop = fH - vText.y;
  if (tav == GFU_TEXTALIGN_MIDDLE) fTop = (fH - vText.y) / 2.0f;
  const FLOAT fBottom = fTop + vLetter.y;
  const CMenuPalette *pmp = menGetMenuPalette();
  const FLOAT fCaret = fOrigin + MeasurePrefix(pfi, wid_iSelectionEndChar);
  if (HasSelection()) {
    const FLOAT fAnchor = fOrigin + MeasurePrefix(pfi, wid_iSelectionStartChar);
    const COLOR colFill = pmp != nullptr ? pmp->mp_colUnsafeAreaFill : SIW_DEFAULT_SELECTION_COLOR;
    gfuDrawFilledRectangle(Box2f(std::min(fAnchor, fCaret), fTop, std::max(fAnchor, fCaret), fBottom), colFill);
  }
  if (IsCaretVisible()) {
    // A line one pixel wide left of the boundary, kept inside the area.
    const FLOAT fX = std::clamp(std::round(fCaret), 1.0f, std::max(fW - 1.0f, 1.0f));
    const COLOR colCaret = pmp != nullptr ? pmp->mp_colSafeAreaBorder : SIW_DEFAULT_CARET_COLOR;
    gfuDrawFilledRectangle(Box2f(fX - 1.0f, fTop, fX, fBottom), colCaret);
  }
}
