#pragma once
// Free functions on NUL-terminated 8-bit texts: character classes, ASCII case
// folding, comparison, searching, wildcards, hashing and small text records.
// Case-insensitive work folds only A to Z; no locale is consulted. Nothing
// here allocates unless it returns a CString.

#include "Engine/Base/Types.h"

class CString;

// Character class bits (entries of str_aubCharClass).
#define CCF_ALLOWED    0x01  // can be shown by the text output: 0, 10, 31, 32..126
#define CCF_LETTER     0x02
#define CCF_UPPER      0x04
#define CCF_LOWER      0x08
#define CCF_DIGIT      0x10
#define CCF_SPACE      0x20  // the blank and the line feed only
#define CCF_PUNCT      0x40
#define CCF_PRINTABLE  0x80  // 32..126

// Class of every code below 128; codes of 128 and above have no class.
extern const UBYTE str_aubCharClass[128];
// A..Z onto a..z, every other byte onto itself.
extern const UBYTE str_aubFoldCase[256];

// The class test. Takes any character type; a plain char above 127 (negative
// when char is signed) belongs to no class.
inline BOOL strIsCharOfClass(SLONG ch, ULONG ulMask) {
  return ch >= 0 && ch < 128 && (str_aubCharClass[ch] & ulMask) != 0;
}
inline BOOL strIsDigit(SLONG ch)     { return strIsCharOfClass(ch, CCF_DIGIT); }
inline BOOL strIsSpace(SLONG ch)     { return strIsCharOfClass(ch, CCF_SPACE); }
inline BOOL strIsLetter(SLONG ch)    { return strIsCharOfClass(ch, CCF_LETTER); }
inline BOOL strIsUpper(SLONG ch)     { return strIsCharOfClass(ch, CCF_UPPER); }
inline BOOL strIsLower(SLONG ch)     { return strIsCharOfClass(ch, CCF_LOWER); }
inline BOOL strIsPunct(SLONG ch)     { return strIsCharOfClass(ch, CCF_PUNCT); }
inline BOOL strIsPrintable(SLONG ch) { return strIsCharOfClass(ch, CCF_PRINTABLE); }
inline BOOL strIsAllowed(SLONG ch)   { return strIsCharOfClass(ch, CCF_ALLOWED); }

// One byte folded to lower case (A..Z only).
inline char strFoldChar(char ch) { return (char)str_aubFoldCase[(UBYTE)ch]; }

// Basics.
INDEX strLength(const char *strText);
BOOL strIsEmpty(const char *strText);
// The text itself, or the empty literal for a null pointer.
const char *strNonNull(const char *strText);
// The text from position n on; null when n is negative or past the length.
const char *strSkipChars(const char *strText, INDEX n);
// File-name literals are stored behind the 4-character marker "VEDO": the
// text without its first four characters (a shorter text gives its end, a
// null one the empty literal).
const char *strSkipFileNameMarker(const char *strText);
CString strToLower(const char *strText);

// Comparison: 0 equal, -1 the first orders before, 1 after. Bytes compare as
// signed 8-bit values, so bytes of 128 and above order before ASCII.
INDEX strCompare(const char *str1, const char *str2);
INDEX strCompareCase(const char *str1, const char *str2);
INDEX strCompareNoCase(const char *str1, const char *str2);
INDEX strCompareNoCaseCore(const char *str1, const char *str2);
// 0 when the text begins with the prefix (always for an empty prefix).
INDEX strComparePrefix(const char *strText, const char *strPrefix);
INDEX strComparePrefixNoCase(const char *strText, const char *strPrefix);
BOOL strHasPrefix(const char *strText, const char *strPrefix);
BOOL strHasPrefixNoCase(const char *strText, const char *strPrefix);
// Folded and compared backwards from both ends; 0 when the text ends with the
// suffix, -1 when the text is shorter or its byte smaller, 1 when larger.
INDEX strCompareSuffixNoCase(const char *strText, const char *strSuffix);
BOOL strHasSuffix(const char *strText, const char *strSuffix);

// Searching: byte positions, -1 when not found.
INDEX strFindChar(const char *strText, char ch);
INDEX strFindCharExact(const char *strText, char ch);
INDEX strFindLastCharNoCase(const char *strText, char ch);
INDEX strFindNoCase(const char *strText, const char *strSub);
INDEX strFindLastNoCase(const char *strText, const char *strSub);
// Position of the first character not in the set; -1 when every character is
// in it or the text is empty.
INDEX strSpanNoCase(const char *strText, const char *strSet);
// "*" any run, "?" any one character, "\*" and "\?" themselves; letters fold.
BOOL strMatchesWildcard(const char *strText, const char *strPattern);
// Whether the text matches any of the ";"-separated patterns of the list.
BOOL strMatchesWildcardList(const char *strText, const char *strList);
// Removes an item from a list whose items each end in the separator (case
// ignored): every separator-item-separator run after the first character
// becomes one separator, then a leading item with its separator goes.
void strRemoveFromList(CString &strList, const char *strItem, const char *strSeparator);

// h = h * 65599 + c over the bytes as signed 8-bit values.
ULONG strHash(const char *strText);

// Key/value records in one text: key;=value;
void strAppendKeyValue(CString &strText, const char *strKey, const char *strValue, const char *strSeparator);
INDEX strFindKeyRecord(const char *strText, const char *strKey, const char *strSeparator);
CString strGetKeyValue(const char *strText, const char *strKey, const char *strSeparator);

// Replaces the first occurrence of old (found ignoring case) by new; false
// when old is empty or absent.
BOOL strReplace(CString &str, const char *strOld, const char *strNew);
// 0 to 1, by the share of three-character windows of a found in b.
FLOAT strSimilarity(const char *strA, const char *strB);
// Decimal with a thin space (U+2009) between groups of three digits.
CString strFromIntGrouped(SQUAD sqValue);
