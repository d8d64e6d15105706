// A menu text as shown, the test for translation strings, and the borders
// of an image matrix.
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Widgets/Text/MenuText.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include <algorithm>
#include <cstring>

BOOL menIsTranslationString(const char *strText) {
  if (strText == nullptr || strText[0] == 0) return FALSE;
  const BOOL bMarked = strncmp(strText, "DTRS", 4) == 0 || strncmp(strText, "RORU", 4) == 0 ||
                       strncmp(strText, "TTRS", 4) == 0;
  return bMarked && strchr(strText, '=') != nullptr;
}

CString CMenuText::GetText(BOOL bTranslate) const {
  const CString &strStored = mtxt_strText.ts_strValue;
  // A plain text is shown as stored, "=" and all.
  CString strText = bTranslate && !mtxt_bLiteral && menIsTranslationString(strStored) ? CString(strTranslate(strStored))
                                                                                     : strStored;
  if (mtxt_bColonSuffix) strText = CString::PrintF("%1:", strText);
  return strText;
}

// The lines come from content: their difference is kept inside 32 bits.
static SLONG LineDistance(SLONG slFrom, SLONG slTo) {
  return (SLONG)std::clamp((SQUAD)slTo - (SQUAD)slFrom, (SQUAD)INT32_MIN, (SQUAD)INT32_MAX);
}

SImageMatrixBorders menGetImageMatrixBorders(const CImageMatrix *pim) {
  SImageMatrixBorders imb;
  if (pim == nullptr) return imb;
  imb.imb_slLeft = LineDistance(pim->wim_slVLine1, pim->wim_slVLine2);
  imb.imb_slTop = LineDistance(pim->wim_slHLine1, pim->wim_slHLine2);
  imb.imb_slRight = LineDistance(pim->wim_slVLine3, pim->wim_slVLine4);
  imb.imb_slBottom = LineDistance(pim->wim_slHLine3, pim->wim_slHLine4);
  return imb;
}
