#pragma once
// CWString: a text of UTF-16 units for the platform and the text renderer,
// held through one pointer with no stored length. Every empty wide string
// shares one static empty wide text. CString holds UTF-8; the two convert
// through the decoder and encoder below.

#include "Engine/Base/Types.h"
#include "Engine/Base/Format/FormatArgs.h"

// The unknown character: what every conversion yields for a character that is
// malformed or that the text output cannot show. Fonts draw it as a placeholder.
#define CHAR_UNKNOWN 31
// Largest code point a UTF-8 sequence or a surrogate pair can carry.
#define UTF_MAXCODEPOINT 0x10FFFFUL

// Maps one character to what the text output can show: a tab becomes a
// blank, 127 and above become the unknown character, other control codes
// except the terminator, the line feed and 31 become the unknown character.
WCHAR strToDisplayChar(WCHAR wch);

// Decodes one character at the byte position and advances the position past
// it; returns the code point (up to 0x10FFFF), or 0 at the terminator.
// Malformed bytes give the unknown character; never reads past the terminator.
ULONG strDecodeUTF8Char(const char *strText, INDEX &iPos);
// Writes the UTF-8 bytes of a code point (1 to 4 bytes) at the position and
// advances it. Surrogate halves and values above 0x10FFFF are written as the
// unknown character.
void strEncodeUTF8Char(ULONG ulCode, char *pchBuffer, INDEX &iPos);
// The first ctChars characters of a UTF-8 text, as the decoder counts
// them, so that a cut never falls inside a character; the whole text when
// it has no more.
CString strLeftUTF8Chars(const char *strText, INDEX ctChars);

// Number of 16-bit units before the terminator.
INDEX wstrLength(const WCHAR *wstrText);

// The shared empty wide text; never freed, resized or written.
extern WCHAR wstr_awchEmpty[1];

// Resizes a wide block to a length and terminates it there; the shared empty
// wide text is never resized (a fresh block is taken for it).
WCHAR *wstrReallocBuffer(WCHAR *pwchBlock, INDEX ctLength);

class CWString {
public:
  WCHAR *wstr_pwchText;  // never null; the shared empty wide text when empty

  CWString();
  CWString(const WCHAR *wstrText);
  CWString(const CWString &wstr);
  CWString(CWString &&wstr) noexcept;
  ~CWString();

  CWString &operator=(const CWString &wstr);
  CWString &operator=(CWString &&wstr) noexcept;
  CWString &operator=(const WCHAR *wstrText);

  operator const WCHAR *() const { return wstr_pwchText; }
  const WCHAR *ConstData(void) const { return wstr_pwchText; }
  INDEX Length(void) const { return wstrLength(wstr_pwchText); }
  BOOL IsEmpty(void) const { return wstr_pwchText[0] == 0; }
  void Clear(void);
  // Changes the length (units past the old length are undefined until written).
  void Resize(INDEX ctLength);

  // The first / the last ct units: none for ct <= 0, the whole text when it
  // has no more.
  CWString Left(INDEX ct) const;
  CWString Right(INDEX ct) const;
  // Left(i) and Right(length - i); both empty for an empty text or i < 0.
  void Split(INDEX i, CWString &wstrLeft, CWString &wstrRight) const;
  // Puts the unit before position i, held inside the text (before the
  // first unit for i < 0, after the last one past the end).
  void InsertChar(INDEX i, WCHAR wch);
  // Replaces the unit at i; nothing at or past the end, or for i < 0.
  void SetChar(INDEX i, WCHAR wch);

  // Decodes a UTF-8 text; characters above 0xFFFF become surrogate pairs.
  static CWString FromUTF8(const char *strText);
};

// Both texts in one new block; two empty ones give the shared empty text.
CWString operator+(const CWString &wstr1, const CWString &wstr2);

// The UTF-8 form of a wide text is CString::FromWide (String.h).
