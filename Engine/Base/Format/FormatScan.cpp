// Reading typed values out of a text by a "%1" template, driven by a character
// source with one character of look-ahead (the file layer's streams scan
// through it too).

#include "Engine/Base/Format/FormatCore.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Text/WString.h"
#include <charconv>
#include <cstring>

namespace {

// Input is matched against a template character by character, and the values found are stored
// through by-reference arguments. strScanCore walks the template; at a placeholder it gets the
// argument from fmtFetchArg and hands it to ReadValue, which picks a reader by kind. They share
// one SScanner, whose look-ahead character lets a reader stop at the first character it cannot use
// and leave it for the next step. Start must run before the other methods, and Advance only while
// the input has not ended. Nothing is put back, so a failed reader has already used up what it
// read.
struct SScanner {
  FScanInput sc_pfInput;
  void *sc_pvData;
  char sc_ch = 0;          // the look-ahead character, valid unless ended
  BOOL sc_bEnded = FALSE;
  INDEX sc_ctConsumed = 0;

  void Start(void) { sc_bEnded = !sc_pfInput(sc_pvData, sc_ch); }
  void Advance(void) {
    // Counts the character being left behind, not the one fetched next, so the look-ahead is not
    // part of sc_ctConsumed.
    sc_ctConsumed++;
    sc_bEnded = !sc_pfInput(sc_pvData, sc_ch);
  }
  BOOL Is(char ch) const { return !sc_bEnded && sc_ch == ch; }
  BOOL IsDigit(void) const { return !sc_bEnded && strIsDigit(sc_ch); }
  void SkipSpaces(void) {
    while (!sc_bEnded && strIsSpace(sc_ch)) Advance();
  }
};

// Collects a text of any length in small steps.
struct STextCollector {
  CString tc_str;
  char tc_achChunk[256];
  INDEX tc_ct = 0;

  void Add(char ch) {
    tc_achChunk[tc_ct++] = ch;
    // Flushing at 255 characters leaves the last place of the chunk for the terminator that Flush
    // writes.
    if (tc_ct == ARRAYCOUNT(tc_achChunk) - 1) Flush();
  }
  // Must also run after the last Add, or the rest of the chunk never reaches tc_str.
  void Flush(void) {
    tc_achChunk[tc_ct] = 0;
    tc_str += tc_achChunk;
    tc_ct = 0;
  }
};

}  // namespace

static INDEX HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Reads the sign (when allowed) and the digits of an integer; the magnitude
// must not exceed uqLimit.
static BOOL ReadInteger(SScanner &sc, ULONG ulFlags, BOOL bSigned, UQUAD uqLimit, BOOL &bNegative,
                        UQUAD &uqMagnitude) {
  bNegative = FALSE;
  uqMagnitude = 0;
  if (bSigned && (sc.Is('+') || sc.Is('-'))) {
    bNegative = sc.sc_ch == '-';
    sc.Advance();
  }
  const BOOL bHex = (ulFlags & FOF_HEX) != 0;
  // With "#" the prefix is required. Without it, "0x1F" reads as 0 and stops at the "x".
  if (bHex && (ulFlags & FOF_HASH)) {
    if (!sc.Is('0')) return FALSE;
    sc.Advance();
    if (!sc.Is('x') && !sc.Is('X')) return FALSE;
    sc.Advance();
  }
  const UQUAD uqBase = bHex ? 16 : 10;
  INDEX ctDigits = 0;
  for (;; ctDigits++) {
    if (sc.sc_bEnded) break;
    const INDEX iDigit = bHex ? HexValue(sc.sc_ch) : (strIsDigit(sc.sc_ch) ? sc.sc_ch - '0' : -1);
    if (iDigit < 0) break;
    // Testing before the multiplication keeps the magnitude from wrapping. With limit 4294967295
    // and 429496729 read so far, a digit 5 passes and a 6 fails.
    if (uqMagnitude > (uqLimit - (UQUAD)iDigit) / uqBase) return FALSE;  // does not fit
    uqMagnitude = uqMagnitude * uqBase + (UQUAD)iDigit;
    sc.Advance();
  }
  // A sign or prefix without a digit after it is not a number.
  return ctDigits > 0;
}

// Decimal numbers of signed kinds keep their range; hexadecimal ones may use
// every bit (FFFFFFFF reads as -1).
static BOOL ReadSigned(SScanner &sc, ULONG ulFlags, UQUAD uqBits, SQUAD &sqValue) {
  const BOOL bHex = (ulFlags & FOF_HEX) != 0;
  const UQUAD uqMaxPositive = (uqBits == 32) ? 0x7FFFFFFFULL : 0x7FFFFFFFFFFFFFFFULL;
  // The decimal limit is one above the largest positive value so that -2147483648 can be read; the
  // same digits without the minus are refused below.
  const UQUAD uqLimit = bHex ? (uqBits == 32 ? 0xFFFFFFFFULL : ~0ULL) : uqMaxPositive + 1;
  BOOL bNegative;
  UQUAD uqMagnitude;
  if (!ReadInteger(sc, ulFlags, TRUE, uqLimit, bNegative, uqMagnitude)) return FALSE;
  if (!bHex && !bNegative && uqMagnitude > uqMaxPositive) return FALSE;
  UQUAD uqValue = bNegative ? (UQUAD)0 - uqMagnitude : uqMagnitude;
  if (uqBits == 32) {
    // Only the low 32 bits are kept and taken as signed, so hexadecimal 80000000 becomes
    // -2147483648.
    sqValue = (SLONG)(ULONG)uqValue;
  } else {
    sqValue = (SQUAD)uqValue;
  }
  return TRUE;
}

// Copies the number into a local buffer while checking its form, then converts it in one go.
// fValue changes only on success.
static BOOL ReadFloat(SScanner &sc, FLOAT &fValue) {
  char achNumber[128];
  INDEX ctNumber = 0;
  auto Take = [&]() {
    // A number too long for the buffer fails instead of being cut short.
    if (ctNumber >= ARRAYCOUNT(achNumber)) return FALSE;
    achNumber[ctNumber++] = sc.sc_ch;
    sc.Advance();
    return TRUE;
  };
  // std::from_chars accepts no leading plus, so it is skipped and not stored.
  if (sc.Is('+')) {
    sc.Advance();
  } else if (sc.Is('-')) {
    if (!Take()) return FALSE;
  }
  if (!sc.IsDigit() && !sc.Is('.')) return FALSE;
  INDEX ctMantissaDigits = 0;
  for (; sc.IsDigit(); ctMantissaDigits++) {
    if (!Take()) return FALSE;
  }
  if (sc.Is('.')) {
    if (!Take()) return FALSE;
    for (; sc.IsDigit(); ctMantissaDigits++) {
      if (!Take()) return FALSE;
    }
  }
  // A lone "." is not a number.
  if (ctMantissaDigits == 0) return FALSE;
  // The "e" is consumed before the digits after it are tested, so "3em" fails as a whole instead
  // of reading as 3.
  if (sc.Is('e') || sc.Is('E')) {
    if (!Take()) return FALSE;
    if (sc.Is('+') || sc.Is('-')) {
      if (!Take()) return FALSE;
    }
    if (!sc.IsDigit()) return FALSE;
    while (sc.IsDigit()) {
      if (!Take()) return FALSE;
    }
  }
  FLOAT f = 0.0f;
  const std::from_chars_result res = std::from_chars(achNumber, achNumber + ctNumber, f, std::chars_format::general);
  // Refuses values beyond the range of a float, such as 1e39, and text that was not converted to
  // its end.
  if (res.ec != std::errc() || res.ptr != achNumber + ctNumber) return FALSE;
  fValue = f;
  return TRUE;
}

static BOOL ReadText(SScanner &sc, ULONG ulFlags, STextCollector &tc) {
  // Quoted text may contain blanks, but not a quote, since there is no escape for one.
  if (ulFlags & FOF_QUOTE) {
    if (!sc.Is('"')) return FALSE;
    sc.Advance();
    while (!sc.sc_bEnded && sc.sc_ch != '"') {
      tc.Add(sc.sc_ch);
      sc.Advance();
    }
    if (sc.sc_bEnded) return FALSE;  // no closing quote
    sc.Advance();
  } else {
    // Unquoted text may be empty: at the end of the input this succeeds with no characters.
    while (!sc.sc_bEnded && !strIsSpace(sc.sc_ch)) {
      tc.Add(sc.sc_ch);
      sc.Advance();
    }
  }
  tc.Flush();
  return TRUE;
}

static BOOL ReadValue(SScanner &sc, const SFormatParsedArg &fpa) {
  // Arguments made with fmtArg lack the by-reference mark and fail here, before their value could
  // be used as an address.
  if (!fpa.IsByRef() || fpa.fpa_value.p == nullptr) return FALSE;
  void *pvTarget = (void *)fpa.fpa_value.p;
  const ULONG ulFlags = fpa.fpa_ulFlags;
  // Applies to every kind, so a single character read this way is never a blank.
  sc.SkipSpaces();
  switch (fpa.Kind()) {
    case FAK_CHAR:
    case FAK_WCHAR:
      if (sc.sc_bEnded) return FALSE;
      // Going through UBYTE keeps bytes above 0x7F from being sign-extended: 0xE9 becomes 0x00E9.
      if (fpa.Kind() == FAK_CHAR) *(char *)pvTarget = sc.sc_ch;
      else *(WCHAR *)pvTarget = (WCHAR)(UBYTE)sc.sc_ch;
      sc.Advance();
      return TRUE;
    case FAK_SLONG: {
      SQUAD sq;
      if (!ReadSigned(sc, ulFlags, 32, sq)) return FALSE;
      *(SLONG *)pvTarget = (SLONG)sq;
      return TRUE;
    }
    case FAK_SQUAD: {
      SQUAD sq;
      if (!ReadSigned(sc, ulFlags, 64, sq)) return FALSE;
      *(SQUAD *)pvTarget = sq;
      return TRUE;
    }
    case FAK_ULONG:
    case FAK_UQUAD: {
      const BOOL b64 = fpa.Kind() == FAK_UQUAD;
      BOOL bNegative;
      UQUAD uq;
      // Unsigned kinds take no sign, so both "+5" and "-5" fail.
      if (!ReadInteger(sc, ulFlags, FALSE, b64 ? ~0ULL : 0xFFFFFFFFULL, bNegative, uq)) return FALSE;
      if (b64) *(UQUAD *)pvTarget = uq;
      else *(ULONG *)pvTarget = (ULONG)uq;
      return TRUE;
    }
    case FAK_FLOAT:
      return ReadFloat(sc, *(FLOAT *)pvTarget);
    case FAK_TEXT:
    case FAK_WTEXT: {
      STextCollector tc;
      const BOOL bRead = ReadText(sc, ulFlags, tc);
      // A failed quoted text leaves the target empty.
      if (!bRead) tc.tc_str.Clear();
      // Text targets are written even after a failure, while numeric ones then keep their old
      // value.
      if (fpa.Kind() == FAK_TEXT) *(CString *)pvTarget = static_cast<CString &&>(tc.tc_str);
      else *(CWString *)pvTarget = CWString::FromUTF8(tc.tc_str);
      return bRead;
    }
    default:
      return FALSE;
  }
}

INDEX strScanCore(FScanInput pfInput, void *pvData, const char *strTemplate, const SFormatArgs &args,
                  BOOL &bLookAhead) {
  SScanner sc{pfInput, pvData};
  sc.Start();
  BOOL bMatched = TRUE;
  const char *pch = strNonNull(strTemplate);
  while (*pch != 0) {
    if (strIsSpace(*pch)) {
      sc.SkipSpaces();
      pch++;
      continue;
    }
    if (pch[0] == '%' && strIsDigit(pch[1])) {
      pch++;
      INDEX iArg = 0;
      while (strIsDigit(*pch)) {
        // The cap stops a long run of digits from overflowing iArg; fmtFetchArg then rejects the
        // number as past the end of the list.
        if (iArg < 1000000) iArg = iArg * 10 + (*pch - '0');
        pch++;
      }
      SFormatParsedArg fpa;
      if (!fmtFetchArg(args, iArg, fpa) || !ReadValue(sc, fpa)) {
        bMatched = FALSE;
        break;
      }
      // Input that ends after a value still counts as a match, and later placeholders keep their
      // old values: "5" read by "%1:%2" returns 1.
      if (sc.sc_bEnded) break;
      continue;
    }
    char chExpected = *pch;
    if (pch[0] == '%') {
      // "%%" matches one "%"; any other "%" sequence is a broken template.
      if (pch[1] != '%') {
        bMatched = FALSE;
        break;
      }
      // Moves to the second "%", so that the step at the end of the loop passes the whole pair.
      pch++;
    }
    if (sc.sc_bEnded) break;
    if (sc.sc_ch != chExpected) {
      bMatched = FALSE;
      break;
    }
    sc.Advance();
    pch++;
  }
  // Set on failure as well: it tells the caller that the source has already given out one
  // character beyond those consumed.
  bLookAhead = !sc.sc_bEnded;
  return bMatched ? sc.sc_ctConsumed : -1;
}

// ---- text source

static BOOL TextInput(void *pvData, char &ch) {
  // pvData points at the caller's text pointer, which moves on with each character. At the
  // terminator it stays put, so further calls keep reporting the end.
  const char *&pch = *(const char **)pvData;
  ch = *pch;
  if (ch == 0) return FALSE;
  pch++;
  return TRUE;
}

INDEX strVScanF(const char *strText, const char *strTemplate, const SFormatArgs &args) {
  const char *pch = strNonNull(strText);
  BOOL bLookAhead = FALSE;
  // Reading "12:30" by "%1:%2" returns 5. The look-ahead flag is not needed for a text in memory
  // and is dropped.
  return strScanCore(TextInput, &pch, strTemplate, args, bLookAhead);
}
