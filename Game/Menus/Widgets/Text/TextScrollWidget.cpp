/*
 * Draws a wrapped text and, when it is taller than its box, crawls it upward in line steps. Render
 * opens the font first, since the wrap, the measured heights and the drawing depend on it;
 * GetWrappedText then supplies the cached wrap and StepCrawl the current top. The crawl's state is
 * a start time and an offset of finished lines, which SetText resets and StepCrawl moves on, by at
 * most one line a call.
 */
#include "Game/Menus/Widgets/Text/TextScrollWidget.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Widgets/Text/WidgetFontScope.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// A pause from data that is not a number is no pause.
DOUBLE TswFiniteOrZero(FLOAT f) { return std::isfinite(f) ? (DOUBLE)f : 0.0; }

// A font size from data within what an index holds.
INDEX TswTruncatedSize(FLOAT fSize) {
  // Converting a float outside the integer's range is undefined in C++, so the value is clamped
  // before the cast: 20.7 gives 20, 1e12 gives INT_MAX.
  if (!std::isfinite(fSize)) return 0;
  return (INDEX)std::clamp<DOUBLE>(std::trunc((DOUBLE)fSize), (DOUBLE)INT_MIN, (DOUBLE)INT_MAX);
}

}  // namespace

CTextScrollWidget::CTextScrollWidget() {
  SetFocusable(FALSE);
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pmp != nullptr) {
    wid_fFontSize = TswTruncatedSize(pmp->mp_fFontSizeSmall);
    SetColorScheme(pmp->mp_wcsListItems);
  }
}

void CTextScrollWidget::SetFontSize(FLOAT fSize) { wid_fFontSize = TswTruncatedSize(fSize); }

void CTextScrollWidget::SetText(const char *strText) {
  const char *str = strText != nullptr ? strText : "";
  // Setting the same text again leaves the crawl where it is, so a caller may do it every frame.
  if (wid_strText == str) return;
  wid_strText = str;
  wid_tmScrollingStartTime = timAddTime(timGetRealTime(), wid_fStartWaitTime);
  wid_fStartOffset = 0.0f;
  // The loops counted were the old text's.
  wid_ctTextLoops = 0;
}

const CString &CTextScrollWidget::GetWrappedText(const CFontInstance *pfi, FLOAT fWidth) {
  const FLOAT fScale = pfi != nullptr ? pfi->fi_fScale : 0.0f;
  // Compared as bits: a width that is not a number still matches itself.
  const BOOL bSameWidth = memcmp(&fWidth, &wid_fCachedWidth, sizeof(FLOAT)) == 0;
  // The font template is no key here: SetFontTemplate sets the cached scale to -1 instead, which
  // forces a new wrap even when the new font has the old one's scale.
  if (wid_strCachedSource != wid_strText || fScale != wid_fCachedFontScale || !bSameWidth) {
    txtWrapText(wid_strCachedWrapped, wid_strText.ConstData(), pfi, fWidth);
    wid_strCachedSource = wid_strText;
    wid_fCachedFontScale = fScale;
    wid_fCachedWidth = fWidth;
  }
  return wid_strCachedWrapped;
}

FLOAT CTextScrollWidget::StepCrawl(FLOAT fBoxHeight, FLOAT fTextHeight, FLOAT fLineHeight) {
  const FLOAT fGap = wid_bPageSeparator ? fBoxHeight : 0.0f;
  const DOUBLE dSince = (DOUBLE)timToSeconds(timGetRealTime() - wid_tmScrollingStartTime);
  const DOUBLE dWait = TswFiniteOrZero(wid_fScrollWaitTime);
  FLOAT fStep = 0.0f;
  if (dSince > dWait) {
    // A step of no length (or none from data) is a whole line at once.
    const DOUBLE dPerLine = TswFiniteOrZero(wid_fSecondsPerLine);
    DOUBLE dF = dPerLine > 0.0 ? std::clamp((dSince - dWait) / dPerLine, 0.0, 1.0) : 1.0;
    if (wid_bSmoothStep) dF = (3.0 - 2.0 * dF) * dF * dF;
    fStep = (FLOAT)(fLineHeight * dF);
  }
  const FLOAT fY = wid_fStartOffset - fStep;
  BOOL bStartedOver = FALSE;
  // Without a gap, a text 100 high with lines of 20 starts over at fY = -120: its end is at -20,
  // the "***" line fills the space up to 0, and the copy drawn there takes over without a jump.
  if (-fLineHeight >= fY + fTextHeight + fGap) {
    // Out by a whole line: the copy below stands where the text began.
    if (wid_bRepeatText) {
      wid_fStartOffset = 0.0f;
      wid_tmScrollingStartTime = timGetRealTime();
      bStartedOver = TRUE;
    }
    if (wid_ctTextLoops < INT_MAX) wid_ctTextLoops++;
  }
  // fY was taken before this, so the lowered offset with a step of 0 gives the same height in the
  // next frame. After a restart this is skipped, or the new loop would begin one line up.
  if (!bStartedOver && fStep >= fLineHeight) {
    wid_tmScrollingStartTime = timGetRealTime();
    wid_fStartOffset -= fLineHeight;
  }
  return fY;
}

void CTextScrollWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  const FLOAT fW = (FLOAT)vSize.x, fH = (FLOAT)vSize.y;
  CWidgetFontScope wfs;
  wfs.Open(this, wid_idFontTemplate, (FLOAT)wid_fFontSize, TRUE);
  CFontInstance *pfi = wfs.GetFontInstance();
  // A font instance without a font draws nothing (nor with another font).
  if (pfi == nullptr || pfi->GetFont() == nullptr || gfxGetDefaultFont() != pfi) return;
  const CString &strWrapped = GetWrappedText(pfi, fW);
  if (strWrapped.IsEmpty()) return;
  const FLOAT fLine = fntGetTextHeight("W", pfi);
  const FLOAT fText = fntGetTextHeight(strWrapped.ConstData(), pfi);

  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  const COLOR col = colMultiply(GetCurrentColor(), pfi->fi_colDefault);
  if (!(fText > fH)) {
    // It fits: it stays where it is.
    txtPrintTextInBox(Vector2f(0, 0), Vector2f(fW, fH), wid_tahHorizontal, GFU_TEXTALIGN_MIDDLE, col,
                      strWrapped.ConstData());
    return;
  }
  const FLOAT fGap = wid_bPageSeparator ? fH : 0.0f;
  // With a page separator, fY = 0 puts the top at the box's lower edge, so the text crawls in from
  // an empty page.
  const FLOAT fTop = std::floor(StepCrawl(fH, fText, fLine) + fGap);
  const Vector2f vPrint(fW, fText);
  txtPrintTextInBox(Vector2f(0, fTop), vPrint, wid_tahHorizontal, GFU_TEXTALIGN_TOP, col, strWrapped.ConstData());
  const FLOAT fEnd = fTop + fText;
  if (!wid_bRepeatText || !(fEnd < fH + fGap)) return;
  if (!wid_bPageSeparator) {
    txtPrintTextInBox(Vector2f(0, fEnd), Vector2f(fW, fLine), GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE, col, "***");
  }
  txtPrintTextInBox(Vector2f(0, fEnd + fLine + fGap), vPrint, wid_tahHorizontal, GFU_TEXTALIGN_TOP, col,
                    strWrapped.ConstData());
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTextScrollWidget::mdGetDataType(void) const { return mdTypeOf<CTextScrollWidget>(); }

namespace {

// The cached wrap is not listed; GetWrappedText makes it again from the text.
constexpr SDeclMember _admTextScrollWidget[] = {
  MD_MEMBER(CTextScrollWidget, wid_tmScrollingStartTime, "Time"),
  MD_MEMBER(CTextScrollWidget, wid_fSecondsPerLine, "FLOAT").Display("Seconds per line"),
  MD_MEMBER(CTextScrollWidget, wid_fScrollWaitTime, "FLOAT").Display("Scroll wait"),
  MD_MEMBER(CTextScrollWidget, wid_fStartWaitTime, "FLOAT").Display("Start wait"),
  MD_MEMBER(CTextScrollWidget, wid_fFontSize, "INDEX").Display("Font size"),
  MD_MEMBER(CTextScrollWidget, wid_tahHorizontal, "ETextAlignHorizontal").Display("Horizontal alignment"),
  MD_MEMBER(CTextScrollWidget, wid_fStartOffset, "FLOAT"),
  MD_MEMBER(CTextScrollWidget, wid_bSmoothStep, "BOOL").Display("Smooth step"),
  MD_MEMBER(CTextScrollWidget, wid_bRepeatText, "BOOL").Display("Repeat"),
  MD_MEMBER(CTextScrollWidget, wid_bPageSeparator, "BOOL").Display("Page separator"),
  MD_MEMBER(CTextScrollWidget, wid_strText, "CString").Display("Text"),
  MD_MEMBER(CTextScrollWidget, wid_ctTextLoops, "INDEX"),
};
constexpr SDeclRecord _adrTextScrollWidget[] = {
  mdStruct<CTextScrollWidget>("CTextScrollWidget").Base("CWidget").Members(_admTextScrollWidget),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Text/TextScrollWidget", _adrTextScrollWidget);
