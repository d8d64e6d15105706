/*
 * Answers questions about NUL-terminated byte texts (order, position, match, hash) and builds new
 * strings from them. The case-insensitive paths meet in one 256-entry fold table, read through
 * strFoldChar or Folded, so a change to it shifts comparison, search, wildcards and key records
 * together. Comparison is two template loops, given either a raw or a folding byte reader. The
 * list, record and replace functions first locate text with the searches, then cut or copy around
 * the position found. The tables are constant and no other state is shared, so calls need no
 * particular order.
 */
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Text/String.h"
#include <cstring>
#include <unordered_set>
#include <string>

// Class table: 0x01 for 0 and 31, 0x21 for the line feed, 0xA1 for the
// blank, 0xC1 punctuation, 0x91 digits, 0x87 upper and 0x8B lower letters.
#define C_CTL 0x00
#define C_ALW 0x01
// Counts as space and allowed but lacks CCF_PRINTABLE, unlike the blank.
#define C_LF  0x21
#define C_SPC 0xA1
#define C_PUN 0xC1
#define C_DIG 0x91
// The values are sums of the CCF_ bits in the header: 0x87 is PRINTABLE 0x80 + UPPER 0x04 + LETTER
// 0x02 + ALLOWED 0x01. Moving a bit there means recomputing these.
#define C_UPR 0x87
#define C_LWR 0x8B

// Indexed directly by character code, so the order of entries is the contract; strIsCharOfClass
// does the range check. Tab and carriage return have no bits at all and therefore do not count as
// spaces.
const UBYTE str_aubCharClass[128] = {
  C_ALW, C_CTL, C_CTL, C_CTL, C_CTL, C_CTL, C_CTL, C_CTL,  // 0..7
  C_CTL, C_CTL, C_LF,  C_CTL, C_CTL, C_CTL, C_CTL, C_CTL,  // 8..15
  C_CTL, C_CTL, C_CTL, C_CTL, C_CTL, C_CTL, C_CTL, C_CTL,  // 16..23
  C_CTL, C_CTL, C_CTL, C_CTL, C_CTL, C_CTL, C_CTL, C_ALW,  // 24..31
  C_SPC, C_PUN, C_PUN, C_PUN, C_PUN, C_PUN, C_PUN, C_PUN,  //  !"#$%&'
  C_PUN, C_PUN, C_PUN, C_PUN, C_PUN, C_PUN, C_PUN, C_PUN,  // ()*+,-./
  C_DIG, C_DIG, C_DIG, C_DIG, C_DIG, C_DIG, C_DIG, C_DIG,  // 0..7
  C_DIG, C_DIG, C_PUN, C_PUN, C_PUN, C_PUN, C_PUN, C_PUN,  // 89:;<=>?
  C_PUN, C_UPR, C_UPR, C_UPR, C_UPR, C_UPR, C_UPR, C_UPR,  // @A..G
  C_UPR, C_UPR, C_UPR, C_UPR, C_UPR, C_UPR, C_UPR, C_UPR,  // H..O
  C_UPR, C_UPR, C_UPR, C_UPR, C_UPR, C_UPR, C_UPR, C_UPR,  // P..W
  C_UPR, C_UPR, C_UPR, C_PUN, C_PUN, C_PUN, C_PUN, C_PUN,  // XYZ[\]^_
  C_PUN, C_LWR, C_LWR, C_LWR, C_LWR, C_LWR, C_LWR, C_LWR,  // `a..g
  C_LWR, C_LWR, C_LWR, C_LWR, C_LWR, C_LWR, C_LWR, C_LWR,  // h..o
  C_LWR, C_LWR, C_LWR, C_LWR, C_LWR, C_LWR, C_LWR, C_LWR,  // p..w
  C_LWR, C_LWR, C_LWR, C_PUN, C_PUN, C_PUN, C_PUN, C_CTL,  // xyz{|}~ DEL
};

namespace {
// Computes the fold mapping in a constexpr constructor, so the public table below is filled from
// constants and is ready before any static constructor runs.
struct SFoldTable {
  UBYTE ft_aub[256];
  constexpr SFoldTable() : ft_aub() {
    for (int i = 0; i < 256; i++) {
      // 'A' (65) becomes 65 + 32 = 97, 'a'. Bytes from 128 up map to themselves, which leaves
      // UTF-8 sequences intact.
      ft_aub[i] = (UBYTE)((i >= 'A' && i <= 'Z') ? i + ('a' - 'A') : i);
    }
  }
};
constexpr SFoldTable _ftFold;
}  // namespace

// F8 expands to eight consecutive entries and F64 to eight of those, so the four F64 calls give
// exactly 256.
const UBYTE str_aubFoldCase[256] = {
#define F8(i) _ftFold.ft_aub[i], _ftFold.ft_aub[i + 1], _ftFold.ft_aub[i + 2], _ftFold.ft_aub[i + 3], \
              _ftFold.ft_aub[i + 4], _ftFold.ft_aub[i + 5], _ftFold.ft_aub[i + 6], _ftFold.ft_aub[i + 7]
#define F64(i) F8(i), F8(i + 8), F8(i + 16), F8(i + 24), F8(i + 32), F8(i + 40), F8(i + 48), F8(i + 56)
  F64(0), F64(64), F64(128), F64(192)
#undef F64
#undef F8
};

// The cast to SBYTE fixes the sign of bytes above 127, whether or not the compiler's plain char is
// signed.
static inline SLONG Exact(char ch) { return (SBYTE)ch; }
// The index goes through UBYTE because a negative char would read in front of the table; the
// folded byte is then made signed as in Exact, so both orders agree on non-ASCII bytes.
static inline SLONG Folded(char ch) { return (SBYTE)str_aubFoldCase[(UBYTE)ch]; }
static inline INDEX Sign(SLONG sl) { return sl < 0 ? -1 : (sl > 0 ? 1 : 0); }

// ---- basics

INDEX strLength(const char *strText) { return (INDEX)strlen(strText); }
BOOL strIsEmpty(const char *strText) { return strText[0] == 0; }
const char *strNonNull(const char *strText) { return strText != nullptr ? strText : ""; }

// n equal to the length is valid and gives the empty tail: on "ab", 2 gives "" and 3 gives null.
// Callers that cannot rule out a larger n must test the result.
const char *strSkipChars(const char *strText, INDEX n) {
  if (n < 0) return nullptr;
  // Walk instead of measuring so that a huge n never scans past the terminator.
  for (INDEX i = 0; i < n; i++) {
    if (strText[i] == 0) return nullptr;
  }
  return strText + n;
}

// The skipped bytes are not compared with the marker, so a name stored without one loses its first
// four characters too.
const char *strSkipFileNameMarker(const char *strText) {
  if (strText == nullptr) return "";
  // A text shorter than the marker gives its empty tail rather than a read
  // past the terminator.
  INDEX i = 0;
  while (i < 4 && strText[i] != 0) i++;
  return strText + i;
}

// Folds a private copy in place; the argument stays unchanged.
CString strToLower(const char *strText) {
  CString str(strText);
  if (!str.IsEmpty()) {
    for (char *pch = str.str_pchText; *pch != 0; pch++) *pch = strFoldChar(*pch);
  }
  return str;
}

// ---- comparison

template<SLONG (*Char)(char)>
static INDEX CompareTexts(const char *str1, const char *str2) {
  for (;; str1++, str2++) {
    // The ends are tested before the bytes are compared, because a terminator (0) would otherwise
    // order after bytes of 128 and above, which are negative here. This keeps "a" before any
    // longer text that starts with "a".
    if (*str1 == 0) return *str2 == 0 ? 0 : -1;
    if (*str2 == 0) return 1;
    INDEX iDiff = Sign(Char(*str1) - Char(*str2));
    if (iDiff != 0) return iDiff;
  }
}

// Stops with 0 as soon as the prefix runs out, whatever follows in the text. A text that ends
// first gives -1, so nothing past its terminator is read.
template<SLONG (*Char)(char)>
static INDEX ComparePrefix(const char *strText, const char *strPrefix) {
  for (;; strText++, strPrefix++) {
    if (*strPrefix == 0) return 0;
    if (*strText == 0) return -1;
    INDEX iDiff = Sign(Char(*strText) - Char(*strPrefix));
    if (iDiff != 0) return iDiff;
  }
}

INDEX strCompare(const char *str1, const char *str2) { return CompareTexts<Exact>(str1, str2); }
INDEX strCompareCase(const char *str1, const char *str2) { return CompareTexts<Exact>(str1, str2); }
INDEX strCompareNoCaseCore(const char *str1, const char *str2) { return CompareTexts<Folded>(str1, str2); }
INDEX strCompareNoCase(const char *str1, const char *str2) { return CompareTexts<Folded>(str1, str2); }
INDEX strComparePrefix(const char *strText, const char *strPrefix) { return ComparePrefix<Exact>(strText, strPrefix); }
INDEX strComparePrefixNoCase(const char *strText, const char *strPrefix) {
  return ComparePrefix<Folded>(strText, strPrefix);
}
BOOL strHasPrefix(const char *strText, const char *strPrefix) { return ComparePrefix<Exact>(strText, strPrefix) == 0; }
BOOL strHasPrefixNoCase(const char *strText, const char *strPrefix) {
  return ComparePrefix<Folded>(strText, strPrefix) == 0;
}

// The sign comes from the differing byte nearest the end, so it is no alphabetical order: "az"
// against "ba" gives 1, because 'z' is compared with 'a' first.
INDEX strCompareSuffixNoCase(const char *strText, const char *strSuffix) {
  size_t ctText = strlen(strText);
  size_t ctSuffix = strlen(strSuffix);
  for (size_t i = 1; i <= ctSuffix; i++) {
    if (i > ctText) return -1;
    INDEX iDiff = Sign(Folded(strText[ctText - i]) - Folded(strSuffix[ctSuffix - i]));
    if (iDiff != 0) return iDiff;
  }
  return 0;
}

// Ignores case, unlike strHasPrefix, which compares exact bytes.
BOOL strHasSuffix(const char *strText, const char *strSuffix) { return strCompareSuffixNoCase(strText, strSuffix) == 0; }

// ---- searching

INDEX strFindChar(const char *strText, char ch) {
  const char chFolded = strFoldChar(ch);
  for (INDEX i = 0; strText[i] != 0; i++) {
    if (strFoldChar(strText[i]) == chFolded) return i;
  }
  return -1;
}

INDEX strFindCharExact(const char *strText, char ch) {
  for (INDEX i = 0; strText[i] != 0; i++) {
    if (strText[i] == ch) return i;
  }
  return -1;
}

INDEX strFindLastCharNoCase(const char *strText, char ch) {
  const char chFolded = strFoldChar(ch);
  INDEX iFound = -1;
  for (INDEX i = 0; strText[i] != 0; i++) {
    if (strFoldChar(strText[i]) == chFolded) iFound = i;
  }
  return iFound;
}

// Does no end check of its own: the caller must make sure that ctSub bytes can be read at strText.
static BOOL MatchesAt(const char *strText, const char *strSub, size_t ctSub) {
  for (size_t i = 0; i < ctSub; i++) {
    if (strFoldChar(strText[i]) != strFoldChar(strSub[i])) return FALSE;
  }
  return TRUE;
}

INDEX strFindNoCase(const char *strText, const char *strSub) {
  size_t ctText = strlen(strText);
  size_t ctSub = strlen(strSub);
  // An empty search text counts as not found. strReplace relies on this to refuse an empty old
  // text.
  if (ctSub == 0 || ctSub > ctText) return -1;
  for (size_t i = 0; i + ctSub <= ctText; i++) {
    if (MatchesAt(strText + i, strSub, ctSub)) return (INDEX)i;
  }
  return -1;
}

INDEX strFindLastNoCase(const char *strText, const char *strSub) {
  size_t ctText = strlen(strText);
  size_t ctSub = strlen(strSub);
  if (ctSub == 0 || ctSub > ctText) return -1;
  // Counts down from the last position where the text still fits. Testing before the decrement
  // lets the unsigned index reach 0 without wrapping.
  for (size_t i = ctText - ctSub + 1; i-- > 0;) {
    if (MatchesAt(strText + i, strSub, ctSub)) return (INDEX)i;
  }
  return -1;
}

INDEX strSpanNoCase(const char *strText, const char *strSet) {
  for (INDEX i = 0; strText[i] != 0; i++) {
    if (strFindChar(strSet, strText[i]) < 0) return i;
  }
  return -1;
}

// ---- wildcards

// Passes of the matching loop after which the answer is no match.
static const INDEX ctWildcardMaxPasses = 200;

// A backslash before any other character is an ordinary character. Reading i + 1 stays inside the
// pattern, as position i holds a backslash and not the terminator.
static BOOL IsEscapeAt(const char *strPattern, size_t i) {
  return strPattern[i] == '\\' && (strPattern[i + 1] == '*' || strPattern[i + 1] == '?');
}

// Greedy matching with one retry point. On a mismatch the latest star takes one more character and
// matching resumes behind it; earlier stars need no retry. With "a*bd" on "abcbd", the star first
// takes nothing, "b" fits but "c" is not "d"; it then takes "b", then "bc", and "bd" fits the end.
BOOL strMatchesWildcard(const char *strText, const char *strPattern) {
  size_t iPat = 0;
  size_t iText = 0;
  BOOL bStar = FALSE;
  size_t iStarPat = 0;
  size_t iStarText = 0;

  // A pass consumes one character or moves the star on by one, so a text matched character for
  // character uses one pass per character and one more to see both ends.
  for (INDEX ctPasses = 0; ctPasses < ctWildcardMaxPasses; ctPasses++) {
    if (strPattern[iPat] == '*') {
      while (strPattern[iPat] == '*') iPat++;
      // The retry point lies behind the whole run of stars, so a retry does not record the star
      // again and undo its progress.
      bStar = TRUE;
      iStarPat = iPat;
      iStarText = iText;
    }

    if (strPattern[iPat] == 0) {
      if (strText[iText] == 0) return TRUE;
      // Only "?" after the last star: the star can take the rest of the text.
      size_t iLast = iPat;
      while (iLast > 0 && strPattern[iLast - 1] == '?' && !(iLast >= 2 && strPattern[iLast - 2] == '\\')) iLast--;
      if (iLast >= 2 && strPattern[iLast - 1] == '*' && strPattern[iLast - 2] != '\\') return TRUE;
      if (!bStar) return FALSE;
      // The pattern is used up but text remains, so the part behind the star must fit later: "a*b"
      // on "abab" first stops at the second character and then finds the last "b".
      iStarText++;
      iText = iStarText;
      iPat = iStarPat;
      continue;
    }

    // The pattern still needs a character here, as with "ab?" on "ab". Moving the star on would
    // only leave less text, so there is no retry.
    if (strText[iText] == 0) {
      for (size_t i = iPat; strPattern[i] != 0; i++) {
        if (strPattern[i] != '*') return FALSE;
      }
      return TRUE;
    }

    BOOL bAny = FALSE;
    char chPat = strPattern[iPat];
    size_t ctPat = 1;
    if (IsEscapeAt(strPattern, iPat)) {
      chPat = strPattern[iPat + 1];
      ctPat = 2;
    } else if (chPat == '?') {
      bAny = TRUE;
    }

    if (bAny || strFoldChar(chPat) == strFoldChar(strText[iText])) {
      iPat += ctPat;
      iText++;
    } else {
      if (!bStar) return FALSE;
      iStarText++;
      iText = iStarText;
      iPat = iStarPat;
    }
  }
  return FALSE;
}

// An empty piece is a pattern too and matches only the empty text; this covers a null list and the
// end of a list that closes with ";".
BOOL strMatchesWildcardList(const char *strText, const char *strList) {
  CString strRest = strNonNull(strList);
  for (;;) {
    const INDEX iSeparator = strFindCharExact(strRest, ';');
    if (iSeparator < 0) return strMatchesWildcard(strNonNull(strText), strRest);
    if (strMatchesWildcard(strNonNull(strText), strRest.Left(iSeparator))) return TRUE;
    strRest.RemoveLeft(iSeparator + 1);
  }
}

void strRemoveFromList(CString &strList, const char *strItem, const char *strSeparator) {
  // An empty separator would cut the item out of the middle of other items, and an empty item
  // would merge neighbouring separators.
  if (strIsEmpty(strItem) || strIsEmpty(strSeparator)) return;
  const CString strRun = CString(strSeparator) + strItem + strSeparator;
  const INDEX ctRun = strRun.Length();
  for (;;) {
    if (strList.Length() < 1) break;
    // Starts at the second character, which needs a non-empty list: strSkipChars gives null for an
    // empty one.
    const INDEX iFound = strFindNoCase(strSkipChars(strList, 1), strRun);
    if (iFound < 0) break;
    const INDEX iAt = iFound + 1;
    // One separator is put back so that it can open the next match. Removing "b" from "a;b;b;c;"
    // gives "a;b;c;" and then "a;c;".
    strList = strList.Left(iAt) + strSeparator + strList.Right(strList.Length() - iAt - ctRun);
  }
  const CString strLeading = CString(strItem) + strSeparator;
  // Runs last because the first item has no separator in front of it. For "b;b;c;" the loop leaves
  // "b;c;" and this step leaves "c;".
  if (strHasPrefixNoCase(strList, strLeading)) strList.RemoveLeft(strLeading.Length());
}

// ---- hashing

ULONG strHash(const char *strText) {
  ULONG ulHash = 0;
  for (; *strText != 0; strText++) {
    // The sum wraps as unsigned arithmetic. Bytes of 128 and above are sign-extended before being
    // added, so reading them as unsigned would change the hash of non-ASCII texts. "ab" gives 97 *
    // 65599 + 98 = 6363201.
    ulHash = ulHash * 65599UL + (ULONG)(SLONG)(SBYTE)*strText;
  }
  return ulHash;
}

// ---- key/value records

void strAppendKeyValue(CString &strText, const char *strKey, const char *strValue, const char *strSeparator) {
  strText += strKey;
  strText += strSeparator;
  strText += "=";
  strText += strValue;
  strText += strSeparator;
}

// Returns the position of the key itself, not of the separator before it. The first record is
// tested apart because no separator precedes it. The "=" in front of a value keeps a value that
// equals the key from being taken for one.
INDEX strFindKeyRecord(const char *strText, const char *strKey, const char *strSeparator) {
  if (strHasPrefixNoCase(strText, strKey) &&
      strHasPrefixNoCase(strText + strlen(strKey), strSeparator)) {
    return 0;
  }
  CString strRecord = CString(strSeparator) + strKey + strSeparator;
  INDEX iFound = strFindNoCase(strText, strRecord);
  if (iFound < 0) return -1;
  return iFound + strLength(strSeparator);
}

// In "a;=1;b;=22;" the key "b" is found at 5, its value starts at 5 + 1 + 1 = 7 and runs for 3
// bytes, and dropping "=" leaves "22". A missing key and an empty value both return the empty
// string.
CString strGetKeyValue(const char *strText, const char *strKey, const char *strSeparator) {
  INDEX iRecord = strFindKeyRecord(strText, strKey, strSeparator);
  if (iRecord < 0) return CString();
  const char *strValue = strText + iRecord + strlen(strKey) + strlen(strSeparator);
  INDEX iEnd = strFindNoCase(strValue, strSeparator);
  size_t ctValue = iEnd >= 0 ? (size_t)iEnd : strlen(strValue);
  if (ctValue > 0 && strValue[0] == '=') {
    strValue++;
    ctValue--;
  }
  CString strResult;
  // With no bytes to copy, the result keeps the shared empty text, which must not be written.
  // Otherwise strReallocBuffer has already set the terminator.
  if (ctValue > 0) {
    strResult.str_pchText = strReallocBuffer(strResult.str_pchText, (INDEX)ctValue);
    memcpy(strResult.str_pchText, strValue, ctValue);
  }
  return strResult;
}

// ---- other

BOOL strReplace(CString &str, const char *strOld, const char *strNew) {
  INDEX iFound = strFindNoCase(str, strOld);
  if (iFound < 0) return FALSE;
  size_t ctText = strlen(str);
  size_t ctOld = strlen(strOld);
  size_t ctNew = strlen(strNew);
  size_t ctResult = ctText - ctOld + ctNew;
  CString strResult;
  if (ctResult > 0) {
    strResult.str_pchText = strReallocBuffer(strResult.str_pchText, (INDEX)ctResult);
    memcpy(strResult.str_pchText, str.str_pchText, iFound);
    memcpy(strResult.str_pchText + iFound, strNew, ctNew);
    memcpy(strResult.str_pchText + iFound + ctNew, str.str_pchText + iFound + ctOld, ctText - iFound - ctOld);
  }
  str = static_cast<CString &&>(strResult);
  return TRUE;
}

// Compares three-byte windows of the lower-cased texts. "abcd" and "abce" have two windows each
// and share "abc": 2 * 1 / (4 + 4 - 4) = 0.5. The order of arguments matters, since repeats count
// in a but not in b: "aaaa" with "aaab" gives 1, the reverse 0.5.
FLOAT strSimilarity(const char *strA, const char *strB) {
  CString strLowA = strToLower(strA);
  CString strLowB = strToLower(strB);
  INDEX ctA = strLowA.Length();
  INDEX ctB = strLowB.Length();
  if (ctA < 3 || ctB < 3) return 0.0f;

  std::unordered_set<std::string> setWindowsB;
  for (INDEX i = 0; i + 3 <= ctB; i++) setWindowsB.insert(std::string(strLowB.str_pchText + i, 3));
  INDEX ctFound = 0;
  for (INDEX i = 0; i + 3 <= ctA; i++) {
    const char *pch = strLowA.str_pchText + i;
    // A window with a blank right after a non-blank is never counted as found, though the divisor
    // still includes it.
    if (pch[1] == ' ' && pch[0] != ' ') continue;
    if (setWindowsB.count(std::string(pch, 3)) != 0) ctFound++;
  }
  // A window that a repeats more often than b has it counts every time, so a
  // long text that repeats the other could pass 1: the score stops there.
  const FLOAT fScore = 2.0f * (FLOAT)ctFound / (FLOAT)(ctA + ctB - 4);
  return fScore > 1.0f ? 1.0f : fScore;
}

CString strFromIntGrouped(SQUAD sqValue) {
  // Digits from the right, then the sign; at most 20 digits, 6 separators.
  static const char strThinSpace[] = "\xE2\x80\x89";
  // The longest result needs far less than 64 bytes: 20 digits, 18 bytes of separators, a sign and
  // the terminator make 40.
  char achBuffer[64];
  char *pch = achBuffer + sizeof(achBuffer);
  *--pch = 0;
  // Negating as unsigned also handles the lowest 64-bit value, whose magnitude does not fit the
  // signed type.
  UQUAD uqMagnitude = sqValue < 0 ? (UQUAD)0 - (UQUAD)sqValue : (UQUAD)sqValue;
  INDEX ctDigits = 0;
  do {
    // A separator goes in only when another digit follows, so 123 gets none and 1234 gets one,
    // after the 1.
    if (ctDigits > 0 && ctDigits % 3 == 0) {
      pch -= 3;
      memcpy(pch, strThinSpace, 3);
    }
    *--pch = (char)('0' + uqMagnitude % 10);
    uqMagnitude /= 10;
    ctDigits++;
  } while (uqMagnitude != 0);
  if (sqValue < 0) *--pch = '-';
  return CString(pch);
}
