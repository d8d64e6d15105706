#pragma once
// Character classes and upper-case mapping of the 16-bit codes up to U+050F
// (Latin, Greek, Cyrillic), for drawing texts in capitals. The tables are
// generated from the Unicode character database by
// scripts/gen-wide-char-tables.py; codes above them have no class and map
// to themselves.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/StringFunctions.h"

#define WCH_TABLE_SIZE 1296

// The class bits of StringFunctions.h per code; the first 128 equal
// str_aubCharClass.
extern const UBYTE str_aubWideCharClass[WCH_TABLE_SIZE];
// The simple upper-case mapping per code (itself without one).
extern const UWORD str_auwWideToUpper[WCH_TABLE_SIZE];

inline BOOL strIsWideLower(INDEX iCode) {
  return iCode >= 0 && iCode < WCH_TABLE_SIZE && (str_aubWideCharClass[iCode] & CCF_LOWER) != 0;
}
inline INDEX strWideToUpper(INDEX iCode) {
  return iCode >= 0 && iCode < WCH_TABLE_SIZE ? (INDEX)str_auwWideToUpper[iCode] : iCode;
}
