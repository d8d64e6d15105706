// CString's stream forms: the length-prefixed binary form and whole texts.

#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>

// Length, 32-bit little-endian, then the characters without a terminator.
static void WriteLengthAndText_t(CExceptionContext &ec, CStream &strm, const CString &str) {
  // The byte casts keep the low eight bits of each shifted value, so a length of 300 goes out as
  // 2C 01 00 00. An empty text is written as four zero bytes and no characters.
  const INDEX ctLength = str.Length();
  const UBYTE aubLength[4] = {(UBYTE)ctLength, (UBYTE)(ctLength >> 8), (UBYTE)(ctLength >> 16),
                              (UBYTE)(ctLength >> 24)};
  strm.Write_t(ec, aubLength, 4);
  if (ec.HasException()) return;
  strm.Write_t(ec, str.ConstData(), ctLength);
}

// Gives the same bytes as WriteCounted_t, so ReadCounted_t reads back either form.
void CString::WriteBinary_t(CExceptionContext &ec, CStream &strm) const {
  WriteLengthAndText_t(ec, strm, *this);
}

void CString::WriteCounted_t(CExceptionContext &ec, CStream &strm) const {
  WriteLengthAndText_t(ec, strm, *this);
}

// Installs a block made by strReallocBuffer, shrunk to its text; an empty text
// goes back to the shared empty one.
static void TakeBlock(CString &str, char *pchBlock, INDEX ctLength) {
  // Storing into str_pchText below releases nothing, so the old text has to be let go first.
  str.Clear();
  if (ctLength <= 0) {
    // The shared empty text is no block of its own and must not be deleted.
    if (pchBlock != str_achEmpty) memDelete(pchBlock);
    return;
  }
  str.str_pchText = strReallocBuffer(pchBlock, ctLength);
}

void CString::ReadCounted_t(CExceptionContext &ec, CStream &strm, INDEX ctMaxLength) {
  Clear();
  UBYTE aubLength[4] = {0, 0, 0, 0};
  strm.Read_t(ec, aubLength, 4);
  if (ec.HasException()) return;
  // Joined as unsigned, then made signed: a length from 0x80000000 up turns negative and is
  // refused below.
  const SLONG slLength = (SLONG)((ULONG)aubLength[0] | ((ULONG)aubLength[1] << 8) | ((ULONG)aubLength[2] << 16) |
                                 ((ULONG)aubLength[3] << 24));
  // Never more than is left to read, so a bad length costs no allocation.
  const SLONG slLeft = strm.GetSize() - strm.GetPos();
  // The four length bytes are already read, so a 10-byte stream with its prefix at the start has 6
  // left and a length of 7 is refused.
  if (slLength < 0 || slLength >= strm.GetSize() || slLength > ctMaxLength || slLength > slLeft) {
    ec.SetFileError("Invalid string size.", strm.GetDescription());
    return;
  }
  if (slLength == 0) return;
  char *pchBlock = strReallocBuffer(str_achEmpty, slLength);
  strm.Read_t(ec, pchBlock, slLength);
  if (ec.HasException()) {
    // Until TakeBlock installs it, the block belongs to this method and has to be freed on
    // failure.
    memDelete(pchBlock);
    return;
  }
  pchBlock[slLength] = 0;
  // An embedded zero ends the text.
  TakeBlock(*this, pchBlock, (INDEX)strlen(pchBlock));
}

void CString::ReadFromStream_t(CExceptionContext &ec, CStream &strm, FileReadKind frk) {
  Clear();
  if (!filCheckWholeRead_t(ec, strm, frk)) return;
  const SLONG slSize = strm.GetSize() - strm.GetPos();
  if (slSize <= 0) return;
  char *pchBlock = strReallocBuffer(str_achEmpty, slSize);
  strm.Read_t(ec, pchBlock, slSize);
  if (ec.HasException()) {
    memDelete(pchBlock);
    return;
  }

  // Unsigned bytes keep UTF-8 characters from 128 up out of the control character test.
  const UBYTE *pubSrc = (const UBYTE *)pchBlock;
  const UBYTE *pubEnd = pubSrc + slSize;
  if (slSize > 2 && pubSrc[0] == 0xEF && pubSrc[1] == 0xBB && pubSrc[2] == 0xBF) pubSrc += 3;
  // Rewritten in place: no step puts out more bytes than it takes in, so the write position can't
  // pass the read position.
  char *pchDst = pchBlock;
  while (pubSrc < pubEnd) {
    UBYTE ub = *pubSrc++;
    if (ub == 9) {
      ub = ' ';
    } else if (ub == 13 || ub == 10) {
      // Either order of the pair counts as one line end: CR LF CR LF gives two line feeds, and so
      // does LF LF.
      const UBYTE ubOther = ub == 13 ? 10 : 13;
      if (pubSrc < pubEnd && *pubSrc == ubOther) pubSrc++;
      ub = 10;
    } else if (ub < 32) {
      // A zero byte becomes 31 too, so it can't cut the text short as it does in ReadCounted_t.
      ub = 31;
    }
    *pchDst++ = (char)ub;
  }
  const INDEX ctLength = (INDEX)(pchDst - pchBlock);
  pchBlock[ctLength] = 0;
  TakeBlock(*this, pchBlock, ctLength);
}

void CString::LoadFromFile_t(CExceptionContext &ec, const char *strFileName, const char *strMode, FileReadKind frk) {
  Clear();
  if (strMode == nullptr ||
      (strCompareNoCase(strMode, "r") != 0 && strCompareNoCase(strMode, "rL") != 0 &&
       strCompareNoCase(strMode, "rU") != 0)) {
    ec.SetFileError("Invalid mode selection! r, rL, rU are only supported modes supported.)", strFileName);
    return;
  }
  CStream strm;
  strm.Open_t(ec, strFileName, strMode);
  if (ec.HasException()) return;
  ReadFromStream_t(ec, strm, frk);
  // Reached after a failed read as well; the exception stays in the context for the caller.
  strm.Close();
}
