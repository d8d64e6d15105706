// Text reading and writing over any stream.

#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <string>

// Returns one character of text, which may have taken two bytes: CR LF gives a single 10, a tab
// gives a space. Code that wants to step back over a character has to compare positions, as
// VFScanF_t does. Reading at the end sets an exception.
BOOL CStream::ReadTextChar_t(CExceptionContext &ec, char &ch) {
  BOOL bProduced = FALSE;
  if (!IsAtEOF()) {
    Read_t(ec, &ch, 1);
    if (!ec.HasException()) {
      bProduced = TRUE;
      if (ch == 9) {
        ch = ' ';
      } else if (ch == 13 || ch == 10) {
        // CR LF and LF CR are one line end; two of the same are two.
        const char chOther = ch == 13 ? 10 : 13;
        ch = 10;
        if (!IsAtEOF()) {
          char chNext = 0;
          Peek_t(ec, &chNext, 1);
          // The next byte was only peeked at, so one that is not the other half of the pair stays
          // in the stream.
          if (!ec.HasException() && chNext == chOther) Read_t(ec, &chNext, 1);
        }
      }
    }
  }
  if (!bProduced && !ec.HasException()) {
    ec.SetFileError("EOF reached!", GetDescription());
  }
  return bProduced && !ec.HasException();
}

// Zero is returned for a failure and for a zero byte alike; only ec tells them apart.
char CStream::GetChar_t(CExceptionContext &ec) {
  char ch = 0;
  if (!ReadTextChar_t(ec, ch)) return 0;
  return ch;
}

void CStream::SkipWhiteSpace_t(CExceptionContext &ec) {
  for (;;) {
    char ch = GetChar_t(ec);
    if (ec.HasException()) return;
    if (!strIsSpace((UBYTE)ch)) break;
  }
  // The character that ended the loop was read just to test it, and its one byte is given back. If
  // nothing but white space is left, the loop ends with the end-of-file exception instead.
  SeekRelative_t(ec, -1);
}

CString CStream::ReadLine_t(CExceptionContext &ec) {
  char ch = 0;
  if (!ReadTextChar_t(ec, ch)) return CString();
  std::string strLine;
  strLine.reserve(256);
  for (;;) {
    if (ch == 10) break;
    strLine.push_back(ch);
    // Tested before the next read, so a last line without a line end is returned normally instead
    // of failing.
    if (IsAtEOF()) break;
    if (!ReadTextChar_t(ec, ch)) return CString();
  }
  return CString(strLine.c_str());
}

// Reads raw bytes, so tabs and line ends are kept. The ending zero is consumed but not returned,
// the end of the stream ends the string without an error, and a negative slMaxLength means no
// limit.
CString CStream::ReadNullTerminatedString_t(CExceptionContext &ec, SLONG slMaxLength) {
  std::string str;
  while (!IsAtEOF() && (slMaxLength < 0 || (SLONG)str.size() <= slMaxLength)) {
    char ch = 0;
    Read_t(ec, &ch, 1);
    if (ec.HasException()) return CString();
    if (ch == 0) break;
    str.push_back(ch);
  }
  return CString(str.c_str());
}

BOOL CStream::ExpectWord_t(CExceptionContext &ec, const char *strWord, BOOL bRequired) {
  SkipWhiteSpace_t(ec);
  if (ec.HasException()) return FALSE;
  for (INDEX i = 0; strWord[i] != 0; i++) {
    char ch = GetChar_t(ec);
    if (ec.HasException()) return FALSE;
    if (ch == strWord[i]) continue;
    if (bRequired) {
      ec.SetErrorF("%1 : Expected word %2", GetDescription(), strWord);
    } else {
      // Looking for "abc" in "abd" fails at i = 2, and three bytes are given back, so the stream
      // stands at the "a" again. White space skipped before the word stays skipped.
      SeekRelative_t(ec, -(i + 1));
    }
    return FALSE;
  }
  return TRUE;
}

// The reverse of ReadTextChar_t for line ends: a 10 goes out as 13, 10. Text passed in should
// therefore mark its line ends with 10 alone.
void CStream::PutTextChar_t(CExceptionContext &ec, char ch) {
  if (ch == 10) {
    static const UBYTE aubLineEnd[2] = {13, 10};
    Write_t(ec, aubLineEnd, 1);
    if (!ec.HasException()) Write_t(ec, aubLineEnd + 1, 1);
  } else {
    Write_t(ec, &ch, 1);
  }
}

void CStream::PutLine_t(CExceptionContext &ec, const char *strText) {
  for (const char *pch = strText; *pch != 0; pch++) {
    PutTextChar_t(ec, *pch);
    if (ec.HasException()) return;
  }
  PutTextChar_t(ec, 10);
}

// Adds no line end of its own, unlike PutLine_t; each 10 in the formatted text becomes a pair.
void CStream::VFPrintF_t(CExceptionContext &ec, const char *strTemplate, const SFormatArgs &args) {
  CString strText = CString::VPrintF(strTemplate, args);
  for (const char *pch = strText.ConstData(); *pch != 0; pch++) {
    PutTextChar_t(ec, *pch);
    if (ec.HasException()) return;
  }
}

void CStream::WriteUTF8Signature_t(CExceptionContext &ec) {
  static const UBYTE aubMark[3] = {0xEF, 0xBB, 0xBF};
  for (INDEX i = 0; i < 3; i++) {
    Write_t(ec, aubMark + i, 1);
    if (ec.HasException()) return;
  }
}

// Tests at the current position, so it belongs before the first read of the text. With fewer than
// three bytes left nothing is read.
void CStream::SkipUTF8Mark_t(CExceptionContext &ec) {
  const SLONG slStart = GetPos();
  if (GetSize() - slStart < 3) return;
  UBYTE aubMark[3] = {0, 0, 0};
  Read_t(ec, aubMark, 3);
  if (ec.HasException()) return;
  if (aubMark[0] != 0xEF || aubMark[1] != 0xBB || aubMark[2] != 0xBF) {
    SetPos_t(ec, slStart);
  }
}
