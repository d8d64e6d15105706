/*
 * Measures UTF-8 texts and turns a computed layout into wrapped text. Measuring sums unscaled cell
 * widths line by line and scales the widest line once at the end, without placing a glyph.
 * Wrapping has txtComputeLineBreaks fill a CTextLayout, then walks the same characters again and
 * puts line feeds at the break indices. The width and height helpers each run the whole
 * measurement, so a caller needing both should call txtMeasureText once.
 */
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Rendering/Text/GlyphLayout.h"
#include <algorithm>

CTextLayout::CTextLayout() {
  tl_avPositions.SetAllocationStep(16);
  tl_avSizes.SetAllocationStep(16);
  tl_aboxTexCoords.SetAllocationStep(16);
  tl_aiBreaks.SetAllocationStep(16);
}

void LineBreaksRelease(CTextLayout &tl) {
  tl.tl_avPositions.Clear();
  tl.tl_avSizes.Clear();
  tl.tl_aboxTexCoords.Clear();
  tl.tl_aiBreaks.Clear();
}

Vector2f LineBreaksExtent(const CTextLayout &tl) {
  const INDEX ct = tl.tl_avPositions.Count();
  FLOAT fWidth = 0.0f;
  for (INDEX i = 0; i < ct; i++) fWidth = std::max(fWidth, tl.tl_avPositions[i].x + tl.tl_avSizes[i].x);
  // Line feeds have zero records at the left edge; the last line with a
  // glyph ends the text.
  INDEX iLast = ct - 1;
  while (iLast >= 0 && tl.tl_avSizes[iLast] == Vector2f(0, 0)) iLast--;
  if (iLast < 0) return Vector2f(fWidth, 0.0f);
  // The height is the bottom edge of this one glyph, not the lowest edge in the layout.
  return Vector2f(fWidth, tl.tl_avPositions[iLast].y + tl.tl_avSizes[iLast].y);
}

// ---- measuring

Vector2f &txtMeasureText(Vector2f &vSize, const char *strText, const CFontInstance *pfiGiven) {
  vSize = Vector2f(0, 0);
  const CFontInstance *pfi = fntResolveInstance(pfiGiven);
  if (strText == nullptr || pfi == nullptr) return vSize;
  const CFont *pfnt = pfi->GetFont();
  const FLOAT fCellHeight = (FLOAT)pfnt->fnt_pixScrCellHeight;
  const FLOAT fScaleX = pfi->fi_fScale * pfi->fi_fAspect;
  // An empty text has no width but still one scaled cell of height, unlike a null text or a
  // missing font, which leave (0, 0).
  if (strText[0] == 0) {
    vSize.y = fCellHeight * fScaleX;
    return vSize;
  }
  CGlyphLayout gl(pfi);
  const FLOAT fFixedWidth = (FLOAT)pfi->GetFixedWidth();
  const FLOAT fBold = (pfi->fi_ulFlags & FNT_BOLD) ? 0.2f * fFixedWidth : 0.0f;
  FLOAT fLine = 0.0f, fWidest = 0.0f;
  INDEX ctLineChars = 0, ctWidestChars = 0, ctLines = 1;
  ULONG ulLast = 0;
  INDEX iPos = 0;
  for (;;) {
    const ULONG ulChar = strDecodeUTF8Char(strText, iPos);
    if (ulChar == 0) break;
    ulLast = ulChar;
    FLOAT fNarrow = 0.0f;
    const INDEX iCode = gl.ApplySmallCaps(txtGlyphCode(ulChar), fNarrow);
    const CFontCharacter &fc = pfnt->GetCharacter(iCode);
    // Font units until the scaling below. fNarrow is a share of the glyph's texture width: 0.25 of
    // a 12 texel glyph takes 3 off.
    fLine += (FLOAT)fc.fc_ulScrCellWidth - fNarrow * (FLOAT)fc.fc_slTexCharSizeX + fBold;
    ctLineChars++;
    if (ulChar != '\n') continue;
    ctLines++;
    fLine -= (FLOAT)fc.fc_ulScrCellWidth;
    if (fLine > fWidest) {
      fWidest = fLine;
      ctWidestChars = ctLineChars;
    }
    fLine = 0.0f;
    ctLineChars = 0;
  }
  if (fLine > fWidest) {
    fWidest = fLine;
    ctWidestChars = ctLineChars;
  }
  // A line feed at the very end opens no line of its own: "A\n" counts one line, "A\n\n" two.
  if (ulLast == '\n') ctLines--;
  // Tracking lies between characters, so 5 characters at a tracking of 2 add 8. The max keeps a
  // count of 0 from giving a negative gap.
  const FLOAT fTracking = (FLOAT)std::max<INDEX>(ctWidestChars - 1, 0) * (FLOAT)pfi->fi_slTracking;
  vSize.x = (fTracking + fWidest + pfi->fi_fShadowFactorX) * fScaleX;
  if (pfi->fi_ulFlags & FNT_ITALIC) vSize.x += 0.2f * fFixedWidth * fScaleX;
  // Spacing counts between lines, height per line: two lines of height 16 with spacing 2, scale
  // and aspect 1 and no shadow give 2 + 32 = 34.
  vSize.y = pfi->fi_fAspect * (FLOAT)(ctLines - 1) * pfi->fi_fLineSpacing +
            pfi->fi_fAspect * (FLOAT)ctLines * fCellHeight * pfi->fi_fScale + (FLOAT)ctLines * pfi->fi_fShadowFactorY;
  return vSize;
}

FLOAT fntGetTextWidth(const char *strText, const CFontInstance *pfi) {
  Vector2f vSize;
  return txtMeasureText(vSize, strText, pfi).x;
}

FLOAT fntGetTextHeight(const char *strText, const CFontInstance *pfi) {
  Vector2f vSize;
  return txtMeasureText(vSize, strText, pfi).y;
}

// ---- wrapping into lines

static BOOL IsWhiteSpace(ULONG ulChar) { return ulChar == ' ' || (ulChar >= '\t' && ulChar <= '\r'); }

CString &txtWrapText(CString &strOut, const char *strText, const CFontInstance *pfi, FLOAT fMaxWidth) {
  const CString strIn(strText != nullptr ? strText : "");
  CTextLayout tl;
  txtComputeLineBreaks(strIn, pfi, tl, TRUE, fMaxWidth);
  // Walk the characters as the layout counts them, so that break indices
  // match even for characters beyond the 16-bit range. Breaks ascend.
  char *pchOut = (char *)memAllocate(((size_t)strIn.Length() + (size_t)tl.tl_aiBreaks.Count()) * 4 + 1, nullptr);
  INDEX iOut = 0, iPos = 0, iChar = 0, iBreak = 0;
  for (;; iChar++) {
    const ULONG ulChar = strDecodeUTF8Char(strIn.ConstData(), iPos);
    if (ulChar == 0) break;
    BOOL bBreak = FALSE;
    // With a break at 2, "ab cd" loses its space and "abcd" loses nothing; both become "ab\ncd".
    while (iBreak < tl.tl_aiBreaks.Count() && tl.tl_aiBreaks[iBreak] <= iChar) {
      bBreak = bBreak || tl.tl_aiBreaks[iBreak] == iChar;
      iBreak++;
    }
    if (bBreak) {
      pchOut[iOut++] = '\n';
      if (IsWhiteSpace(ulChar)) continue;
    }
    strEncodeUTF8Char(ulChar, pchOut, iOut);
  }
  pchOut[iOut] = 0;
  strOut = pchOut;
  memFree(pchOut);
  LineBreaksRelease(tl);
  return strOut;
}
