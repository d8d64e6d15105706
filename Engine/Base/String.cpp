/*
 * Implements a string whose one pointer holds either its own heap block or the shared empty text;
 * comparing the pointer with str_achEmpty decides whether there is a block to free or resize.
 * Copies duplicate the text, moves hand over the pointer, and appending resizes the block to the
 * exact new length. The length is counted afresh at each append, so building a long text piece by
 * piece rescans it every time.
 */
#include "Engine/Base/String.h"
#include "Engine/Base/Memory.h"
#include <cstring>
#include <strings.h>
#include <utility>

char str_achEmpty[1] = {0};

char *strDuplicate(const char *strText) {
  // Null counts as empty, so constructing or assigning from null gives an empty string.
  if (strText == nullptr || strText[0] == 0) return str_achEmpty;
  size_t ctLength = strlen(strText);
  char *pch = (char *)memAllocate(ctLength + 1, nullptr);
  memcpy(pch, strText, ctLength + 1);
  return pch;
}

static void FreeBlock(char *pch) {
  if (pch != str_achEmpty) memDelete(pch);
}

char *strReallocBuffer(char *pchBlock, INDEX ctLength) {
  if (pchBlock == str_achEmpty) {
    if (ctLength <= 0) return str_achEmpty;
    pchBlock = (char *)memAllocate((size_t)ctLength + 1, nullptr);
    pchBlock[0] = 0;
  } else {
    pchBlock = (char *)memReallocate(pchBlock, (size_t)ctLength + 1);
  }
  // Bytes between the old text and this terminator are left for the caller to fill.
  pchBlock[ctLength] = 0;
  return pchBlock;
}

CString::CString() : str_pchText(str_achEmpty) {}
CString::CString(const char *strText) : str_pchText(strDuplicate(strText)) {}
CString::CString(const CString &str) : str_pchText(strDuplicate(str.str_pchText)) {}
// The source goes back to the shared text, so its destructor does not free the block taken here.
CString::CString(CString &&str) noexcept : str_pchText(str.str_pchText) { str.str_pchText = str_achEmpty; }
CString::~CString() { FreeBlock(str_pchText); }

CString &CString::operator=(const CString &str) {
  if (this != &str) {
    char *pchNew = strDuplicate(str.str_pchText);
    FreeBlock(str_pchText);
    str_pchText = pchNew;
  }
  return *this;
}

CString &CString::operator=(CString &&str) noexcept {
  // The old text passes to the source and lives until that string is changed or destroyed.
  std::swap(str_pchText, str.str_pchText);
  return *this;
}

CString &CString::operator=(const char *strText) {
  // Copying before freeing lets strText point into this string's own text, as in s = s.ConstData()
  // + 2.
  char *pchNew = strDuplicate(strText);
  FreeBlock(str_pchText);
  str_pchText = pchNew;
  return *this;
}

INDEX CString::Length(void) const { return (INDEX)strlen(str_pchText); }

void CString::Clear(void) {
  FreeBlock(str_pchText);
  str_pchText = str_achEmpty;
}

CString &CString::operator+=(const char *strText) {
  INDEX ctOld = Length();
  INDEX ctAdd = (INDEX)strlen(strText);
  if (ctAdd == 0) return *this;
  str_pchText = strReallocBuffer(str_pchText, ctOld + ctAdd);
  // The terminator is already in place: "ab" plus "cd" gets a 5-byte block ending at index 4, and
  // the copy fills indices 2 and 3.
  memcpy(str_pchText + ctOld, strText, ctAdd);
  return *this;
}

static CString Concat(const char *str1, const char *str2) {
  CString strResult;
  strResult += str1;
  strResult += str2;
  return strResult;
}
CString operator+(const CString &str1, const char *str2) { return Concat(str1, str2); }
CString operator+(const char *str1, const CString &str2) { return Concat(str1, str2); }
CString operator+(const CString &str1, const CString &str2) { return Concat(str1, str2); }

BOOL operator==(const CString &str1, const CString &str2) { return strcasecmp(str1, str2) == 0; }
BOOL operator==(const CString &str1, const char *str2) { return strcasecmp(str1, str2) == 0; }
BOOL operator!=(const CString &str1, const CString &str2) { return !(str1 == str2); }
BOOL operator!=(const CString &str1, const char *str2) { return !(str1 == str2); }

SFormatArg fmtArg(const CString &str) { return fmtArg(str.ConstData()); }
