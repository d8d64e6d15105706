/*
 * Parses the text form of metadata line by line. ReadLine_t fetches the next non-blank line into
 * tr_strLine, and the other reads strip the name, the colon or the brace from it and convert the
 * rest, so calls have to come in the order in which the items stand in the file. A block opens
 * with a line that ends in '{' and closes with a line holding only '}'. The stream comes from the
 * shared read state at every line, and failures go into ec with the stream's name and tr_iLine.
 */
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>
#include <cstdlib>

namespace {

// A null result comes with an exception in ec, the earlier one if there was one, so callers test
// ec and not the pointer.
CStream *CurrentStream_t(CExceptionContext &ec) {
  CStream *pstrm = mdGetReadState().mrs_pstrmCurrent;
  if (pstrm == nullptr && !ec.HasException()) ec.SetErrorF("No metadata stream is open.");
  return pstrm;
}

// Removes a non-empty prefix (case ignored); false when the line lacks it.
BOOL ConsumeName(CString &strLine, const char *strName) {
  if (strName == nullptr || strName[0] == 0) return FALSE;
  if (!strHasPrefixNoCase(strLine, strName)) return FALSE;
  strLine.RemoveLeft(strLength(strName));
  return TRUE;
}

BOOL ConsumeFront(CString &strLine, char ch) {
  if (strLine.GetChar(0) != ch) return FALSE;
  strLine.RemoveLeft(1);
  return TRUE;
}

BOOL ConsumeBack(CString &strLine, char ch) {
  const INDEX ct = strLine.Length();
  if (ct == 0 || strLine.GetChar(ct - 1) != ch) return FALSE;
  strLine.RemoveRight(1);
  return TRUE;
}

void SkipBlanks(CString &strLine) {
  INDEX i = 0;
  while (strLine.GetChar(i) == ' ') i++;
  strLine.RemoveLeft(i);
}

// A decimal number that takes up the whole text (blanks around it allowed).
BOOL ParseWholeNumber(const char *str, SQUAD &sqValue) {
  while (*str == ' ') str++;
  if (*str == 0) return FALSE;
  char *pchEnd = nullptr;
  // strtoll clamps numbers that overflow, and the range tests of the callers then turn them down.
  // sqValue may be written even when the result is false.
  sqValue = strtoll(str, &pchEnd, 10);
  if (pchEnd == str) return FALSE;
  while (*pchEnd == ' ') pchEnd++;
  return *pchEnd == 0;
}

INDEX HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

void CTextRead::ReadLine_t(CExceptionContext &ec) {
  CStream *pstrm = CurrentStream_t(ec);
  while (!ec.HasException()) {
    if (pstrm->IsAtEOF()) {
      MakeException(ec, "EOF reached!");
      return;
    }
    tr_strLine = pstrm->ReadLine_t(ec);
    // Blank lines count too, so that messages name the line's place in the stream.
    tr_iLine++;
    tr_strLine.Trim();
    if (!tr_strLine.IsEmpty()) return;
  }
}

void CTextRead::ReadHeader_t(CExceptionContext &ec) {
  tr_iLine = 0;
  ReadLine_t(ec);
  if (ec.HasException()) return;
  if (!strHasPrefix(tr_strLine, MD_TEXTHEADER)) {
    MakeException(ec, "Bad metadata header");
    return;
  }
  tr_iVersion = -1;
  tr_strLine.RemoveLeft(strLength(MD_TEXTHEADER));
  tr_strLine.Trim();
  // From "Version 6 {" the prefix and the brace go, and " 6 " is parsed as 6. Any failure leaves
  // tr_iVersion at -1, which raises the error below.
  if (tr_strLine.RemovePrefix("Version") && ConsumeBack(tr_strLine, '{')) {
    SQUAD sq = -1;
    if (ParseWholeNumber(tr_strLine, sq) && sq >= 0 && sq <= 0x7FFFFFFF) tr_iVersion = (INDEX)sq;
  }
  if (tr_iVersion < 0) MakeException(ec, "Bad metadata format version");
}

// The header line opened a block, so the footer is that block's closing brace.
void CTextRead::ReadFooter_t(CExceptionContext &ec) { EndChunk_t(ec); }

void CTextRead::ReadULONG_t(CExceptionContext &ec, const char *strName, ULONG &ulValue) {
  ReadLine_t(ec);
  if (ec.HasException()) return;
  if (strName != nullptr && strName[0] != 0 && !ConsumeName(tr_strLine, strName)) {
    MakeException(ec, CString::PrintF("Expected keyword '%1'", strName));
    return;
  }
  SkipBlanks(tr_strLine);
  SQUAD sq = 0;
  // The range covers signed and unsigned 32-bit values, so -1 is accepted as well as 4294967295.
  if (!ConsumeFront(tr_strLine, ':') || !ParseWholeNumber(tr_strLine, sq) || sq < -0x80000000LL || sq > 0xFFFFFFFFLL) {
    MakeException(ec, CString::PrintF("Invalid integer '%1'", tr_strLine));
    return;
  }
  ulValue = (ULONG)sq;
}

void CTextRead::ReadString_t(CExceptionContext &ec, const char *strName, CString &strValue) {
  strValue.Clear();
  ReadLine_t(ec);
  if (ec.HasException()) return;
  if (strName != nullptr && strName[0] != 0 && !ConsumeName(tr_strLine, strName)) {
    MakeException(ec, CString::PrintF("Expected keyword '%1'", strName));
    return;
  }
  SkipBlanks(tr_strLine);
  if (!ConsumeFront(tr_strLine, ':')) {
    MakeException(ec, CString::PrintF("Expected keyword '%1'", strName != nullptr ? strName : ""));
    return;
  }
  SkipBlanks(tr_strLine);
  CStaticStackArray<char> ach;
  // Each round takes one quoted piece. A line that ends right after \n, without a closing quote,
  // goes on in the next line, which has to open with a quote again: "ab\n followed by "cd" gives
  // ab, a line feed and cd.
  for (;;) {
    if (!ConsumeFront(tr_strLine, '"')) {
      MakeException(ec, "Quote (\") expected");
      return;
    }
    const char *pch = tr_strLine;
    BOOL bContinues = FALSE;
    for (;;) {
      if (*pch == 0) {
        MakeException(ec, "Quote (\") expected");
        return;
      }
      if (*pch == '"') break;
      if (*pch == '\\') {
        pch++;
        if (*pch == 0) {
          MakeException(ec, "Quote (\") expected");
          return;
        }
        if (*pch == 'n') {
          ach.Push('\n');
          // A line feed at the end of the line continues on the next one.
          if (pch[1] == 0) { bContinues = TRUE; break; }
        } else {
          // Apart from n and r, an escaped character stands for itself, which covers the quote and
          // the backslash.
          ach.Push(*pch == 'r' ? '\r' : *pch);
        }
        pch++;
        continue;
      }
      ach.Push(*pch++);
    }
    if (!bContinues) break;
    ReadLine_t(ec);
    if (ec.HasException()) return;
  }
  // The text is handed over only when complete; after an error strValue stays empty from the
  // clearing above.
  strValue.Assign(ach.Count() > 0 ? &ach[0] : "", ach.Count());
}

void CTextRead::ReadTypeKind_t(CExceptionContext &ec, const char *strName, INDEX &iKind) {
  ReadLine_t(ec);
  if (ec.HasException()) return;
  if (!ConsumeName(tr_strLine, strName) || !ConsumeFront(tr_strLine, ':')) {
    MakeException(ec, CString::PrintF("Expected keyword '%1'", strName != nullptr ? strName : ""));
    return;
  }
  tr_strLine.Trim();
  // The names end with a null entry, and the position of the matching name is the kind. iKind
  // keeps the caller's value when nothing matches.
  for (INDEX i = 0; mdGetTypeKindName(i) != nullptr; i++) {
    if (strCompareNoCase(tr_strLine, mdGetTypeKindName(i)) == 0) {
      iKind = i;
      return;
    }
  }
  MakeException(ec, CString::PrintF("Unknown type '%1'.", tr_strLine));
}

void CTextRead::ReadBytes_t(CExceptionContext &ec, const char *strName, void *pvData, SLONG slCount) {
  ReadLine_t(ec);
  if (ec.HasException()) return;
  const BOOL bNamed = strName != nullptr && strName[0] != 0;
  if ((bNamed && !ConsumeName(tr_strLine, strName)) || (SkipBlanks(tr_strLine), !ConsumeFront(tr_strLine, ':'))) {
    MakeException(ec, "Expected data for simple type");
    return;
  }
  SkipBlanks(tr_strLine);
  const char *pch = tr_strLine;
  UBYTE *pub = (UBYTE *)pvData;
  for (SLONG i = 0; i < slCount; i++) {
    // Both digits are tested before use, and the test stops at the end of the text, so pch[1] is
    // not read past the terminator. For "0f a0" the bytes are 15 and 160.
    for (INDEX iDigit = 0; iDigit < 2; iDigit++) {
      if (HexDigit(pch[iDigit]) < 0) {
        CString strDigit;
        strDigit.Assign(&pch[iDigit], pch[iDigit] != 0 ? 1 : 0);
        MakeException(ec, CString::PrintF("Invalid hex digit '%1'", strDigit));
        return;
      }
    }
    pub[i] = (UBYTE)(HexDigit(pch[0]) * 16 + HexDigit(pch[1]));
    pch += 2;
    if (i + 1 < slCount) {
      if (*pch != ' ') {
        MakeException(ec, "Invalid data for simple type");
        return;
      }
      pch++;
    }
  }
}

void CTextRead::BeginChunk_t(CExceptionContext &ec, const char *strName, const char *) {
  ReadLine_t(ec);
  if (ec.HasException()) return;
  const BOOL bNamed = strName != nullptr && strName[0] != 0;
  // Without a name, only the brace at the end of the line counts.
  if ((bNamed && !ConsumeName(tr_strLine, strName)) || !ConsumeBack(tr_strLine, '{')) {
    MakeException(ec, CString::PrintF("Expected start of block '%1'", strName != nullptr ? strName : ""));
  }
}

void CTextRead::EndChunk_t(CExceptionContext &ec) {
  ReadLine_t(ec);
  if (ec.HasException()) return;
  if (strcmp(tr_strLine, "}") != 0) MakeException(ec, "Expected end of block");
}

void CTextRead::BeginArray_t(CExceptionContext &ec, const char *strName, const char *, INDEX &ctElements) {
  ReadLine_t(ec);
  if (ec.HasException()) return;
  if (!ConsumeName(tr_strLine, strName) || !ConsumeBack(tr_strLine, '{')) {
    MakeException(ec, CString::PrintF("Expected start of list '%1'", strName != nullptr ? strName : ""));
    return;
  }
  SQUAD sq = -1;
  // A missing, malformed or out-of-range count becomes -1 without an exception, and the caller has
  // to test for it: "StructMembers 3 {" gives 3, "StructMembers {" gives -1.
  ctElements = ParseWholeNumber(tr_strLine, sq) && sq >= -0x80000000LL && sq <= 0x7FFFFFFF ? (INDEX)sq : -1;
}

void CTextRead::EndArray_t(CExceptionContext &ec) {
  ReadLine_t(ec);
  if (ec.HasException()) return;
  if (strcmp(tr_strLine, "}") != 0) MakeException(ec, "Expected end of list");
}

BOOL CTextRead::IsHeaderAhead(CExceptionContext &ec) {
  CStream *pstrm = CurrentStream_t(ec);
  if (ec.HasException()) return FALSE;
  char ach[10];
  pstrm->Peek_t(ec, ach, 10);
  if (ec.HasException()) return FALSE;
  // The comparison covers ten bytes only, so MD_TEXTHEADER has to fill at least that many.
  return memcmp(ach, MD_TEXTHEADER, 10) == 0;
}

// Only records the error in ec; the reading methods have to return by themselves afterwards.
void CTextRead::MakeException(CExceptionContext &ec, const char *strMessage) {
  ec.SetErrorF("%1(%2): %3", mdGetCurrentReadStreamName(), tr_iLine, strMessage);
}

void CTextRead::Warning(const char *strMessage) {
  mdLogReadMessage(LL_WARNING, CString::PrintF("%1(%2): %3", mdGetCurrentReadStreamName(), tr_iLine, strMessage));
}

void CTextRead::Info(const char *strMessage) {
  mdLogReadMessage(LL_LOG, CString::PrintF("%1(%2): %3", mdGetCurrentReadStreamName(), tr_iLine, strMessage));
}
