// gzip layers: the standard header with an extra "DR" subfield that holds the
// packed and unpacked sizes, raw deflate data, then CRC-32 and size. Read:
// any number of members one after the other (their data joined), then maybe
// zero bytes; every member's trailer is checked against what it inflated.

#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <algorithm>
#include <string>
#include <vector>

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

// What a member's header says beyond the standard fields.
struct SGzMemberHeader {
  BOOL mh_bHasSizes = FALSE;  // a "DR" subfield
  ULONG mh_ulPacked = 0;
  ULONG mh_ulUnpacked = 0;
  BOOL mh_bHasComment = FALSE;
  CString mh_strComment;
};

// Reads one member's header at the source's position, leaving the source at
// the member's deflate data.
void ReadMemberHeader_t(CExceptionContext &ec, CStream &strm, SGzMemberHeader &mh) {
  CStreamImp &imp = *strm.GetImp();
  UBYTE aubHeader[10];
  imp.Read_t(ec, aubHeader, 10);
  if (ec.HasException()) return;
  if (aubHeader[0] != 31 || aubHeader[1] != 139 || aubHeader[2] != 8) {
    ec.SetErrorF("Invalid zip header");
    return;
  }
  const UBYTE ubFlags = aubHeader[3];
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
        mh.mh_ulPacked = GetULONG((const UBYTE *)strData.data());
        mh.mh_ulUnpacked = GetULONG((const UBYTE *)strData.data() + 4);
        mh.mh_bHasSizes = TRUE;
      }
      ctDone += 4 + ctSub;
    }
  }
  if (ubFlags & 8) ReadZeroText_t(ec, strm);
  if (ec.HasException()) return;
  if (ubFlags & 16) {
    mh.mh_strComment = ReadZeroText_t(ec, strm);
    mh.mh_bHasComment = TRUE;
    if (ec.HasException()) return;
  }
  if (ubFlags & 2) {
    UBYTE aubCheck[2];
    imp.Read_t(ec, aubCheck, 2);
  }
}

}  // namespace

void CGzStreamImp::Open_t(CExceptionContext &ec, const char *strName, const char *strMode) {
  (void)strMode;
  ec.SetFileError("CGzStreamImp can't be used as standalone stream. Rather use CStreamStack", strName);
}

void CGzStreamImp::ReadGzipHeader_t(CExceptionContext &ec, CStream &strm, CStreamStack *pss) {
  SGzMemberHeader mh;
  ReadMemberHeader_t(ec, strm, mh);
  if (ec.HasException()) return;
  if (mh.mh_bHasComment && pss != nullptr) pss->ss_strGzipComment = mh.mh_strComment;
  const SQUAD sqBase = strm.GetPos();
  const SQUAD sqLeft = (SQUAD)strm.GetSize() - sqBase;
  // Every member ends with its 8-byte trailer.
  if (sqLeft < 8) {
    ec.SetErrorF("Invalid zip header");
    return;
  }
  // A writer over a layer that cannot seek back (a signed one) leaves the
  // sizes 0; the data then tells them.
  gz_bHasSizes = mh.mh_bHasSizes && !(mh.mh_ulPacked == 0 && mh.mh_ulUnpacked == 0 && sqLeft > 8);
  gz_ulSizesPacked = mh.mh_ulPacked;
  gz_ulSizesUnpacked = mh.mh_ulUnpacked;
  gz_za.za_pstrm = &strm;
  gz_za.za_strName = strm.GetDescription();
  gz_za.za_iStart = (INDEX)sqBase;
  SZipEntry ze;
  ze.ze_pza = &gz_za;
  ze.ze_strName = gz_za.za_strName;
  // Compressed bytes come from the whole rest: further members may follow.
  ze.ze_ulPacked = (ULONG)sqLeft;
  if (!Initialize(ze, 0)) {
    ec.SetErrorF("Failed to initialized zlib stream");
    return;
  }
  if (gz_bHasSizes && (SQUAD)gz_ulSizesPacked + 8 == sqLeft) {
    // One member that fills the layer, as its sizes say: they are checked
    // against the data as it is read to its end.
    if (!zipCheckUnpackedSize_t(ec, ze.ze_strName, gz_ulSizesUnpacked)) return;
    if (!zipIsPlausibleSize(gz_ulSizesPacked, gz_ulSizesUnpacked) || (gz_ulSizesPacked == 0 && gz_ulSizesUnpacked != 0)) {
      ec.SetErrorF("Invalid zip header");
      return;
    }
    zs_ze.ze_ulUnpacked = gz_ulSizesUnpacked;
    // Layers written empty before they held an end block have no deflate data.
    if (gz_ulSizesPacked == 0) zs_bDataEnded = TRUE;
    return;
  }
  // Several members, padding, or no sizes: one pass finds the size.
  gz_bHeaderDone = TRUE;
  const ULONG ulUnpacked = MeasureMembers_t(ec);
  if (ec.HasException()) return;
  if (!zipCheckUnpackedSize_t(ec, ze.ze_strName, ulUnpacked)) return;
  zs_ze.ze_ulUnpacked = ulUnpacked;
  Restart();
}

ULONG CGzStreamImp::MeasureMembers_t(CExceptionContext &ec) {
  std::vector<UBYTE> aubScratch(16 * 1024);
  for (;;) {
    const ULONG ulMade = InflateSome_t(ec, aubScratch.data(), (ULONG)aubScratch.size(), "Error reading from zip");
    if (ec.HasException()) return 0;
    if (ulMade == 0) return zs_ulProduced;
    if (zs_ulProduced > ZIP_MAX_UNPACKED) {
      zipCheckUnpackedSize_t(ec, zs_ze.ze_strName, zs_ulProduced, ~0ULL);
      return 0;
    }
  }
}

BOOL CGzStreamImp::OnDataEnd_t(CExceptionContext &ec) {
  const CString &strName = zs_ze.ze_strName;
  const INDEX iMember = zs_iMember + 1;
  const ULONG ulRegionEnd = zs_ze.ze_ulOffset + zs_ze.ze_ulPacked;
  const ULONG ulEnd = zs_ulCompressed - zs_zs.avail_in;
  if ((UQUAD)ulEnd + 8 > ulRegionEnd) {
    ec.SetFileError(CString::PrintF("The trailer of gzip member %1 is cut short.", iMember), strName);
    return FALSE;
  }
  UBYTE aubTrailer[8];
  ReadSource_t(ec, ulEnd, aubTrailer, 8);
  if (ec.HasException()) return FALSE;
  if (GetULONG(aubTrailer) != zs_ulMemberCRC) {
    ec.SetFileError(CString::PrintF("CRC-32 of gzip member %1 does not match the data.", iMember), strName);
    return FALSE;
  }
  if (GetULONG(aubTrailer + 4) != zs_ulMemberSize) {
    ec.SetFileError(CString::PrintF("Size in the trailer of gzip member %1 does not match the data.", iMember), strName);
    return FALSE;
  }
  if (zs_iMember == 0 && gz_bHasSizes &&
      (ulEnd - zs_ze.ze_ulOffset != gz_ulSizesPacked || zs_ulMemberSize != gz_ulSizesUnpacked)) {
    ec.SetFileError("The \"DR\" sizes of gzip member 1 do not match the data.", strName);
    return FALSE;
  }
  // After a member: the end, another member, or zero bytes to the end.
  const ULONG ulNext = ulEnd + 8;
  if (ulNext == ulRegionEnd) return FALSE;
  UBYTE aubMagic[3] = {};
  const ULONG ulMagic = std::min((ULONG)3, ulRegionEnd - ulNext);
  ReadSource_t(ec, ulNext, aubMagic, ulMagic);
  if (ec.HasException()) return FALSE;
  if (ulMagic == 3 && aubMagic[0] == 31 && aubMagic[1] == 139 && aubMagic[2] == 8) {
    CStream &strm = *zs_ze.ze_pza->za_pstrm;
    strm.SetPos_t(ec, (SLONG)(SourceBase() + ulNext));
    SGzMemberHeader mh;
    if (!ec.HasException()) ReadMemberHeader_t(ec, strm, mh);
    if (ec.HasException()) return FALSE;
    zs_ulCompressed = (ULONG)(strm.GetPos() - SourceBase());
    zs_zs.avail_in = 0;
    inflateReset(&zs_zs);
    zs_iMember++;
    zs_ulMemberCRC = crc32(0, Z_NULL, 0);
    zs_ulMemberSize = 0;
    return TRUE;
  }
  zs_zs.avail_in = 0;
  for (ULONG ul = ulNext; ul < ulRegionEnd;) {
    const ULONG ulChunk = std::min((ULONG)1024, ulRegionEnd - ul);
    ReadSource_t(ec, ul, zs_pubBuffer, ulChunk);
    if (ec.HasException()) return FALSE;
    for (ULONG i = 0; i < ulChunk; i++) {
      if (zs_pubBuffer[i] != 0) {
        ec.SetFileError(CString::PrintF("Unexpected data after gzip member %1.", iMember), strName);
        return FALSE;
      }
    }
    ul += ulChunk;
  }
  return FALSE;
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
    // Faults of the data found while sizing it name the stream themselves.
    if (gz_bHeaderDone) {
      conError("%1\n", ec.GetText());
    } else {
      conError("Failed to read gzip header: %1\n", ec.GetText());
    }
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
