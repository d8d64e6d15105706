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

void CTextLayout::Clear(void) {
  tl_avPositions.Clear();
  tl_avSizes.Clear();
  tl_aboxTexCoords.Clear();
  tl_aiBreaks.Clear();
}

Vector2f CTextLayout::GetSize(void) const {
  const INDEX ct = tl_avPositions.Count();
  if (ct == 0) return Vector2f(0, 0);
  FLOAT fWidth = 0.0f;
  for (INDEX i = 0; i < ct; i++) fWidth = std::max(fWidth, tl_avPositions[i].x + tl_avSizes[i].x);
  return Vector2f(fWidth, tl_avPositions[ct - 1].y + tl_avSizes[ct - 1].y);
}

// The next character; ASCII without a call.
static inline ULONG TextChar(const char *strText, INDEX &iPos) {
  const UBYTE ub = (UBYTE)strText[iPos];
  if (ub != 0 && ub < 0x80) {
    iPos++;
    return ub;
  }
  return strDecodeUTF8Char(strText, iPos);
}

// ---- measuring

Vector2f &txtMeasureText(Vector2f &vSize, const char *strText, const CFontInstance *pfiGiven) {
  vSize = Vector2f(0, 0);
  const CFontInstance *pfi = fntResolveInstance(pfiGiven);
  if (strText == nullptr || pfi == nullptr) return vSize;
  const CFont *pfnt = pfi->GetFont();
  const FLOAT fCellHeight = (FLOAT)pfnt->fnt_pixScrCellHeight;
  const FLOAT fScaleX = pfi->fi_fScale * pfi->fi_fAspect;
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
  if (ulLast == '\n') ctLines--;
  const FLOAT fTracking = (FLOAT)std::max<INDEX>(ctWidestChars - 1, 0) * (FLOAT)pfi->fi_slTracking;
  vSize.x = (fTracking + fWidest + pfi->fi_fShadowFactorX) * fScaleX;
  if (pfi->fi_ulFlags & FNT_ITALIC) vSize.x += 0.2f * fFixedWidth * fScaleX;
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

// ---- layout

void txtComputeLineBreaks(const CString &strText, const CFontInstance *pfiGiven, CTextLayout &tl, BOOL bWrap,
                          FLOAT fMaxWidth) {
  tl.tl_avPositions.PopAll();
  tl.tl_avSizes.PopAll();
  tl.tl_aboxTexCoords.PopAll();
  tl.tl_aiBreaks.PopAll();
  const char *strChars = strText.ConstData();
  const CFontInstance *pfi = fntResolveInstance(pfiGiven);
  if (strChars[0] == 0 || pfi == nullptr) return;
  CGlyphLayout gl(pfi);
  FLOAT fTexWidth = 1.0f, fTexHeight = 1.0f;
  CTexture *ptex = pfi->GetFontTexture();
  if (ptex != nullptr && ptex->GetWidth() > 0 && ptex->GetHeight() > 0) {
    fTexWidth = (FLOAT)ptex->GetWidth();
    fTexHeight = (FLOAT)ptex->GetHeight();
  }
  const FLOAT fInvTexWidth = 1.0f / fTexWidth, fInvTexHeight = 1.0f / fTexHeight;
  // A text has at most one character per byte.
  const INDEX ctBytes = strText.Length();
  tl.tl_avPositions.Reserve(ctBytes);
  tl.tl_avSizes.Reserve(ctBytes);
  tl.tl_aboxTexCoords.Reserve(ctBytes);

  FLOAT fPen = 0.0f, fY = 0.0f, fExtra = 0.0f;
  INDEX iSpaceByte = -1, iSpaceChar = -1;
  BOOL bLineStart = TRUE;
  INDEX iPos = 0, iChar = 0;
  for (;;) {
    const INDEX iCharPos = iPos;
    const ULONG ulChar = TextChar(strChars, iPos);
    if (ulChar == 0) break;
    if (ulChar == '\n') {
      fPen = 0.0f;
      fY += gl.gl_fLineAdvance;
      fExtra = 0.0f;
      tl.tl_avPositions.Push(Vector2f(0, 0));
      tl.tl_avSizes.Push(Vector2f(0, 0));
      tl.tl_aboxTexCoords.Push(Box2f(0, 0, 0, 0));
      iSpaceByte = iSpaceChar = -1;
      bLineStart = TRUE;
      iChar++;
      continue;
    }
    FLOAT fNarrow = 0.0f;
    const INDEX iCode = gl.ApplySmallCaps(txtGlyphCode(ulChar), fNarrow);
    FLOAT fGlyphPen = fPen;
    gl.PlaceGlyph(iCode, fExtra, fGlyphPen);
    // The first character of a line always stays on it, so wrapping ends
    // even where a glyph is wider than the line.
    if (bWrap && !bLineStart && gl.gl_fGlyphX + gl.gl_fDrawnWidth > fMaxWidth) {
      if (iSpaceChar >= 0) {
        tl.tl_avPositions.PopUntil(iSpaceChar + 1);
        tl.tl_avSizes.PopUntil(iSpaceChar + 1);
        tl.tl_aboxTexCoords.PopUntil(iSpaceChar + 1);
        tl.tl_aiBreaks.Push(iSpaceChar);
        iPos = iSpaceByte + 1;
        iChar = iSpaceChar + 1;
      } else {
        tl.tl_aiBreaks.Push(iChar);
        iPos = iCharPos;
      }
      fExtra = 0.0f;
      fY += gl.gl_fLineAdvance;
      fPen = 0.0f;
      iSpaceByte = iSpaceChar = -1;
      bLineStart = TRUE;
      continue;
    }
    fPen = fGlyphPen;
    const CFontCharacter &fc = *gl.gl_pfc;
    const FLOAT fNarrowed = fNarrow * gl.gl_fDrawnWidth;
    tl.tl_avPositions.Push(Vector2f(gl.gl_fGlyphX, fY + (FLOAT)gl.gl_slOffsetY));
    tl.tl_avSizes.Push(Vector2f(gl.gl_fDrawnWidth - gl.gl_fScaledTracking - fNarrowed, gl.gl_fDrawnHeight));
    tl.tl_aboxTexCoords.Push(Box2f((FLOAT)fc.fc_slTexOffsetX * fInvTexWidth, (FLOAT)fc.fc_slTexOffsetY * fInvTexHeight,
                                   (FLOAT)(fc.fc_slTexOffsetX + fc.fc_slTexCharSizeX) * fInvTexWidth,
                                   (FLOAT)(fc.fc_slTexOffsetY + fc.fc_slTexCharSizeY) * fInvTexHeight));
    if (ulChar == ' ') {
      iSpaceByte = iCharPos;
      iSpaceChar = iChar;
    }
    fExtra = gl.gl_fRightBearing;
    fPen += gl.gl_fAdvance - fNarrowed;
    bLineStart = FALSE;
    iChar++;
  }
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
  tl.Clear();
  return strOut;
}
