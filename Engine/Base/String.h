#pragma once
// CString: an owning 8-bit text (UTF-8 where not ASCII) held through one
// pointer, with no stored length. Every empty string shares one static empty
// text. Comparisons ignore the case of ASCII letters.

#include "Engine/Base/Types.h"
#include "Engine/Base/FormatArgs.h"

class CString {
public:
  char *str_pchText;  // never null; the shared empty text when empty

  CString();
  CString(const char *strText);
  CString(const CString &str);
  CString(CString &&str) noexcept;
  ~CString();

  CString &operator=(const CString &str);
  CString &operator=(CString &&str) noexcept;
  CString &operator=(const char *strText);

  operator const char *() const { return str_pchText; }
  const char *ConstData(void) const { return str_pchText; }
  INDEX Length(void) const;
  BOOL IsEmpty(void) const { return str_pchText[0] == 0; }
  void Clear(void);

  CString &operator+=(const char *strText);

  // Builds a string from a template with numbered placeholders "%1".."%9".
  template<class... Args> static CString PrintF(const char *strTemplate, const Args &...args) {
    SFormatArgArray<Args...> aArgs(args...);
    return VPrintF(strTemplate, aArgs.Get());
  }
  static CString VPrintF(const char *strTemplate, const SFormatArgs &args);
};

// The shared empty text; never freed, resized or written.
extern char str_achEmpty[1];

// A new block holding a copy of the text, or the shared empty text.
char *strDuplicate(const char *strText);
// Resizes a block to a length and terminates it there; never resizes the
// shared empty text (a fresh block is taken for it).
char *strReallocBuffer(char *pchBlock, INDEX ctLength);

CString operator+(const CString &str1, const char *str2);
CString operator+(const char *str1, const CString &str2);
CString operator+(const CString &str1, const CString &str2);

BOOL operator==(const CString &str1, const CString &str2);
BOOL operator==(const CString &str1, const char *str2);
BOOL operator!=(const CString &str1, const CString &str2);
BOOL operator!=(const CString &str1, const char *str2);
