/*
 * Stores UTF-16 texts and converts them to and from UTF-8. A text is one pointer, either to a heap
 * block it owns or to wstr_awchEmpty, and comparing with that address tells whether there is a
 * block to free. The blocks come from wstrReallocBuffer, which places the terminator, and the
 * length is counted again on each request. FromUTF8 and CString::FromWide reserve the largest size
 * the result can need, convert one character at a time through strDecodeUTF8Char or
 * strEncodeUTF8Char, then cut the block to what was written.
 */
#include "Engine/Base/Text/WString.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>
#include <utility>

WCHAR wstr_awchEmpty[1] = {0};

static BOOL IsSurrogate(ULONG ulCode) { return ulCode >= 0xD800 && ulCode <= 0xDFFF; }
static BOOL IsHighSurrogate(ULONG ulCode) { return ulCode >= 0xD800 && ulCode <= 0xDBFF; }
static BOOL IsLowSurrogate(ULONG ulCode) { return ulCode >= 0xDC00 && ulCode <= 0xDFFF; }

WCHAR strToDisplayChar(WCHAR wch) {
  if (wch == '\t') return ' ';
  if (wch >= 127) return CHAR_UNKNOWN;
  return strIsAllowed(wch) ? wch : (WCHAR)CHAR_UNKNOWN;
}

// Zero is returned for the terminator alone, and the position stays on it, so a further call gives
// 0 again. Every other path moves iPos by at least one byte, so a loop that runs until 0 ends.
ULONG strDecodeUTF8Char(const char *strText, INDEX &iPos) {
  const UBYTE *pub = (const UBYTE *)strText + iPos;
  const UBYTE ubLead = pub[0];
  if (ubLead == 0) return 0;
  if (ubLead < 0x80) { iPos++; return ubLead; }

  INDEX ctFollow;
  ULONG ulCode, ulMin;
  if (ubLead < 0xC0) { iPos++; return CHAR_UNKNOWN; }  // a stray continuation byte
  else if (ubLead < 0xE0) { ctFollow = 1; ulCode = ubLead & 0x1F; ulMin = 0x80; }
  else if (ubLead < 0xF0) { ctFollow = 2; ulCode = ubLead & 0x0F; ulMin = 0x800; }
  else if (ubLead < 0xF8) { ctFollow = 3; ulCode = ubLead & 0x07; ulMin = 0x10000; }
  else { iPos++; return CHAR_UNKNOWN; }

  // A sequence cut short (by the terminator or any byte that is not a
  // continuation) is one unknown character; decoding resumes at that byte,
  // so nothing past the terminator is ever read.
  for (INDEX i = 1; i <= ctFollow; i++) {
    const UBYTE ub = pub[i];
    if ((ub & 0xC0) != 0x80) { iPos += i; return CHAR_UNKNOWN; }
    // For E2 82 AC the lead byte leaves 2, then (2 << 6) | 2 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC.
    ulCode = (ulCode << 6) | (ub & 0x3F);
  }
  // The position moves before the value is judged, so a complete but refused sequence is one
  // unknown character. C0 80 builds 0, below its ulMin of 0x80, and so cannot pass for the
  // terminator.
  iPos += ctFollow + 1;
  // Over-long forms, encoded surrogate halves and values past the last code
  // point are not characters.
  if (ulCode < ulMin || ulCode > UTF_MAXCODEPOINT || IsSurrogate(ulCode)) return CHAR_UNKNOWN;
  return ulCode;
}

CString strLeftUTF8Chars(const char *strText, INDEX ctChars) {
  strText = strNonNull(strText);
  INDEX iPos = 0;
  for (INDEX ct = 0; ct < ctChars && strText[iPos] != 0; ct++) (void)strDecodeUTF8Char(strText, iPos);
  return strLeft(strText, iPos);
}

// Writes no terminator and checks no space: the caller provides up to four bytes from iPos on and
// ends the text itself.
void strEncodeUTF8Char(ULONG ulCode, char *pchBuffer, INDEX &iPos) {
  if (ulCode > UTF_MAXCODEPOINT || IsSurrogate(ulCode)) ulCode = CHAR_UNKNOWN;
  UBYTE *pub = (UBYTE *)pchBuffer + iPos;
  if (ulCode < 0x80) {
    pub[0] = (UBYTE)ulCode;
    iPos += 1;
  } else if (ulCode < 0x800) {
    pub[0] = (UBYTE)(0xC0 | (ulCode >> 6));
    pub[1] = (UBYTE)(0x80 | (ulCode & 0x3F));
    iPos += 2;
  } else if (ulCode < 0x10000) {
    pub[0] = (UBYTE)(0xE0 | (ulCode >> 12));
    pub[1] = (UBYTE)(0x80 | ((ulCode >> 6) & 0x3F));
    pub[2] = (UBYTE)(0x80 | (ulCode & 0x3F));
    iPos += 3;
  } else {
    pub[0] = (UBYTE)(0xF0 | (ulCode >> 18));
    pub[1] = (UBYTE)(0x80 | ((ulCode >> 12) & 0x3F));
    pub[2] = (UBYTE)(0x80 | ((ulCode >> 6) & 0x3F));
    pub[3] = (UBYTE)(0x80 | (ulCode & 0x3F));
    iPos += 4;
  }
}

INDEX wstrLength(const WCHAR *wstrText) {
  INDEX ct = 0;
  while (wstrText[ct] != 0) ct++;
  return ct;
}

static void FreeWideBlock(WCHAR *pwch) {
  if (pwch != wstr_awchEmpty) memFree(pwch);
}

// The block may move, so the caller must store the returned pointer in place of the old one.
WCHAR *wstrReallocBuffer(WCHAR *pwchBlock, INDEX ctLength) {
  // An empty wide string always uses the shared text, never a block of its own.
  if (ctLength <= 0) {
    FreeWideBlock(pwchBlock);
    return wstr_awchEmpty;
  }
  const size_t size = ((size_t)ctLength + 1) * sizeof(WCHAR);
  if (pwchBlock == wstr_awchEmpty) {
    pwchBlock = (WCHAR *)memAllocateRaw(size);
    // Length counts to the first 0, so a fresh block reads as empty until the caller fills it.
    pwchBlock[0] = 0;
  } else {
    pwchBlock = (WCHAR *)memReallocate(pwchBlock, size);
  }
  pwchBlock[ctLength] = 0;
  return pwchBlock;
}

static WCHAR *DuplicateWide(const WCHAR *wstrText) {
  if (wstrText == nullptr || wstrText[0] == 0) return wstr_awchEmpty;
  INDEX ctLength = wstrLength(wstrText);
  WCHAR *pwch = wstrReallocBuffer(wstr_awchEmpty, ctLength);
  memcpy(pwch, wstrText, (size_t)ctLength * sizeof(WCHAR));
  return pwch;
}

CWString::CWString() : wstr_pwchText(wstr_awchEmpty) {}
CWString::CWString(const WCHAR *wstrText) : wstr_pwchText(DuplicateWide(wstrText)) {}
CWString::CWString(const CWString &wstr) : wstr_pwchText(DuplicateWide(wstr.wstr_pwchText)) {}
CWString::CWString(CWString &&wstr) noexcept : wstr_pwchText(wstr.wstr_pwchText) {
  wstr.wstr_pwchText = wstr_awchEmpty;
}
CWString::~CWString() { FreeWideBlock(wstr_pwchText); }

CWString &CWString::operator=(const CWString &wstr) {
  if (this != &wstr) *this = wstr.wstr_pwchText;
  return *this;
}

// Swapping hands the old block to the source, whose destructor frees it; moving a text onto itself
// changes nothing.
CWString &CWString::operator=(CWString &&wstr) noexcept {
  std::swap(wstr_pwchText, wstr.wstr_pwchText);
  return *this;
}

CWString &CWString::operator=(const WCHAR *wstrText) {
  // Copied before the old block is freed, since wstrText may point into this very text.
  WCHAR *pwchNew = DuplicateWide(wstrText);
  FreeWideBlock(wstr_pwchText);
  wstr_pwchText = pwchNew;
  return *this;
}

void CWString::Clear(void) {
  FreeWideBlock(wstr_pwchText);
  wstr_pwchText = wstr_awchEmpty;
}

void CWString::Resize(INDEX ctLength) { wstr_pwchText = wstrReallocBuffer(wstr_pwchText, ctLength); }

// A text of the units, in a block of their count and the terminator.
static CWString FromUnits(const WCHAR *pwch, INDEX ct) {
  CWString wstr;
  if (ct <= 0) return wstr;
  wstr.Resize(ct);
  memcpy(wstr.wstr_pwchText, pwch, (size_t)ct * sizeof(WCHAR));
  return wstr;
}

CWString CWString::Left(INDEX ct) const {
  const INDEX ctLength = Length();
  return FromUnits(wstr_pwchText, ct < ctLength ? ct : ctLength);
}

CWString CWString::Right(INDEX ct) const {
  const INDEX ctLength = Length();
  if (ct >= ctLength) return *this;
  // For ct <= 0 the pointer stays at the terminator and FromUnits returns an empty text without
  // reading it.
  return FromUnits(wstr_pwchText + ctLength - (ct > 0 ? ct : 0), ct);
}

void CWString::Split(INDEX i, CWString &wstrLeft, CWString &wstrRight) const {
  if (IsEmpty() || i < 0) {
    wstrLeft.Clear();
    wstrRight.Clear();
    return;
  }
  // Built first: either out text may be this one.
  CWString wstrL = Left(i);
  // With i past the end the count is negative and Right gives an empty text: for "abc" and i = 5,
  // Left gives "abc" and Right(-2) nothing.
  CWString wstrR = Right(Length() - i);
  wstrLeft = std::move(wstrL);
  wstrRight = std::move(wstrR);
}

void CWString::InsertChar(INDEX i, WCHAR wch) {
  const INDEX ctLength = Length();
  // Held inside the text: a position before it must not drop the text.
  if (i < 0) i = 0;
  if (i > ctLength) i = ctLength;
  CWString wstrLeft, wstrRight;
  if (ctLength > 0) Split(i, wstrLeft, wstrRight);
  // A wch of 0 makes this an empty text, so inserting it leaves the text as it was.
  const WCHAR awch[2] = {wch, 0};
  *this = wstrLeft + CWString(awch) + wstrRight;
}

void CWString::SetChar(INDEX i, WCHAR wch) {
  if (i < 0 || i >= Length()) return;
  // Writing 0 cuts the text at i, because the length is found by counting to the first 0.
  wstr_pwchText[i] = wch;
}

CWString operator+(const CWString &wstr1, const CWString &wstr2) {
  const INDEX ct1 = wstr1.Length(), ct2 = wstr2.Length();
  CWString wstr;
  if (ct1 + ct2 == 0) return wstr;
  wstr.Resize(ct1 + ct2);
  memcpy(wstr.wstr_pwchText, wstr1.ConstData(), (size_t)ct1 * sizeof(WCHAR));
  memcpy(wstr.wstr_pwchText + ct1, wstr2.ConstData(), (size_t)ct2 * sizeof(WCHAR));
  return wstr;
}

CWString CWString::FromUTF8(const char *strText) {
  CWString wstrResult;
  if (strText == nullptr || strText[0] == 0) return wstrResult;
  // Every byte gives at most one unit: a four-byte sequence gives a pair.
  wstrResult.Resize(strLength(strText));
  WCHAR *pwch = wstrResult.wstr_pwchText;
  INDEX ctUnits = 0;
  INDEX iPos = 0;
  for (;;) {
    const ULONG ulCode = strDecodeUTF8Char(strText, iPos);
    // Malformed bytes decode to CHAR_UNKNOWN, never to 0, so they do not end the loop.
    if (ulCode == 0) break;
    if (ulCode >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction: its upper ten bits, 0x3D, give 0xD83D and its
      // lower ten, 0x200, give 0xDE00.
      pwch[ctUnits++] = (WCHAR)(0xD800 + ((ulCode - 0x10000) >> 10));
      pwch[ctUnits++] = (WCHAR)(0xDC00 + ((ulCode - 0x10000) & 0x3FF));
    } else {
      pwch[ctUnits++] = (WCHAR)ulCode;
    }
  }
  wstrResult.Resize(ctUnits);
  return wstrResult;
}

CString CString::FromWide(const WCHAR *wstrText) {
  CString strResult;
  if (wstrText == nullptr || wstrText[0] == 0) return strResult;
  // Three bytes per unit cover every case: a pair of units gives four bytes.
  const INDEX ctUnits = wstrLength(wstrText);
  char *pch = strReallocBuffer(str_achEmpty, ctUnits * 3);
  INDEX iPos = 0;
  for (INDEX i = 0; i < ctUnits; i++) {
    ULONG ulCode = wstrText[i];
    // Reading unit i + 1 stays within the text even for the last unit, where it is the terminator
    // and so no low surrogate.
    if (IsHighSurrogate(ulCode) && IsLowSurrogate(wstrText[i + 1])) {
      ulCode = 0x10000 + ((ulCode - 0xD800) << 10) + (wstrText[i + 1] - 0xDC00);
      i++;
    } else if (IsSurrogate(ulCode)) {
      ulCode = CHAR_UNKNOWN;  // half of a pair without its other half
    }
    strEncodeUTF8Char(ulCode, pch, iPos);
  }
  strResult.str_pchText = strReallocBuffer(pch, iPos);
  return strResult;
}

// Gives exactly one byte per unit, so the block needs no final cut and byte i stands for unit i; a
// surrogate pair becomes two bytes of 31.
CString CString::FromWideASCII(const WCHAR *wstrText) {
  CString strResult;
  if (wstrText == nullptr || wstrText[0] == 0) return strResult;
  const INDEX ctUnits = wstrLength(wstrText);
  char *pch = strReallocBuffer(str_achEmpty, ctUnits);
  for (INDEX i = 0; i < ctUnits; i++) {
    const WCHAR wch = wstrText[i];
    if ((wch >= 32 && wch <= 126) || wch == '\n') {
      pch[i] = (char)wch;
    } else if (wch == '\t') {
      pch[i] = ' ';
    } else {
      pch[i] = (char)31;
    }
  }
  strResult.str_pchText = pch;
  return strResult;
}

SFormatArg fmtArg(const CWString &wstr) { return fmtArg(wstr.ConstData()); }
