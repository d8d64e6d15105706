#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Framework/Glow/GlowPass.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Below these a line would appear (or stop glowing) in no time at all.
constexpr FLOAT TW_MIN_LINE_TIME = 0.001f;
constexpr FLOAT TW_MIN_GLOW_PERSISTENCE = 0.001f;
// A line far taller than any screen is as good as one of this size.
constexpr FLOAT TW_MAX_FONT_SIZE = 10000.0f;

FLOAT TwTextWidth(const CString &str, const CFontInstance *pfi) { return fntGetTextWidth(str.ConstData(), pfi); }

// Whether the width fits the room; a room that is not a number holds
// nothing, so every word still gets a line of its own.
BOOL TwFits(FLOAT fWidth, FLOAT fRoom) { return fWidth <= fRoom; }

// The words of a text between its spaces (runs of spaces give no words).
std::vector<CString> TwSplitWords(const CString &str) {
  std::vector<CString> astr;
  const char *pch = str.ConstData();
  while (*pch != 0) {
    while (*pch == ' ') pch++;
    const char *pchEnd = pch;
    while (*pchEnd != 0 && *pchEnd != ' ') pchEnd++;
    if (pchEnd > pch) {
      CString strWord;
      strWord.Assign(pch, (INDEX)(pchEnd - pch));
      astr.push_back(strWord);
    }
    pch = pchEnd;
  }
  return astr;
}

// The words in lines: the first line has its own room and may stay empty
// when even its first word is too wide for it; every later line is as wide
// as the box and takes at least one word, so that the layout always ends.
std::vector<CString> TwLayOutWords(const std::vector<CString> &astrWords, const CFontInstance *pfi, FLOAT fFirstRoom,
                                 FLOAT fWidth, BOOL bFirstMayStayEmpty) {
  std::vector<CString> astrLines(1);
  FLOAT fRoom = fFirstRoom;
  BOOL bMayStayEmpty = bFirstMayStayEmpty;
  for (const CString &strWord : astrWords) {
    CString &strLine = astrLines.back();
    const CString strTry = strLine.IsEmpty() ? strWord : CString::PrintF("%1 %2", strLine, strWord);
    if (TwFits(TwTextWidth(strTry, pfi), fRoom) || (strLine.IsEmpty() && !bMayStayEmpty)) {
      strLine = strTry;
      continue;
    }
    astrLines.push_back(strWord);
    fRoom = fWidth;
    bMayStayEmpty = FALSE;
  }
  return astrLines;
}

CTextWidgetLine &TwNewLine(CStaticStackArray<CTextWidgetLine> &atwl) {
  CTextWidgetLine &twl = atwl.Push();
  twl.twl_atwsSegments.SetAllocationStep(4);
  return twl;
}

void TwAddSegment(CTextWidgetLine &twl, const CString &str, ETextAlignHorizontal tah) {
  CTextWidgetSegment &tws = twl.twl_atwsSegments.Push();
  tws.tws_strText = str;
  tws.tws_tahAlign = tah;
  tws.tws_tavAlign = GFU_TEXTALIGN_MIDDLE;
}

// The term of a paragraph (up to and including its first colon) and the
// explanation after it, when the paragraph is split: it begins with a tab
// (dropped), or everything before the colon is upper-case ASCII letters.
BOOL TwSplitTerm(const CString &strLine, CString &strTerm, CString &strExplanation) {
  const char *pch = strLine.ConstData();
  const BOOL bTab = pch[0] == '\t';
  if (bTab) pch++;
  const char *pchColon = strchr(pch, ':');
  if (pchColon == nullptr) {
    strTerm = pch;
    return FALSE;
  }
  BOOL bUpper = pchColon > pch;
  for (const char *pchTerm = pch; pchTerm < pchColon; pchTerm++) bUpper = bUpper && *pchTerm >= 'A' && *pchTerm <= 'Z';
  if (!bTab && !bUpper) {
    strTerm = pch;
    return FALSE;
  }
  strTerm.Assign(pch, (INDEX)(pchColon - pch + 1));
  const char *pchFrom = pchColon + 1;
  while (*pchFrom == ' ') pchFrom++;
  const char *pchTo = pchFrom + strlen(pchFrom);
  while (pchTo > pchFrom && pchTo[-1] == ' ') pchTo--;
  strExplanation.Assign(pchFrom, (INDEX)(pchTo - pchFrom));
  return TRUE;
}

INDEX TwBlendFactor(DOUBLE dFactor) { return (INDEX)std::lround(std::clamp(dFactor, 0.0, 1.0) * 255.0); }

}  // namespace

CTextWidget::CTextWidget() {
  wid_astrSourceLines.SetAllocationStep(16);
  wid_atwlWrapped.SetAllocationStep(16);
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pmp != nullptr) {
    SetColorScheme(pmp->mp_wcsLabels);
    wid_fFontSize = pmp->mp_fFontSizeSmall;
  } else {
    menSetLabelColorScheme(wid_wcsColorScheme);
  }
  wid_iGlowCounter++;
}

void CTextWidget::SetText(const char *strText) {
  wid_mtxtText.SetStoredText(strText);
  const CString strDisplay = GetDisplayText();
  wid_astrSourceLines.Clear();
  wid_astrSourceLines.SetAllocationStep(16);
  const char *pch = strDisplay.ConstData();
  for (;;) {
    const char *pchEnd = strchr(pch, '\n');
    CString &strLine = wid_astrSourceLines.Push();
    if (pchEnd == nullptr) {
      strLine = pch;
      break;
    }
    strLine.Assign(pch, (INDEX)(pchEnd - pch));
    pch = pchEnd + 1;
  }
  wid_vPhysicalOffset.y = 0.0f;
  wid_bTextChanged = TRUE;
}

FLOAT CTextWidget::GetLineTime(void) const {
  return std::isfinite(wid_fTextLineTime) ? std::max(wid_fTextLineTime, TW_MIN_LINE_TIME) : TW_MIN_LINE_TIME;
}

FLOAT CTextWidget::GetGlowPersistence(void) const {
  return std::isfinite(wid_fGlowPersistence) ? std::max(wid_fGlowPersistence, TW_MIN_GLOW_PERSISTENCE)
                                             : TW_MIN_GLOW_PERSISTENCE;
}

FLOAT CTextWidget::GetFontSize(void) const {
  return std::isfinite(wid_fFontSize) && wid_fFontSize > 0.0f ? std::min(wid_fFontSize, TW_MAX_FONT_SIZE) : 0.0f;
}

FLOAT CTextWidget::GetLineHeight(void) const { return GetFontSize() * widGetMenuScale(GetMenuScreen()); }

void CTextWidget::WrapLines(const CFontInstance *pfi, FLOAT fWidth) {
  wid_atwlWrapped.Clear();
  wid_atwlWrapped.SetAllocationStep(16);
  for (INDEX iSource = 0; iSource < wid_astrSourceLines.Count(); iSource++) {
    const CString &strSource = wid_astrSourceLines[iSource];
    if (strSource.IsEmpty()) {
      TwNewLine(wid_atwlWrapped);
      continue;
    }
    CString strTerm, strExplanation;
    TwSplitTerm(strSource, strTerm, strExplanation);

    // The term, on lines of its own.
    FLOAT fLastTermWidth = TwTextWidth(strTerm, pfi);
    if (TwFits(fLastTermWidth, fWidth)) {
      TwAddSegment(TwNewLine(wid_atwlWrapped), strTerm, GFU_TEXTALIGN_LEFT);
    } else {
      const std::vector<CString> astrTerm = TwLayOutWords(TwSplitWords(strTerm), pfi, fWidth, fWidth, FALSE);
      for (const CString &str : astrTerm) TwAddSegment(TwNewLine(wid_atwlWrapped), str, GFU_TEXTALIGN_LEFT);
      fLastTermWidth = TwTextWidth(astrTerm.back(), pfi);
    }
    if (strExplanation.IsEmpty()) continue;

    // The explanation beside the term's last line, and below it what does
    // not fit there.
    const FLOAT fRoom = fWidth - fLastTermWidth;
    if (TwFits(TwTextWidth(strExplanation, pfi), fRoom)) {
      TwAddSegment(wid_atwlWrapped[wid_atwlWrapped.Count() - 1], strExplanation, GFU_TEXTALIGN_RIGHT);
      continue;
    }
    const std::vector<CString> astrExplanation = TwLayOutWords(TwSplitWords(strExplanation), pfi, fRoom, fWidth, TRUE);
    for (size_t i = 0; i < astrExplanation.size(); i++) {
      if (i == 0 && astrExplanation[0].IsEmpty()) continue;
      CTextWidgetLine &twl = i == 0 ? wid_atwlWrapped[wid_atwlWrapped.Count() - 1] : TwNewLine(wid_atwlWrapped);
      TwAddSegment(twl, astrExplanation[i], GFU_TEXTALIGN_RIGHT);
    }
  }
}

void CTextWidget::WrapText(FLOAT fWidth) {
  CFontInstance *pfi = menFindFontInstance(wid_mtxtText.mtxt_idFontTemplate);
  CMenuFontScope mfs(pfi, GetLineHeight());
  WrapLines(pfi, fWidth);
}

INDEX CTextWidget::GetLastShownLine(DOUBLE dSeconds) const {
  if (!(dSeconds >= 0.0)) return -1;
  const DOUBLE dLines = std::trunc(dSeconds / (DOUBLE)GetLineTime());
  return (INDEX)std::min<DOUBLE>((DOUBLE)wid_atwlWrapped.Count() - 1.0, dLines);
}

COLOR CTextWidget::GetLineColor(INDEX iLine, DOUBLE dSeconds, BOOL bGlowPass) const {
  const DOUBLE dGlow = (DOUBLE)GetGlowPersistence();
  const DOUBLE dSinceLine = dSeconds - (DOUBLE)iLine * (DOUBLE)GetLineTime();
  const INDEX iFactor = TwBlendFactor(std::clamp(dSinceLine, 0.0, dGlow) / dGlow);
  const CWidgetColorScheme &wcs = wid_wcsColorScheme;
  if (bGlowPass) return colLerp(wcs.wcs_colDefaultGlow, 0xFF000000UL, iFactor);
  return colLerp(wcs.wcs_colDefaultHighlight, wcs.wcs_colDefaultBase, iFactor);
}

void CTextWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  if (wid_bTextChanged || vSize.x != wid_vWidgetSizeOld.x || vSize.y != wid_vWidgetSizeOld.y) {
    WrapText((FLOAT)vSize.x);
    wid_bTextChanged = FALSE;
    wid_vWidgetSizeOld = vSize;
    // The page appears again from its first line.
    wid_tmStartTimestamp = timGetRealTime();
  }
  CFontInstance *pfi = menFindFontInstance(wid_mtxtText.mtxt_idFontTemplate);
  const FLOAT fLineHeight = GetLineHeight();
  // Lines of no height (a size from data that is no number) show nothing.
  if (!(fLineHeight > 0.0f)) return;
  CMenuFontScope mfs(pfi, fLineHeight);
  // A font instance without a font draws nothing (nor with another font).
  if (pfi->GetFont() == nullptr || gfxGetDefaultFont() != pfi) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);

  const DOUBLE dSeconds = (DOUBLE)timToSeconds(timGetRealTime() - wid_tmStartTimestamp);
  const INDEX iLast = GetLastShownLine(dSeconds);
  // Lines wholly above or below the visible part are not drawn.
  const DOUBLE dVisTop = (DOUBLE)pdp->dp_slVisTop - pdp->dp_slFullTop;
  const DOUBLE dVisBottom = (DOUBLE)pdp->dp_slVisBottom - pdp->dp_slFullTop;
  for (INDEX iLine = 0; iLine <= iLast; iLine++) {
    const DOUBLE dY = (DOUBLE)iLine * fLineHeight;
    if (dY + fLineHeight < dVisTop) continue;
    if (dY > dVisBottom) break;
    const COLOR col = colMultiply(GetLineColor(iLine, dSeconds, men_bWidgetGlowPass), pfi->fi_colDefault);
    const CTextWidgetLine &twl = wid_atwlWrapped[iLine];
    for (INDEX iSegment = 0; iSegment < twl.twl_atwsSegments.Count(); iSegment++) {
      const CTextWidgetSegment &tws = twl.twl_atwsSegments[iSegment];
      txtPrintTextInBox(Vector2f(0.0f, (FLOAT)dY), Vector2f((FLOAT)vSize.x, fLineHeight), tws.tws_tahAlign,
                        tws.tws_tavAlign, col, tws.tws_strText.ConstData());
    }
  }
}

void CTextWidget::Layout(void) {
  CWidget::Layout();
  const Vector2l vClient = GetClientSize();
  if (vClient.y <= 0) return;
  wid_vLogicalSize.y = GetFontSize() * (FLOAT)wid_atwlWrapped.Count() * widGetMenuScale(GetMenuScreen()) * 480.0f /
                       (FLOAT)vClient.y;
}

BOOL CTextWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  if (iCommand == MC_DOWN) {
    // A text shorter than its box has nowhere to go down to.
    const FLOAT fLowest = std::min(0.0f, GetLogicalBox(this).Size().y - wid_vLogicalSize.y);
    wid_vPhysicalOffset.y = std::max(wid_vPhysicalOffset.y - GetFontSize(), fLowest);
    return TRUE;
  }
  if (iCommand == MC_UP) {
    wid_vPhysicalOffset.y = std::min(wid_vPhysicalOffset.y + GetFontSize(), 0.0f);
    return TRUE;
  }
  return FALSE;
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTextWidget::mdGetDataType(void) const { return mdTypeOf<CTextWidget>(); }

namespace {

constexpr SDeclMember _admTextWidget[] = {
  MD_MEMBER(CTextWidget, wid_mtxtText, "CMenuText").Display("Text"),
  MD_MEMBER(CTextWidget, wid_fFontSize, "FLOAT").Display("Font size"),
  MD_MEMBER(CTextWidget, wid_tmStartTimestamp, "Time"),
  MD_MEMBER(CTextWidget, wid_fTextLineTime, "FLOAT").Display("Line time"),
  MD_MEMBER(CTextWidget, wid_fGlowPersistence, "FLOAT").Display("Glow persistence"),
  MD_MEMBER(CTextWidget, wid_vWidgetSizeOld, "Vector2l"),
  MD_MEMBER(CTextWidget, wid_bTextChanged, "BOOL"),
};
constexpr SDeclRecord _adrTextWidget[] = {
  mdStruct<CTextWidget>("CTextWidget").Base("CWidget").Members(_admTextWidget),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Text/TextWidget", _adrTextWidget);
