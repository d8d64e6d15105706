/*
 * Reads the binary metadata format from the stream that the shared read state names as current.
 * ReadHeader_t has to run first, because it settles the byte order and the version on which the
 * later reads and the footer depend. Numbers pass through ReadULONG_t, which applies the byte
 * order, and tags through ExpectID_t. After an error the reads return early and leave the caller's
 * value alone.
 */
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

namespace {

// An error already pending is kept and not overwritten. Callers test the context instead of the
// pointer, so a pending error stops them even when a stream is open.
CStream *CurrentStream_t(CExceptionContext &ec) {
  CStream *pstrm = mdGetReadState().mrs_pstrmCurrent;
  if (pstrm == nullptr && !ec.HasException()) ec.SetErrorF("No metadata stream is open.");
  return pstrm;
}

// Reverses the four bytes: 0xCDAB3412 becomes 0x1234ABCD.
ULONG SwapULONG(ULONG ul) {
  return (ul >> 24) | ((ul >> 8) & 0xFF00) | ((ul << 8) & 0xFF0000) | (ul << 24);
}

// A printable copy of four identifier bytes.
CString PrintableID(const char *pch) {
  char ach[5] = {};
  for (INDEX i = 0; i < 4; i++) {
    const UBYTE ub = (UBYTE)pch[i];
    // Control characters other than zero and line feed, and bytes above 0x7F, become 0x1F, so
    // arbitrary file bytes can go into an error message.
    ach[i] = (ub > 0x7F || (ub < 0x20 && ub != 0x00 && ub != 0x0A)) ? (char)0x1F : (char)ub;
  }
  CString str;
  str.Assign(ach, 4);
  return str;
}

}  // namespace

void CBinRead::ExpectID_t(CExceptionContext &ec, const char *strID) {
  CStream *pstrm = CurrentStream_t(ec);
  if (ec.HasException()) return;
  char achFound[4];
  pstrm->Read_t(ec, achFound, 4);
  if (ec.HasException()) return;
  // Tags shorter than four characters are padded with zero bytes, the same way the writer stores
  // them.
  char achExpected[4] = {};
  for (INDEX i = 0; i < 4 && strID[i] != 0; i++) achExpected[i] = strID[i];
  if (memcmp(achFound, achExpected, 4) == 0) return;
  MakeException(ec, CString::PrintF("Expected %1 but found %2.", fmtOption(PrintableID(achExpected).ConstData(), "q"),
                                    fmtOption(PrintableID(achFound).ConstData(), "q")));
}

void CBinRead::ReadHeader_t(CExceptionContext &ec) {
  ExpectID_t(ec, "DRAV");
  ExpectID_t(ec, "META");
  if (ec.HasException()) return;
  // Cleared before the cookie is read, so that it arrives unswapped even if this reader handled a
  // swapped stream before. A cookie of 0xCDAB3412 then means that the following numbers need
  // swapping.
  br_bByteSwapping = FALSE;
  ULONG ulCookie = 0;
  ReadULONG_t(ec, "", ulCookie);
  if (ec.HasException()) return;
  if (ulCookie == 0xCDAB3412UL) {
    br_bByteSwapping = TRUE;
  } else if (ulCookie != 0x1234ABCDUL) {
    MakeException(ec, CString::PrintF("Wrong endianness cookie %1.", fmtOption(ulCookie, "08X")));
    return;
  }
  ULONG ulVersion = 0;
  ReadULONG_t(ec, "", ulVersion);
  if (ec.HasException()) return;
  br_slVersion = (SLONG)ulVersion;
  // The build text exists from version 2 on. It is read only to move past it, and the value is
  // dropped.
  if (br_slVersion >= 2) {
    CString strBuild;
    ReadString_t(ec, "", strBuild);
  }
}

void CBinRead::ReadFooter_t(CExceptionContext &ec) {
  EndChunk_t(ec);
  // Streams below version 3 end without a footer, so looking for one there would fail or consume
  // foreign bytes.
  if (br_slVersion >= 3) {
    ExpectID_t(ec, "META");
    ExpectID_t(ec, "END ");
  }
}

void CBinRead::ReadULONG_t(CExceptionContext &ec, const char *, ULONG &ulValue) {
  CStream *pstrm = CurrentStream_t(ec);
  if (ec.HasException()) return;
  UBYTE aub[4];
  pstrm->Read_t(ec, aub, 4);
  if (ec.HasException()) return;
  // Assembled byte by byte as little-endian, which makes the result independent of the machine's
  // own byte order.
  const ULONG ul = (ULONG)aub[0] | ((ULONG)aub[1] << 8) | ((ULONG)aub[2] << 16) | ((ULONG)aub[3] << 24);
  ulValue = br_bByteSwapping ? SwapULONG(ul) : ul;
}

void CBinRead::ReadString_t(CExceptionContext &ec, const char *, CString &strValue) {
  ULONG ulLength = 0;
  ReadULONG_t(ec, "", ulLength);
  if (ec.HasException()) return;
  // Text the stream holds in memory is taken from there.
  if (ulLength > 0 && ulLength <= 0x7FFFFFFF) {
    // The condition above keeps the cast to SLONG from turning negative. When the stream cannot
    // hand out a span, the copying paths below take over.
    if (const UBYTE *pub = mdGetReadState().mrs_pstrmCurrent->TakeSpan((SLONG)ulLength)) {
      strValue.Assign((const char *)pub, (INDEX)ulLength);
      return;
    }
  }
  // A length beyond what is left cannot be real: fail before allocating.
  if ((SQUAD)ulLength > (SQUAD)mdGetReadBytesLeft()) {
    MakeException(ec, "EOF reached!");
    return;
  }
  if (ulLength == 0) {
    strValue.Clear();
    return;
  }
  // Short texts go through the stack, longer ones through one scratch block.
  char achShort[256];
  // A text of exactly 256 bytes still fits, because the length is passed to Assign and no
  // terminator is needed.
  if (ulLength <= sizeof(achShort)) {
    ReadBytes_t(ec, "", achShort, (SLONG)ulLength);
    if (!ec.HasException()) strValue.Assign(achShort, (INDEX)ulLength);
    return;
  }
  SStringBuffer sb((INDEX)ulLength);
  ReadBytes_t(ec, "", sb.sb_pchText, (SLONG)ulLength);
  if (ec.HasException()) return;
  strValue.Assign(sb.sb_pchText, (INDEX)ulLength);
}

void CBinRead::ReadTypeKind_t(CExceptionContext &ec, const char *, INDEX &iKind) {
  ULONG ul = 0;
  ReadULONG_t(ec, "", ul);
  if (!ec.HasException()) iKind = (INDEX)ul;
}

void CBinRead::ReadBytes_t(CExceptionContext &ec, const char *, void *pvData, SLONG slCount) {
  if (slCount <= 0) return;
  CStream *pstrm = CurrentStream_t(ec);
  if (ec.HasException()) return;
  pstrm->Read_t(ec, pvData, slCount);
}

void CBinRead::BeginChunk_t(CExceptionContext &ec, const char *, const char *strID) {
  // A chunk without an identifier leaves no trace in the stream, so nothing is consumed for it.
  if (strID != nullptr && strID[0] != 0) ExpectID_t(ec, strID);
}

void CBinRead::EndChunk_t(CExceptionContext &) {}

void CBinRead::BeginArray_t(CExceptionContext &ec, const char *, const char *strID, INDEX &ctElements) {
  if (strID != nullptr && strID[0] != 0) ExpectID_t(ec, strID);
  ULONG ul = 0;
  ReadULONG_t(ec, "", ul);
  // The count is taken from the stream as it is; checking it against a sensible range is left to
  // the caller.
  if (!ec.HasException()) ctElements = (INDEX)ul;
}

void CBinRead::EndArray_t(CExceptionContext &) {}

BOOL CBinRead::IsHeaderAhead(CExceptionContext &ec) {
  CStream *pstrm = CurrentStream_t(ec);
  if (ec.HasException()) return FALSE;
  char ach[4];
  // Peeking leaves the position alone, so ReadHeader_t can still read the same four bytes
  // afterwards.
  pstrm->Peek_t(ec, ach, 4);
  if (ec.HasException()) return FALSE;
  return memcmp(ach, "DRAV", 4) == 0;
}

void CBinRead::MakeException(CExceptionContext &ec, const char *strMessage) {
  ec.SetErrorF("%1: %2", mdGetCurrentReadStreamName(), strMessage);
}

void CBinRead::Warning(const char *strMessage) {
  mdLogReadMessage(LL_WARNING, CString::PrintF("%1: %2", mdGetCurrentReadStreamName(), strMessage));
}

void CBinRead::Info(const char *strMessage) {
  mdLogReadMessage(LL_LOG, CString::PrintF("%1: %2", mdGetCurrentReadStreamName(), strMessage));
}

void mdLogReadMessage(ULONG ulLevel, const CString &strText) {
  // Messages that end in a line feed of their own get no second one.
  const INDEX ct = strText.Length();
  conWriteLogF(ulLevel, ct > 0 && strText.GetChar(ct - 1) == '\n' ? "%1" : "%1\n", strText);
}

const char *mdGetTypeKindName(INDEX iKind) {
  static const char *const astrNames[] = {"Simple", "ValueField", "Pointer", "Reference", "Array",
                                          "Struct", "CStaticArray", "CStaticStackArray", "CDynamicContainer",
                                          "Function", "Void", "SmartPointer", "Handle", "Typedef"};
  // Kinds outside 0 to 13 give null, which callers have to handle, as the number may come straight
  // from a stream.
  return iKind >= 0 && iKind < 14 ? astrNames[iKind] : nullptr;
}
