#include "Game/Menus/Widgets/StringInput/StringInputText.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Engine/Base/Text/WString.h"
#include <algorithm>

INDEX siwCountCharacters(const char *strText) {
  if (strText == nullptr) return 0;
  INDEX ct = 0;
  for (INDEX iPos = 0; strDecodeUTF8Char(strText, iPos) != 0;) ct++;
  return ct;
}

std::vector<ULONG> siwDecodeCharacters(const char *strText) {
  std::vector<ULONG> aul;
  if (strText == nullptr) return aul;
  for (INDEX iPos = 0;;) {
    const ULONG ul = strDecodeUTF8Char(strText, iPos);
    if (ul == 0) break;
    aul.push_back(ul);
  }
  return aul;
}

INDEX siwByteOfCharacter(const char *strText, INDEX iChar) {
  if (strText == nullptr) return 0;
  INDEX iPos = 0;
  for (INDEX i = 0; i < iChar && strText[iPos] != 0; i++) (void)strDecodeUTF8Char(strText, iPos);
  return iPos;
}

CString siwLeftCharacters(const char *strText, INDEX ctChars) {
  CString str;
  if (strText != nullptr) str.Assign(strText, siwByteOfCharacter(strText, ctChars));
  return str;
}

CString siwReplaceCharacters(const char *strText, INDEX iFirst, INDEX iEnd, const char *strWith) {
  if (strText == nullptr) strText = "";
  if (iFirst > iEnd) std::swap(iFirst, iEnd);
  const INDEX iFirstByte = siwByteOfCharacter(strText, iFirst);
  const INDEX iEndByte = siwByteOfCharacter(strText, iEnd);
  CString str;
  str.Assign(strText, iFirstByte);
  if (strWith != nullptr) str += strWith;
  str += strText + iEndByte;
  return str;
}

ULONG siwFirstCharacter(const char *strTyped) {
  if (strTyped == nullptr) return 0;
  INDEX iPos = 0;
  const ULONG ul = strDecodeUTF8Char(strTyped, iPos);
  // The decoder gives the unknown character for malformed bytes; a typed
  // character 31 is that character itself.
  if (ul == CHAR_UNKNOWN && (UBYTE)strTyped[0] != CHAR_UNKNOWN) return SIW_REPLACEMENT_CHARACTER;
  return ul;
}
