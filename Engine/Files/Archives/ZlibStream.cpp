#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Sync/Sync.h"
#include <algorithm>
#include <cstring>

#define ZS_BUFFER_SIZE 1024
#define ZS_SKIP_SIZE 256

CZlibStreamImp::CZlibStreamImp() {
  memset(&zs_zs, 0, sizeof(zs_zs));
}

CZlibStreamImp::~CZlibStreamImp() {
  CSyncLock sl(filGetFileSystemLock());
  End();
  delete[] zs_pubBuffer;
}

void CZlibStreamImp::End(void) {
  if (zs_iMode == 0) inflateEnd(&zs_zs);
  if (zs_iMode == 1) deflateEnd(&zs_zs);
  zs_iMode = -1;
}

BOOL CZlibStreamImp::Initialize(const SZipEntry &ze, INDEX iMode) {
  zs_ze = ze;
  zs_ulCompressed = ze.ze_ulOffset;
  zs_slPos = 0;
  if (zs_pubBuffer == nullptr) zs_pubBuffer = new UBYTE[ZS_BUFFER_SIZE];
  memset(&zs_zs, 0, sizeof(zs_zs));
  const int iResult = iMode == 1 ? deflateInit2(&zs_zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY)
                                 : inflateInit2(&zs_zs, -15);
  if (iResult != Z_OK) return FALSE;
  zs_iMode = iMode;
  return TRUE;
}

ULONG CZlibStreamImp::Refill_t(CExceptionContext &ec) {
  const ULONG ulFetched = zs_ulCompressed - zs_ze.ze_ulOffset;
  const ULONG ulCount = std::min((ULONG)ZS_BUFFER_SIZE, zs_ze.ze_ulPacked - std::min(ulFetched, zs_ze.ze_ulPacked));
  zs_zs.next_in = zs_pubBuffer;
  zs_zs.avail_in = 0;
  if (ulCount == 0) return 0;
  CStream &strm = *zs_ze.ze_pza->za_pstrm;
  strm.SetPos_t(ec, (SLONG)(SourceBase() + zs_ulCompressed));
  if (ec.HasException()) return 0;
  // Compressed bytes are not content read: the count of bytes read is not raised.
  strm.GetImp()->Read_t(ec, zs_pubBuffer, (SLONG)ulCount);
  if (ec.HasException()) return 0;
  zs_ulCompressed += ulCount;
  zs_zs.avail_in = ulCount;
  return ulCount;
}

BOOL CZlibStreamImp::Inflate_t(CExceptionContext &ec, UBYTE *pubOut, ULONG ulCount) {
  zs_zs.next_out = pubOut;
  zs_zs.avail_out = ulCount;
  while (zs_zs.avail_out > 0) {
    if (zs_zs.avail_in == 0) {
      Refill_t(ec);
      if (ec.HasException()) return FALSE;
    }
    const uInt ctOutBefore = zs_zs.avail_out, ctInBefore = zs_zs.avail_in;
    const int iResult = inflate(&zs_zs, Z_SYNC_FLUSH);
    if (iResult == Z_STREAM_END) return zs_zs.avail_out == 0;
    if (iResult != Z_OK && iResult != Z_BUF_ERROR) return FALSE;
    // Neither output nor input moved: the packed data is used up.
    if (zs_zs.avail_out == ctOutBefore && zs_zs.avail_in == ctInBefore && zs_zs.avail_in == 0) return FALSE;
  }
  return TRUE;
}

void CZlibStreamImp::Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  CSyncLock sl(filGetFileSystemLock());
  if (CODEGUARD_CHECK(zs_iMode != 0)) return;
  if (zs_slPos < 0) {
    ec.SetFileError("Trying to read ahead of the file start.\n", zs_ze.ze_strName);
    return;
  }
  if (zs_slPos >= (SLONG)zs_ze.ze_ulUnpacked) {
    ec.SetFileError("Trying to read behind the end of file.\n", zs_ze.ze_strName);
    return;
  }
  if (slCount <= 0) return;
  slCount = std::min(slCount, (SLONG)zs_ze.ze_ulUnpacked - zs_slPos);
  if (zs_ze.ze_ulFlags & ZEF_STORED) {
    CStream &strm = *zs_ze.ze_pza->za_pstrm;
    strm.SetPos_t(ec, (SLONG)(SourceBase() + zs_ze.ze_ulOffset + zs_slPos));
    if (ec.HasException()) return;
    strm.GetImp()->Read_t(ec, pvBuffer, slCount);
    if (!ec.HasException()) zs_slPos += slCount;
    return;
  }
  // Backwards: start over from the entry's first byte.
  if ((uLong)zs_slPos < zs_zs.total_out) {
    inflateReset(&zs_zs);
    zs_ulCompressed = zs_ze.ze_ulOffset;
    zs_zs.avail_in = 0;
  }
  UBYTE aubSkip[ZS_SKIP_SIZE];
  while (zs_zs.total_out < (uLong)zs_slPos) {
    const ULONG ulSkip = (ULONG)std::min((uLong)ZS_SKIP_SIZE, (uLong)zs_slPos - zs_zs.total_out);
    if (!Inflate_t(ec, aubSkip, ulSkip)) {
      if (!ec.HasException()) ec.SetErrorF("Error seeking in zip");
      return;
    }
  }
  if (!Inflate_t(ec, (UBYTE *)pvBuffer, (ULONG)slCount)) {
    if (!ec.HasException()) ec.SetErrorF("Error reading from zip");
    return;
  }
  zs_slPos += slCount;
}

void CZlibStreamImp::Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  Read_t(ec, pvBuffer, slCount);
  if (ec.HasException()) return;
  zs_slPos -= slCount;
}

void CZlibStreamImp::Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
  CSyncLock sl(filGetFileSystemLock());
  if (zs_iMode != 1) {
    ec.SetErrorF("Zip stream isn't opened for write");
    return;
  }
  if (slCount <= 0) return;
  zs_zs.next_in = (Bytef *)pvBuffer;
  zs_zs.avail_in = (uInt)slCount;
  CStream &strm = *zs_ze.ze_pza->za_pstrm;
  for (;;) {
    zs_zs.next_out = zs_pubBuffer;
    zs_zs.avail_out = ZS_BUFFER_SIZE;
    if (deflate(&zs_zs, Z_NO_FLUSH) == Z_STREAM_ERROR) {
      ec.SetErrorF("Error deflating");
      return;
    }
    const ULONG ulProduced = ZS_BUFFER_SIZE - zs_zs.avail_out;
    if (ulProduced > 0) {
      strm.Write_t(ec, zs_pubBuffer, (SLONG)ulProduced);
      if (ec.HasException()) return;
      zs_ze.ze_ulPacked += ulProduced;
    }
    if (ulProduced == 0 && zs_zs.avail_in == 0) break;
    if (zs_zs.avail_in == 0 && zs_zs.avail_out > 0) break;
  }
  zs_ze.ze_ulUnpacked += (ULONG)slCount;
}

static void RefuseSeekWhileWriting(CExceptionContext &ec) {
  ec.SetErrorF("Cannot seek in write mode");
}

void CZlibStreamImp::SetPos_t(CExceptionContext &ec, SLONG slOffset) {
  if (zs_iMode == 1) return RefuseSeekWhileWriting(ec);
  if (slOffset < 0) {
    ec.SetFileError("Trying to read ahead of the file start.\n", zs_ze.ze_strName);
    return;
  }
  zs_slPos = slOffset;
}

void CZlibStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG slOffset) {
  if (zs_iMode == 1) return RefuseSeekWhileWriting(ec);
  SetPos_t(ec, (SLONG)std::clamp((SQUAD)zs_ze.ze_ulUnpacked + slOffset, (SQUAD)-1, (SQUAD)0x7FFFFFFF));
}

void CZlibStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG slOffset) {
  if (zs_iMode == 1) return RefuseSeekWhileWriting(ec);
  SetPos_t(ec, (SLONG)std::clamp((SQUAD)zs_slPos + slOffset, (SQUAD)-1, (SQUAD)0x7FFFFFFF));
}

void CZlibStreamImp::SetSize_t(CExceptionContext &ec, SLONG slSize) {
  (void)slSize;
  ec.SetErrorF("Cannot set size to zip stream!");
}

void CZlibStreamImp::Finish_t(CExceptionContext &ec) {
  CSyncLock sl(filGetFileSystemLock());
  // Nothing written: no deflate data at all, so the sizes stay 0.
  if (zs_iMode == 1 && zs_ze.ze_ulUnpacked > 0) {
    CStream &strm = *zs_ze.ze_pza->za_pstrm;
    zs_zs.next_in = nullptr;
    zs_zs.avail_in = 0;
    for (;;) {
      zs_zs.next_out = zs_pubBuffer;
      zs_zs.avail_out = ZS_BUFFER_SIZE;
      const int iResult = deflate(&zs_zs, Z_FINISH);
      if (iResult != Z_OK && iResult != Z_STREAM_END) {
        ec.SetErrorF("Error deflating");
        return;
      }
      const ULONG ulProduced = ZS_BUFFER_SIZE - zs_zs.avail_out;
      if (ulProduced > 0) {
        strm.Write_t(ec, zs_pubBuffer, (SLONG)ulProduced);
        if (ec.HasException()) return;
        zs_ze.ze_ulPacked += ulProduced;
      }
      if (iResult == Z_STREAM_END) break;
    }
  }
  End();
}

INDEX CZlibStreamImp::ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) {
  if (filIsFileSystemLockHeldElsewhere()) return 0;
  CSyncLock sl(filGetFileSystemLock());
  if (CODEGUARD_CHECK(zs_iMode != 0)) return 0;
  if (zs_slPos < 0) {
    ec.SetFileError("Trying to read ahead of the file start.\n", zs_ze.ze_strName);
    return 0;
  }
  const BOOL bStored = (zs_ze.ze_ulFlags & ZEF_STORED) != 0;
  if (!bStored && pvBuffer != nullptr) {
    ec.SetFileError("Trying to read ahead into a buffer from a compressed file. This is not supported.\n",
                    zs_ze.ze_strName);
    return 0;
  }
  if ((ULONG)zs_slPos >= zs_ze.ze_ulPacked) return 0;
  const SLONG slAhead = (SLONG)std::min((ULONG)std::max(slCount, (SLONG)0), zs_ze.ze_ulPacked - (ULONG)zs_slPos);
  CStream &strm = *zs_ze.ze_pza->za_pstrm;
  // A deflated entry hints from its next compressed byte.
  const SQUAD sqFrom = SourceBase() + (bStored ? zs_ze.ze_ulOffset + (ULONG)zs_slPos : zs_ulCompressed);
  strm.SetPos_t(ec, (SLONG)sqFrom);
  if (ec.HasException()) return 0;
  const INDEX iResult = strm.ReadAhead_t(ec, slAhead, pvBuffer);
  if (iResult == 1 && pvBuffer != nullptr) zs_slPos += slAhead;
  return iResult;
}

// ---- one-shot compression

CzlibCompressor zlib_Compressor;

SLONG CzlibCompressor::CompressBound(SLONG slSize) {
  return (SLONG)(32.0 + (DOUBLE)slSize * (DOUBLE)1.1f);
}

BOOL CzlibCompressor::Compress(const void *pvSource, SLONG slSource, void *pvDest, SLONG &slDest) {
  if (slSource < 0 || slDest < 0) return FALSE;
  uLongf ulDest = (uLongf)slDest;
  if (compress((Bytef *)pvDest, &ulDest, (const Bytef *)pvSource, (uLong)slSource) != Z_OK) return FALSE;
  slDest = (SLONG)ulDest;
  return TRUE;
}

BOOL CzlibCompressor::Decompress(const void *pvSource, SLONG slSource, void *pvDest, SLONG &slDest) {
  if (slSource < 0 || slDest < 0) return FALSE;
  uLongf ulDest = (uLongf)slDest;
  if (uncompress((Bytef *)pvDest, &ulDest, (const Bytef *)pvSource, (uLong)slSource) != Z_OK) return FALSE;
  slDest = (SLONG)ulDest;
  return TRUE;
}
