// gzip layers: the standard header with an extra "DR" subfield that holds the
// packed and unpacked sizes, raw deflate data, then CRC-32 and size.

#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <string>

#define GZ_MAX_SIZE ((ULONG)0x7FFFFFF0)

namespace {

ULONG GetULONG(const UBYTE *pub) {
  return (ULONG)pub[0] | ((ULONG)pub[1] << 8) | ((ULONG)pub[2] << 16) | ((ULONG)pub[3] << 24);
}

void PutULONG(UBYTE *pub, ULONG ul) {
  for (INDEX i = 0; i < 4; i++) pub[i] = (UBYTE)(ul >> (8 * i));
}

// Reads a zero-terminated text (gzip names and comments).
CString ReadZeroText_t(CExceptionContext &ec, CStream &strm) {
  std::string str;
  for (;;) {
    char ch = 0;
    strm.GetImp()->Read_t(ec, &ch, 1);
    if (ec.HasException() || ch == 0) break;
    str += ch;
  }
  return CString(str.c_str());
}

}  // namespace

void CGzStreamImp::Open_t(CExceptionContext &ec, const char *strName, const char *strMode) {
  (void)strMode;
  ec.SetFileError("CGzStreamImp can't be used as standalone stream. Rather use CStreamStack", strName);
}

void CGzStreamImp::ReadGzipHeader_t(CExceptionContext &ec, CStream &strm, CStreamStack *pss) {
  CStreamImp &imp = *strm.GetImp();
  UBYTE aubHeader[10];
  imp.Read_t(ec, aubHeader, 10);
  if (ec.HasException()) return;
  if (aubHeader[0] != 31 || aubHeader[1] != 139 || aubHeader[2] != 8) {
    ec.SetErrorF("Invalid zip header");
    return;
  }
  const UBYTE ubFlags = aubHeader[3];
  BOOL bHasSizes = FALSE;
  ULONG ulPacked = 0, ulUnpacked = 0;
  if (ubFlags & 4) {
    UBYTE aubLength[2];
    imp.Read_t(ec, aubLength, 2);
    if (ec.HasException()) return;
    const INDEX ctExtra = aubLength[0] | (aubLength[1] << 8);
    INDEX ctDone = 0;
    while (ctDone < ctExtra) {
      UBYTE aubSub[4];
      imp.Read_t(ec, aubSub, 4);
      if (ec.HasException()) return;
      const INDEX ctSub = aubSub[2] | (aubSub[3] << 8);
      if (ctDone + 4 + ctSub > ctExtra) {
        ec.SetErrorF("Invalid zip header");
        return;
      }
      std::string strData((size_t)ctSub, '\0');
      if (ctSub > 0) imp.Read_t(ec, strData.data(), ctSub);
      if (ec.HasException()) return;
      if (aubSub[0] == 'D' && aubSub[1] == 'R' && ctSub == 8) {
        ulPacked = GetULONG((const UBYTE *)strData.data());
        ulUnpacked = GetULONG((const UBYTE *)strData.data() + 4);
        bHasSizes = TRUE;
      }
      ctDone += 4 + ctSub;
    }
  }
  if (ubFlags & 8) ReadZeroText_t(ec, strm);
  if (ec.HasException()) return;
  if (ubFlags & 16) {
    const CString strComment = ReadZeroText_t(ec, strm);
    if (ec.HasException()) return;
    if (pss != nullptr) pss->ss_strGzipComment = strComment;
  }
  if (ubFlags & 2) {
    UBYTE aubCheck[2];
    imp.Read_t(ec, aubCheck, 2);
    if (ec.HasException()) return;
  }
  const SQUAD sqBase = strm.GetPos();
  const SQUAD sqLeft = (SQUAD)strm.GetSize() - sqBase;
  // A writer over a layer that cannot seek back (a signed one) leaves the
  // sizes 0; the trailer holds them as in any gzip file.
  if (bHasSizes && ulPacked == 0 && ulUnpacked == 0 && sqLeft > 8) bHasSizes = FALSE;
  if (!bHasSizes) {
    // The standard trailer: CRC-32 and the size, in the last 8 bytes.
    if (sqLeft < 8) {
      ec.SetErrorF("Invalid zip header");
      return;
    }
    ulPacked = (ULONG)(sqLeft - 8);
    UBYTE aubSize[4];
    // Positioned from the start: not every layer below can seek from its end.
    imp.SetPos_t(ec, strm.GetSize() - 4);
    if (!ec.HasException()) imp.Read_t(ec, aubSize, 4);
    if (!ec.HasException()) imp.SetPos_t(ec, (SLONG)sqBase);
    if (ec.HasException()) return;
    ulUnpacked = GetULONG(aubSize);
  }
  // Sizes that the data cannot hold are refused before anything trusts them.
  if ((SQUAD)ulPacked > sqLeft || ulPacked > GZ_MAX_SIZE || ulUnpacked > GZ_MAX_SIZE ||
      !zipIsPlausibleSize(ulPacked, ulUnpacked)) {
    ec.SetErrorF("Invalid zip header");
    return;
  }
  gz_za.za_pstrm = &strm;
  gz_za.za_strName = strm.GetDescription();
  gz_za.za_iStart = (INDEX)sqBase;
  SZipEntry ze;
  ze.ze_pza = &gz_za;
  ze.ze_strName = gz_za.za_strName;
  ze.ze_ulPacked = ulPacked;
  ze.ze_ulUnpacked = ulUnpacked;
  if (!Initialize(ze, 0)) ec.SetErrorF("Failed to initialized zlib stream");
}

void CGzStreamImp::WriteGzipHeader_t(CExceptionContext &ec, CStream &strm, CStreamStack *pss) {
  const CString strComment = pss != nullptr ? pss->ss_strGzipComment : CString();
  const UBYTE aubHeader[10] = {31, 139, 8, (UBYTE)(strComment.IsEmpty() ? 4 : 20), 0, 0, 0, 0, 0, 0};
  strm.Write_t(ec, aubHeader, 10);
  const UBYTE aubExtra[6] = {12, 0, 'D', 'R', 8, 0};
  if (!ec.HasException()) strm.Write_t(ec, aubExtra, 6);
  if (ec.HasException()) return;
  gz_slSizesOffset = strm.GetPos();
  const UBYTE aubSizes[8] = {};
  strm.Write_t(ec, aubSizes, 8);
  if (!ec.HasException() && !strComment.IsEmpty()) strm.Write_t(ec, strComment.ConstData(), strComment.Length() + 1);
  if (ec.HasException()) return;
  gz_za.za_pstrm = &strm;
  gz_za.za_strName = strm.GetDescription();
  gz_za.za_iStart = strm.GetPos();
  SZipEntry ze;
  ze.ze_pza = &gz_za;
  ze.ze_strName = gz_za.za_strName;
  gz_ulCRC = crc32(0, Z_NULL, 0);
  if (!Initialize(ze, 1)) ec.SetErrorF("Failed to initialized zlib stream");
}

BOOL CGzStreamImp::ReadHeader_t(CStream *pstrmSource, const char *strMode, CStreamStack *pss) {
  if (CODEGUARD_CHECK(gz_bStarted || pstrmSource == nullptr)) return FALSE;
  gz_bStarted = TRUE;
  CExceptionContext ec;
  if (strCompareNoCase(strMode, "w") == 0) {
    WriteGzipHeader_t(ec, *pstrmSource, pss);
  } else {
    ReadGzipHeader_t(ec, *pstrmSource, pss);
  }
  if (ec.HasException()) {
    conError("Failed to read gzip header: %1\n", ec.GetText());
    return FALSE;
  }
  return TRUE;
}

void CGzStreamImp::Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
  if (zs_iMode == 1 && slCount > 0) gz_ulCRC = crc32(gz_ulCRC, (const Bytef *)pvBuffer, (uInt)slCount);
  CZlibStreamImp::Write_t(ec, pvBuffer, slCount);
}

void CGzStreamImp::Finish_t(CExceptionContext &ec) {
  const BOOL bWriting = zs_iMode == 1;
  CZlibStreamImp::Finish_t(ec);
  if (ec.HasException() || !bWriting) return;
  CStream &strm = *gz_za.za_pstrm;
  UBYTE aubTrailer[8];
  PutULONG(aubTrailer, gz_ulCRC);
  PutULONG(aubTrailer + 4, zs_ze.ze_ulUnpacked);
  strm.Write_t(ec, aubTrailer, 8);
  if (ec.HasException()) return;
  UBYTE aubSizes[8];
  PutULONG(aubSizes, zs_ze.ze_ulPacked);
  PutULONG(aubSizes + 4, zs_ze.ze_ulUnpacked);
  // A layer below that cannot seek back keeps the zero sizes; readers then
  // take them from the trailer.
  CExceptionContext ecSeek(&ec);
  strm.SetPos_t(ecSeek, gz_slSizesOffset);
  if (!ecSeek.HasException()) strm.Write_t(ec, aubSizes, 8);
}
