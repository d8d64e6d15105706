// Laying a text out: where each character goes, and where wrapping breaks
// its lines (txtComputeLineBreaks, declared in TextLayout.h).
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Rendering/Text/GlyphLayout.h"
#include <algorithm>
#include <cstring>

namespace {

// What placing a character takes from its glyph, the same wherever the
// character stands on a line.
struct SLaidOutGlyph {
  FLOAT log_fLeftBearing;   // proportional layout: added to the pen with the pending extra
  FLOAT log_fCellOffset;    // fixed width: where the glyph sits in its cell
  FLOAT log_fRightBearing;  // the extra passed to the next character
  FLOAT log_fDrawnWidth;
  FLOAT log_fPenStep;       // the advance less the small-capital narrowing
  FLOAT log_fOffsetY;
  Vector2f log_vSize;
  Box2f log_boxTex;
};

// The record of a character, computed as placing its glyph at a pen of 0
// with no extra computes it; the layout adds the pen and the extra in the
// same order as placing does, so positions come out the same to the bit.
void MeasureLaidOutGlyph(CGlyphLayout &gl, ULONG ulChar, FLOAT fInvTexWidth, FLOAT fInvTexHeight,
                         SLaidOutGlyph &log) {
  FLOAT fNarrow = 0.0f;
  const INDEX iCode = gl.ApplySmallCaps(txtGlyphCode(ulChar), fNarrow);
  FLOAT fPen = 0.0f;
  gl.PlaceGlyph(iCode, 0.0f, fPen);
  const CFontCharacter &fc = *gl.gl_pfc;
  const FLOAT fNarrowed = fNarrow * gl.gl_fDrawnWidth;
  log.log_fLeftBearing = gl.gl_fLeftBearing;
  log.log_fCellOffset = gl.gl_bFixedWidth ? gl.gl_fGlyphX : 0.0f;
  log.log_fRightBearing = gl.gl_fRightBearing;
  log.log_fDrawnWidth = gl.gl_fDrawnWidth;
  log.log_fPenStep = gl.gl_fAdvance - fNarrowed;
  log.log_fOffsetY = (FLOAT)gl.gl_slOffsetY;
  log.log_vSize = Vector2f(gl.gl_fDrawnWidth - gl.gl_fScaledTracking - fNarrowed, gl.gl_fDrawnHeight);
  log.log_boxTex = Box2f((FLOAT)fc.fc_slTexOffsetX * fInvTexWidth, (FLOAT)fc.fc_slTexOffsetY * fInvTexHeight,
                         (FLOAT)(fc.fc_slTexOffsetX + fc.fc_slTexCharSizeX) * fInvTexWidth,
                         (FLOAT)(fc.fc_slTexOffsetY + fc.fc_slTexCharSizeY) * fInvTexHeight);
}

// The records of the codes below 0x800 (the one- and two-byte characters)
// in long texts, each measured on its first use. Short texts and other
// codes measure each character where it stands.
class CLaidOutGlyphs {
public:
  static constexpr ULONG log_ulCachedCodes = 0x800;
  static constexpr INDEX log_ctLongText = 1024;  // bytes

  CLaidOutGlyphs(CGlyphLayout &gl, FLOAT fInvTexWidth, FLOAT fInvTexHeight, INDEX ctBytes)
    : log_gl(gl), log_fInvTexWidth(fInvTexWidth), log_fInvTexHeight(fInvTexHeight) {
    if (ctBytes < log_ctLongText) return;
    log_alog.New(log_ulCachedCodes);
    log_abMeasured.New(log_ulCachedCodes);
    memset(log_abMeasured.sa_pItems, 0, log_ulCachedCodes);
    log_ulCached = log_ulCachedCodes;
  }
  // The record when it is at hand; null otherwise.
  const SLaidOutGlyph *Find(ULONG ulChar) const {
    return ulChar < log_ulCached && log_abMeasured.sa_pItems[ulChar] ? &log_alog.sa_pItems[ulChar] : nullptr;
  }
  const SLaidOutGlyph &Get(ULONG ulChar) {
    if (ulChar >= log_ulCached) {
      MeasureLaidOutGlyph(log_gl, ulChar, log_fInvTexWidth, log_fInvTexHeight, log_logOther);
      return log_logOther;
    }
    SLaidOutGlyph &log = log_alog[ulChar];
    if (!log_abMeasured[ulChar]) {
      MeasureLaidOutGlyph(log_gl, ulChar, log_fInvTexWidth, log_fInvTexHeight, log);
      log_abMeasured[ulChar] = TRUE;
    }
    return log;
  }

private:
  CGlyphLayout &log_gl;
  FLOAT log_fInvTexWidth, log_fInvTexHeight;
  ULONG log_ulCached = 0;
  CStaticArray<SLaidOutGlyph> log_alog;
  CStaticArray<UBYTE> log_abMeasured;
  SLaidOutGlyph log_logOther;
};

// Where the walk over the text stands.
struct SLayoutWalk {
  FLOAT lw_fPen = 0.0f, lw_fY = 0.0f, lw_fExtra = 0.0f;
  INDEX lw_iPos = 0, lw_iChar = 0;  // byte and character
  INDEX lw_iSpaceByte = -1, lw_iSpaceChar = -1;
  BOOL lw_bLineStart = TRUE;
};

// The arrays the characters are written to, and how lines wrap.
struct SLayoutOutput {
  Vector2f *lo_avPositions;
  Vector2f *lo_avSizes;
  Box2f *lo_aboxTexCoords;
  BOOL lo_bWrap;
  BOOL lo_bFixedWidth;
  FLOAT lo_fMaxWidth;
};

// Fixed width centres the glyph in its cell and leaves the pen where it is;
// proportional layout moves the pen to the glyph.
inline FLOAT LaidOutGlyphX(const SLayoutOutput &lo, const SLayoutWalk &lw, const SLaidOutGlyph &log) {
  return lo.lo_bFixedWidth ? lw.lw_fPen + log.log_fCellOffset : lw.lw_fPen + (log.log_fLeftBearing + lw.lw_fExtra);
}

// The first character of a line always stays on it, so wrapping ends even
// where a glyph is wider than the line.
inline BOOL LaidOutGlyphWraps(const SLayoutOutput &lo, const SLayoutWalk &lw, const SLaidOutGlyph &log, FLOAT fGlyphX) {
  return lo.lo_bWrap && !lw.lw_bLineStart && fGlyphX + log.log_fDrawnWidth > lo.lo_fMaxWidth;
}

// Writes the character at its place and moves the pen past it.
inline void PutLaidOutGlyph(const SLayoutOutput &lo, SLayoutWalk &lw, const SLaidOutGlyph &log, FLOAT fGlyphX,
                            ULONG ulChar, INDEX iCharPos) {
  const INDEX iChar = lw.lw_iChar;
  lo.lo_avPositions[iChar] = Vector2f(fGlyphX, lw.lw_fY + log.log_fOffsetY);
  lo.lo_avSizes[iChar] = log.log_vSize;
  lo.lo_aboxTexCoords[iChar] = log.log_boxTex;
  if (ulChar == ' ') {
    lw.lw_iSpaceByte = iCharPos;
    lw.lw_iSpaceChar = iChar;
  }
  lw.lw_fExtra = log.log_fRightBearing;
  lw.lw_fPen = (lo.lo_bFixedWidth ? lw.lw_fPen : fGlyphX) + log.log_fPenStep;
  lw.lw_bLineStart = FALSE;
  lw.lw_iChar = iChar + 1;
}

// Lays out characters for as long as each is an ASCII or well-formed
// two-byte character whose record is at hand and that fits its line; stops
// before any other (the end, a line feed, a character to decode or to
// measure, a wrap). It calls nothing, so the walk stays in registers.
void LayOutKnownGlyphs(const char *strChars, const CLaidOutGlyphs &logs, const SLayoutOutput &lo, SLayoutWalk &lwGiven) {
  SLayoutWalk lw = lwGiven;
  for (;;) {
    const INDEX iCharPos = lw.lw_iPos;
    const UBYTE ub = (UBYTE)strChars[iCharPos];
    ULONG ulChar;
    INDEX ctBytes = 1;
    if (ub - 1U < 0x7FU) {
      ulChar = ub;
    } else if (ub >= 0xC2 && ub < 0xE0 && ((UBYTE)strChars[iCharPos + 1] & 0xC0) == 0x80) {
      ulChar = ((ULONG)(ub & 0x1F) << 6) | (ULONG)((UBYTE)strChars[iCharPos + 1] & 0x3F);
      ctBytes = 2;
    } else {
      break;
    }
    const SLaidOutGlyph *plog = ulChar != '\n' ? logs.Find(ulChar) : nullptr;
    if (plog == nullptr) break;
    const FLOAT fGlyphX = LaidOutGlyphX(lo, lw, *plog);
    if (LaidOutGlyphWraps(lo, lw, *plog, fGlyphX)) break;
    lw.lw_iPos = iCharPos + ctBytes;
    PutLaidOutGlyph(lo, lw, *plog, fGlyphX, ulChar, iCharPos);
  }
  lwGiven = lw;
}

// The next character; ASCII and well-formed two-byte characters without a
// call. Leads 0xC0 and 0xC1 only start over-long forms, which the decoder
// rejects.
inline ULONG LaidOutChar(const char *strText, INDEX &iPos) {
  const UBYTE ub = (UBYTE)strText[iPos];
  if (ub != 0 && ub < 0x80) {
    iPos++;
    return ub;
  }
  if (ub >= 0xC2 && ub < 0xE0) {
    const UBYTE ubNext = (UBYTE)strText[iPos + 1];
    if ((ubNext & 0xC0) == 0x80) {
      iPos += 2;
      return ((ULONG)(ub & 0x1F) << 6) | (ULONG)(ubNext & 0x3F);
    }
  }
  return strDecodeUTF8Char(strText, iPos);
}

// Appends a break index. The list keeps its step of 16 but grows by
// doubling: growing a step at a time copied the whole list every 16 breaks,
// which made a long text cost the square of its length.
void PushLineBreak(CStaticStackArray<INDEX> &aiBreaks, INDEX iBreak) {
  if (aiBreaks.Count() >= aiBreaks.sa_ctCapacity) aiBreaks.Reserve(std::max<INDEX>(aiBreaks.Count(), 16));
  aiBreaks.Push(iBreak);
}

}  // namespace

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
  // A text has at most one character per byte, so the three per-character
  // arrays are written in place after one reservation.
  const INDEX ctBytes = strText.Length();
  tl.tl_avPositions.Reserve(ctBytes);
  tl.tl_avSizes.Reserve(ctBytes);
  tl.tl_aboxTexCoords.Reserve(ctBytes);
  const SLayoutOutput lo{tl.tl_avPositions.sa_pItems, tl.tl_avSizes.sa_pItems, tl.tl_aboxTexCoords.sa_pItems, bWrap,
                         gl.gl_bFixedWidth, fMaxWidth};
  CLaidOutGlyphs logs(gl, fInvTexWidth, fInvTexHeight, ctBytes);

  SLayoutWalk lw;
  for (;;) {
    LayOutKnownGlyphs(strChars, logs, lo, lw);
    // One character by the general way.
    const INDEX iCharPos = lw.lw_iPos;
    const ULONG ulChar = LaidOutChar(strChars, lw.lw_iPos);
    if (ulChar == 0) break;
    if (ulChar == '\n') {
      lw.lw_fPen = 0.0f;
      lw.lw_fY += gl.gl_fLineAdvance;
      lw.lw_fExtra = 0.0f;
      lo.lo_avPositions[lw.lw_iChar] = Vector2f(0, 0);
      lo.lo_avSizes[lw.lw_iChar] = Vector2f(0, 0);
      lo.lo_aboxTexCoords[lw.lw_iChar] = Box2f(0, 0, 0, 0);
      lw.lw_iSpaceByte = lw.lw_iSpaceChar = -1;
      lw.lw_bLineStart = TRUE;
      lw.lw_iChar++;
      continue;
    }
    const SLaidOutGlyph &log = logs.Get(ulChar);
    const FLOAT fGlyphX = LaidOutGlyphX(lo, lw, log);
    if (!LaidOutGlyphWraps(lo, lw, log, fGlyphX)) {
      PutLaidOutGlyph(lo, lw, log, fGlyphX, ulChar, iCharPos);
      continue;
    }
    if (lw.lw_iSpaceChar >= 0) {
      // The characters after the space are laid out again on the new line.
      PushLineBreak(tl.tl_aiBreaks, lw.lw_iSpaceChar);
      lw.lw_iPos = lw.lw_iSpaceByte + 1;
      lw.lw_iChar = lw.lw_iSpaceChar + 1;
    } else {
      PushLineBreak(tl.tl_aiBreaks, lw.lw_iChar);
      lw.lw_iPos = iCharPos;
    }
    lw.lw_fExtra = 0.0f;
    lw.lw_fY += gl.gl_fLineAdvance;
    lw.lw_fPen = 0.0f;
    lw.lw_iSpaceByte = lw.lw_iSpaceChar = -1;
    lw.lw_bLineStart = TRUE;
  }
  tl.tl_avPositions.sa_ctCount = lw.lw_iChar;
  tl.tl_avSizes.sa_ctCount = lw.lw_iChar;
  tl.tl_aboxTexCoords.sa_ctCount = lw.lw_iChar;
}
