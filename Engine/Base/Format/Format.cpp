// The template walk, argument fetching and the emitters of every kind but
// floats; CString::VPrintF on top of them.

#include "Engine/Base/Format/FormatCore.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Text/WString.h"
#include <cstring>

// A message is built by walking its template and sending each character to a callback instead of
// storing it. For a placeholder, strFormatCore has fmtFetchArg check the tags and parse the option
// text into an SFormatParsedArg, then EmitArg picks the emitter by kind. Failure is only recorded
// while the walk goes on, so a failed argument prints nothing and the text around it still comes
// out. CString::VPrintF runs the walk twice over the same arguments, first to count and then to
// fill, and relies on both runs producing the same characters.
static const char strFormatError[] = "<STRING FORMATTING ERROR>";

// Placeholder numbers stop growing here; no list is that long.
static const INDEX iMaxArgNumber = 1000000;

// ---- option texts and fetching

static BOOL ParseNumber(const char *&pch, INDEX &iValue) {
  // Having no digits at all is valid and gives 0, so callers see a missing number as 0.
  iValue = 0;
  while (strIsDigit(*pch)) {
    iValue = iValue * 10 + (*pch - '0');
    // Testing after each digit keeps the value small: 1024 passes, 1025 fails, and a long run of
    // digits is refused before it can overflow.
    if (iValue > FMT_MAX_WIDTH) return FALSE;
    pch++;
  }
  return TRUE;
}

// Expects flags, width, precision and conversion in that order and nothing after them. On false,
// fpa may be partly filled.
BOOL fmtParseOption(const char *strOption, SFormatParsedArg &fpa) {
  fpa.fpa_ulFlags = 0;
  fpa.fpa_iWidth = -1;
  fpa.fpa_iPrecision = -1;
  if (strOption == nullptr) return FALSE;

  const char *pch = strOption;
  // Flags may come in any order and may repeat. Leading zeros are taken here, so "08X" gives
  // FOF_ZERO, then width 8, then FOF_HEXUPPER.
  for (;; pch++) {
    if (*pch == '-') fpa.fpa_ulFlags |= FOF_LEFT;
    else if (*pch == '+') fpa.fpa_ulFlags |= FOF_PLUS;
    else if (*pch == ' ') fpa.fpa_ulFlags |= FOF_BLANK;
    else if (*pch == '0') fpa.fpa_ulFlags |= FOF_ZERO;
    else if (*pch == '#') fpa.fpa_ulFlags |= FOF_HASH;
    else break;
  }

  INDEX iWidth = 0;
  if (!ParseNumber(pch, iWidth)) return FALSE;
  if (iWidth > 0) fpa.fpa_iWidth = iWidth;

  if (*pch == '.') {
    pch++;
    INDEX iPrecision = 0;
    if (!ParseNumber(pch, iPrecision)) return FALSE;
    // A "." without digits sets precision 0, which is not the same as -1 for none: a text then
    // prints no characters.
    fpa.fpa_iPrecision = iPrecision;
  }

  switch (*pch) {
    case 'x': fpa.fpa_ulFlags |= FOF_HEXLOWER; pch++; break;
    case 'X': fpa.fpa_ulFlags |= FOF_HEXUPPER; pch++; break;
    case 'e': fpa.fpa_ulFlags |= FOF_EXPLOWER; pch++; break;
    case 'E': fpa.fpa_ulFlags |= FOF_EXPUPPER; pch++; break;
    case 'f': fpa.fpa_ulFlags |= FOF_FIXED; pch++; break;
    case 'q': fpa.fpa_ulFlags |= FOF_QUOTE; pch++; break;
    default: break;
  }
  // At most one conversion letter is taken, so "xX" fails here.
  if (*pch != 0) return FALSE;
  if ((fpa.fpa_ulFlags & FOF_HASH) && !(fpa.fpa_ulFlags & FOF_HEX)) return FALSE;
  return TRUE;
}

BOOL fmtFetchArg(const SFormatArgs &args, INDEX iArg, SFormatParsedArg &fpa) {
  // Placeholders count from 1, so "%0" fails here.
  if (iArg < 1 || args.fa_pArgs == nullptr) return FALSE;
  // Every argument up to the wanted one must carry the tag: a list that ends
  // early is detected here.
  for (INDEX i = 0; i < iArg; i++) {
    if (i >= args.fa_ctArgs) return FALSE;
    if ((args.fa_pArgs[i].fa_ulTag & FMT_TAG_MASK) != FMT_TAG_MAGIC) return FALSE;
  }
  const SFormatArg &fa = args.fa_pArgs[iArg - 1];
  fpa = SFormatParsedArg();
  fpa.fpa_ulTag = fa.fa_ulTag;
  // A float travels in the list as a double and is narrowed back here. In the by-reference form
  // the same union holds the variable's address, which must be copied unchanged.
  if (fpa.Kind() == FAK_FLOAT && !fpa.IsByRef()) {
    fpa.fpa_value.f = (FLOAT)fa.fa_value.d;
  } else {
    fpa.fpa_value.uq = fa.fa_value.uq;
  }
  if (fa.fa_ulTag & FMT_TAG_OPTION) {
    return fmtParseOption(fa.fa_strOption, fpa);
  }
  return TRUE;
}

// ---- emitters

static INDEX PaddingFor(const SFormatParsedArg &fpa, INDEX ctLength) {
  // The width is a minimum: longer output gets no padding and is not shortened.
  if (fpa.fpa_iWidth < 0 || fpa.fpa_iWidth <= ctLength) return 0;
  return fpa.fpa_iWidth - ctLength;
}

// Digits of an integer: decimal from the magnitude, or hexadecimal from the
// bits when "x" or "X" is set (hexadecimal shows no sign).
static void EmitInteger(SFormatOutput &out, const SFormatParsedArg &fpa, BOOL bNegative, UQUAD uqMagnitude,
                        UQUAD uqBits) {
  const ULONG ulFlags = fpa.fpa_ulFlags;
  const BOOL bHex = (ulFlags & FOF_HEX) != 0;
  // Digits are gathered from the lowest up and put out in reverse. The longest case, a 64-bit
  // decimal, has 20 of them. Both loops run at least once, so 0 prints as "0".
  char achDigits[24];
  INDEX ctDigits = 0;
  if (bHex) {
    const char *strHexDigits = (ulFlags & FOF_HEXUPPER) ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
      achDigits[ctDigits++] = strHexDigits[uqBits & 0xF];
      uqBits >>= 4;
    } while (uqBits != 0);
  } else {
    do {
      achDigits[ctDigits++] = (char)('0' + uqMagnitude % 10);
      uqMagnitude /= 10;
    } while (uqMagnitude != 0);
  }

  char chSign = 0;
  if (!bHex) {
    if (bNegative) chSign = '-';
    else if (ulFlags & FOF_PLUS) chSign = '+';
    else if (ulFlags & FOF_BLANK) chSign = ' ';
  }
  const BOOL bPrefix = bHex && (ulFlags & FOF_HASH);
  // Sign and prefix count towards the width: 255 with "#08x" has two digits and a two-character
  // prefix, so four zeros make it "0x0000ff".
  const INDEX ctPad = PaddingFor(fpa, ctDigits + (chSign ? 1 : 0) + (bPrefix ? 2 : 0));

  auto PutPrefix = [&]() { if (bPrefix) { out.Put('0'); out.Put((ulFlags & FOF_HEXUPPER) ? 'X' : 'x'); } };
  auto PutSign = [&]() { if (chSign) out.Put(chSign); };
  auto PutDigits = [&]() { for (INDEX i = ctDigits - 1; i >= 0; i--) out.Put(achDigits[i]); };

  // FOF_LEFT wins over FOF_ZERO, because zeros on the right would read as part of the number. Zero
  // padding goes between the sign or prefix and the digits, so -42 with "05" gives "-0042"; blanks
  // stay outside.
  if (ulFlags & FOF_LEFT) {
    PutPrefix(); PutSign(); PutDigits(); out.Repeat(' ', ctPad);
  } else if (ulFlags & FOF_ZERO) {
    PutSign(); PutPrefix(); out.Repeat('0', ctPad); PutDigits();
  } else {
    out.Repeat(' ', ctPad); PutPrefix(); PutSign(); PutDigits();
  }
}

static void EmitPointer(SFormatOutput &out, const SFormatParsedArg &fpa) {
  // Always "0x" and upper-case digits, whatever the option text asks.
  const UQUAD uqAddress = (UQUAD)(uintptr_t)fpa.fpa_value.p;
  char achDigits[20];
  INDEX ctDigits = 0;
  UQUAD uq = uqAddress;
  do {
    achDigits[ctDigits++] = "0123456789ABCDEF"[uq & 0xF];
    uq >>= 4;
  } while (uq != 0);
  // The 2 is the "0x", which is printed for null as well ("0x0"). Zeros go after it, and FOF_LEFT
  // again overrides them.
  const INDEX ctPad = PaddingFor(fpa, ctDigits + 2);
  const ULONG ulFlags = fpa.fpa_ulFlags;
  if (!(ulFlags & (FOF_LEFT | FOF_ZERO))) out.Repeat(' ', ctPad);
  out.Put('0');
  out.Put('x');
  if ((ulFlags & FOF_ZERO) && !(ulFlags & FOF_LEFT)) out.Repeat('0', ctPad);
  for (INDEX i = ctDigits - 1; i >= 0; i--) out.Put(achDigits[i]);
  if (ulFlags & FOF_LEFT) out.Repeat(' ', ctPad);
}

static void EmitChar(SFormatOutput &out, const SFormatParsedArg &fpa, char ch) {
  const BOOL bQuote = (fpa.fpa_ulFlags & FOF_QUOTE) != 0;
  const INDEX ctLength = (fpa.fpa_iPrecision < 0 ? 1 : fpa.fpa_iPrecision) + (bQuote ? 2 : 0);
  const INDEX ctPad = PaddingFor(fpa, ctLength);
  const BOOL bLeft = (fpa.fpa_ulFlags & FOF_LEFT) != 0;
  if (!bLeft) out.Repeat(' ', ctPad);
  if (bQuote) out.Put('"');
  // Precision 0 drops the character itself; quotes and padding still appear.
  if (fpa.fpa_iPrecision != 0) out.Put(ch);
  if (bQuote) out.Put('"');
  if (bLeft) out.Repeat(' ', ctPad);
}

// Texts of either width; Unit(i) gives the displayable byte of unit i.
template<class T, class F>
static void EmitText(SFormatOutput &out, const SFormatParsedArg &fpa, const T *ptText, F Unit) {
  INDEX ctText = 0;
  // Counting stops at the precision so that nothing is read past it.
  while (ptText[ctText] != 0 && (fpa.fpa_iPrecision < 0 || ctText < fpa.fpa_iPrecision)) ctText++;
  // Quotes count towards the width but not the precision: "abcdef" with "8.3q" keeps three
  // characters, adds two quotes and puts three blanks in front.
  const BOOL bQuote = (fpa.fpa_ulFlags & FOF_QUOTE) != 0;
  const INDEX ctPad = PaddingFor(fpa, ctText + (bQuote ? 2 : 0));
  const BOOL bLeft = (fpa.fpa_ulFlags & FOF_LEFT) != 0;
  if (!bLeft) out.Repeat(' ', ctPad);
  if (bQuote) out.Put('"');
  for (INDEX i = 0; i < ctText; i++) out.Put(Unit(ptText[i]));
  if (bQuote) out.Put('"');
  if (bLeft) out.Repeat(' ', ctPad);
}

static BOOL EmitArg(SFormatOutput &out, const SFormatParsedArg &fpa) {
  // A by-reference argument holds the address of a variable to scan into, so it is refused instead
  // of being printed as a value.
  if (fpa.IsByRef()) return FALSE;
  const auto &v = fpa.fpa_value;
  switch (fpa.Kind()) {
    case FAK_CHAR:
      EmitChar(out, fpa, (char)(UBYTE)v.uq);
      return TRUE;
    case FAK_WCHAR:
      EmitChar(out, fpa, (char)strToDisplayChar((WCHAR)v.uq));
      return TRUE;
    case FAK_SLONG: {
      const SLONG sl = (SLONG)v.sq;
      // Negating in unsigned 64-bit arithmetic also covers -2147483648, whose magnitude does not
      // fit a signed 32-bit integer.
      const UQUAD uqMagnitude = sl < 0 ? (UQUAD)0 - (UQUAD)(SQUAD)sl : (UQUAD)sl;
      // The bits are passed as 32-bit, so -1 prints as "ffffffff" with "x" and not as sixteen
      // digits.
      EmitInteger(out, fpa, sl < 0, uqMagnitude, (ULONG)sl);
      return TRUE;
    }
    case FAK_ULONG:
      EmitInteger(out, fpa, FALSE, (ULONG)v.uq, (ULONG)v.uq);
      return TRUE;
    case FAK_SQUAD: {
      const UQUAD uqMagnitude = v.sq < 0 ? (UQUAD)0 - (UQUAD)v.sq : (UQUAD)v.sq;
      EmitInteger(out, fpa, v.sq < 0, uqMagnitude, (UQUAD)v.sq);
      return TRUE;
    }
    case FAK_UQUAD:
      EmitInteger(out, fpa, FALSE, v.uq, v.uq);
      return TRUE;
    case FAK_FLOAT:
      fmtEmitFloat(out, v.f, fpa);
      return TRUE;
    case FAK_TEXT: {
      // Null becomes an ordinary text here, so width, precision and quotes apply to it as well.
      const char *str = v.p != nullptr ? (const char *)v.p : "(null)";
      EmitText(out, fpa, str, [](char ch) { return ch; });
      return TRUE;
    }
    case FAK_WTEXT:
      if (v.p == nullptr) {
        EmitText(out, fpa, "(null)", [](char ch) { return ch; });
      } else {
        EmitText(out, fpa, (const WCHAR *)v.p, [](WCHAR wch) { return (char)strToDisplayChar(wch); });
      }
      return TRUE;
    case FAK_POINTER:
      EmitPointer(out, fpa);
      return TRUE;
    default:
      // Doubles and unknown kinds have no printed form.
      return FALSE;
  }
}

// ---- the template walk

BOOL strFormatCore(FFormatOutput pfOutput, void *pvData, const char *strTemplate, const SFormatArgs &args) {
  SFormatOutput out{pfOutput, pvData};
  BOOL bSuccess = TRUE;
  const char *pch = strNonNull(strTemplate);
  while (*pch != 0) {
    if (*pch != '%') {
      out.Put(*pch++);
      continue;
    }
    pch++;
    if (*pch == '%') {
      out.Put('%');
      pch++;
      continue;
    }
    if (!strIsDigit(*pch)) {
      // The "%" is dropped but the character after it is not consumed: "%d" puts out "d", and a
      // "%" at the very end lets the loop meet the terminator.
      bSuccess = FALSE;
      continue;
    }
    INDEX iArg = 0;
    // All digits that follow belong to the number, so "%12" is argument 12 and never argument 1
    // followed by "2".
    while (strIsDigit(*pch)) {
      if (iArg < iMaxArgNumber) iArg = iArg * 10 + (*pch - '0');
      pch++;
    }
    SFormatParsedArg fpa;
    if (!fmtFetchArg(args, iArg, fpa) || !EmitArg(out, fpa)) bSuccess = FALSE;
  }
  return bSuccess;
}

// ---- CString::VPrintF

namespace {
struct SBufferCursor {
  char *bc_pchNext;
  char *bc_pchEnd;
};
}  // namespace

static void CountChar(void *pvData, char) { ++*(size_t *)pvData; }

static void BufferChar(void *pvData, char ch) {
  SBufferCursor &bc = *(SBufferCursor *)pvData;
  // The test keeps writes inside the block even if the second walk gave more characters than the
  // first one counted.
  if (bc.bc_pchNext < bc.bc_pchEnd) *bc.bc_pchNext++ = ch;
}

CString CString::VPrintF(const char *strTemplate, const SFormatArgs &args) {
  strTemplate = strNonNull(strTemplate);
  size_t ctLength = 0;
  // Measure first, so that the result costs one block of the exact size.
  if (!strFormatCore(CountChar, &ctLength, strTemplate, args) || ctLength >= 0x7FFFFFFF) {
    // One failed placeholder replaces the whole result: "%3 left" without a third argument becomes
    // "%3 left<STRING FORMATTING ERROR>". A length of 0x7FFFFFFF or more ends here too, before it
    // is cast to INDEX.
    const size_t ctTemplate = strlen(strTemplate);
    const size_t ctError = sizeof(strFormatError) - 1;
    CString strError;
    strError.str_pchText = strReallocBuffer(strError.str_pchText, (INDEX)(ctTemplate + ctError));
    memcpy(strError.str_pchText, strTemplate, ctTemplate);
    memcpy(strError.str_pchText + ctTemplate, strFormatError, ctError);
    return strError;
  }
  CString strResult;
  if (ctLength == 0) return strResult;
  strResult.str_pchText = strReallocBuffer(strResult.str_pchText, (INDEX)ctLength);
  SBufferCursor bc{strResult.str_pchText, strResult.str_pchText + ctLength};
  strFormatCore(BufferChar, &bc, strTemplate, args);
  return strResult;
}
