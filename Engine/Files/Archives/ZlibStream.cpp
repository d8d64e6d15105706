/*
 * Reads and writes raw deflate data that lies in a region of another stream, and compresses whole
 * memory blocks in one call. A read passes from Read_t through Produce_t and InflateSome_t to
 * Refill_t, which fetches the packed bytes; stored entries bypass zlib. Seeking just moves
 * zs_slPos, and the next read catches up by inflating and discarding. Initialize must succeed
 * before any data moves, and a writer must call Finish_t, or the end of the deflate data is not
 * written. Reading, writing and finishing hold the file-system lock.
 */
#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Sync/Sync.h"
#include <algorithm>
#include <cstring>
#include "Platform/PlatformSystemInfo.h"

#define ZS_BUFFER_SIZE 1024
#define ZS_SKIP_SIZE 256
// Each inflate call produces at most this much: a caller reading in pieces
// costs no more than its pieces, and a long read is broken into steps.
#define ZS_PIECE_SIZE (64 * 1024)
// Below this, an unpacked size never needs asking the system for memory.
#define ZS_SMALL_UNPACKED (64ULL << 20)

UQUAD zipGetFreeMemoryForUnpacking(void) {
  SPlatformMemoryInfo mi;
  // A reported zero counts as unknown, like a failed query, and all bits set then lets every size
  // pass the memory test.
  if (!pltGetMemoryInfo(mi, nullptr) || mi.mi_uqFreeBytes == 0) return ~0ULL;
  return mi.mi_uqFreeBytes / 2;
}

BOOL zipCheckUnpackedSize_t(CExceptionContext &ec, const char *strName, UQUAD uqUnpacked, UQUAD uqMemory) {
  if (uqUnpacked > ZIP_MAX_UNPACKED) {
    ec.SetFileError(CString::PrintF("Unpacked size of %1 bytes is over the limit of %2 bytes.", uqUnpacked,
                                    (UQUAD)ZIP_MAX_UNPACKED),
                    strName);
    return FALSE;
  }
  if (uqUnpacked > uqMemory) {
    // Both figures are cut down to whole MB, so two sizes less than 1 MB apart can print as the
    // same number.
    ec.SetFileError(CString::PrintF("Unpacked size of %1 MB is more than the %2 MB of free memory it may take.",
                                    uqUnpacked >> 20, uqMemory >> 20),
                    strName);
    return FALSE;
  }
  return TRUE;
}

// The memory figure is asked for only when a size could matter.
BOOL zipCheckUnpackedSize_t(CExceptionContext &ec, const char *strName, UQUAD uqUnpacked) {
  // A size of exactly 64 MB still skips the query; one byte more asks for it.
  const UQUAD uqMemory = uqUnpacked > ZS_SMALL_UNPACKED ? zipGetFreeMemoryForUnpacking() : ~0ULL;
  return zipCheckUnpackedSize_t(ec, strName, uqUnpacked, uqMemory);
}

CZlibStreamImp::CZlibStreamImp() {
  // Null allocator fields make zlib use its own default allocation, so they must be cleared before
  // an init call.
  memset(&zs_zs, 0, sizeof(zs_zs));
}

CZlibStreamImp::~CZlibStreamImp() {
  CSyncLock sl(filGetFileSystemLock());
  // Frees the zlib state without flushing it: deflate output still pending is dropped when
  // Finish_t was not called.
  End();
  delete[] zs_pubBuffer;
}

void CZlibStreamImp::End(void) {
  if (zs_iMode == 0) inflateEnd(&zs_zs);
  if (zs_iMode == 1) deflateEnd(&zs_zs);
  // Makes a repeated call harmless, as when the destructor runs after Finish_t.
  zs_iMode = -1;
}

BOOL CZlibStreamImp::Initialize(const SZipEntry &ze, INDEX iMode) {
  zs_ze = ze;
  if (zs_pubBuffer == nullptr) zs_pubBuffer = new UBYTE[ZS_BUFFER_SIZE];
  memset(&zs_zs, 0, sizeof(zs_zs));
  // Negative window bits select raw deflate with a 32 KB window and no header or checksum, which
  // is why the CRC-32 is kept by this class.
  const int iResult = iMode == 1 ? deflateInit2(&zs_zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY)
                                 : inflateInit2(&zs_zs, -15);
  if (iResult != Z_OK) return FALSE;
  // Set after zlib accepted the state, so that End does not release one that failed to initialize.
  zs_iMode = iMode;
  zs_slPos = 0;
  zs_ulStoredChecked = 0;
  Restart();
  return TRUE;
}

// Leaves zs_slPos alone: Read_t restarts for a backward seek and then inflates up to that position
// again.
void CZlibStreamImp::Restart(void) {
  if (zs_iMode == 0) inflateReset(&zs_zs);
  zs_ulCompressed = zs_ze.ze_ulOffset;
  zs_zs.avail_in = 0;
  zs_ulProduced = 0;
  zs_iMember = 0;
  zs_ulMemberCRC = crc32(0, Z_NULL, 0);
  zs_ulMemberSize = 0;
  zs_bDataEnded = FALSE;
}

void CZlibStreamImp::ReadSource_t(CExceptionContext &ec, ULONG ulOffset, void *pv, ULONG ulCount) {
  CStream &strm = *zs_ze.ze_pza->za_pstrm;
  // Seeks before each read, so it does not matter where other users of the source left its
  // position. An archive starting at 500 with offset 40 is read from 540.
  strm.SetPos_t(ec, (SLONG)(SourceBase() + ulOffset));
  // Compressed bytes are not content read: the count of bytes read is not raised.
  if (!ec.HasException() && ulCount > 0) strm.GetImp()->Read_t(ec, pv, (SLONG)ulCount);
}

ULONG CZlibStreamImp::Refill_t(CExceptionContext &ec) {
  const ULONG ulRegionEnd = zs_ze.ze_ulOffset + zs_ze.ze_ulPacked;
  // The inner minimum keeps the unsigned subtraction from wrapping past the region's end. A packed
  // size of 2500 is fetched as 1024, 1024 and 452 bytes, then 0.
  const ULONG ulCount = std::min((ULONG)ZS_BUFFER_SIZE, ulRegionEnd - std::min(zs_ulCompressed, ulRegionEnd));
  zs_zs.next_in = zs_pubBuffer;
  zs_zs.avail_in = 0;
  if (ulCount == 0) return 0;
  ReadSource_t(ec, zs_ulCompressed, zs_pubBuffer, ulCount);
  if (ec.HasException()) return 0;
  zs_ulCompressed += ulCount;
  zs_zs.avail_in = ulCount;
  return ulCount;
}

ULONG CZlibStreamImp::InflateSome_t(CExceptionContext &ec, UBYTE *pubOut, ULONG ulMax, const char *strFailure) {
  for (;;) {
    if (zs_bDataEnded) return 0;
    if (zs_zs.avail_in == 0) {
      Refill_t(ec);
      if (ec.HasException()) return 0;
      // The region is used up before the deflate data ended: cut short.
      if (zs_zs.avail_in == 0) {
        ec.SetFileError(strFailure, zs_ze.ze_strName);
        return 0;
      }
    }
    zs_zs.next_out = pubOut;
    zs_zs.avail_out = std::min(ulMax, (ULONG)ZS_PIECE_SIZE);
    const uInt ctOut = zs_zs.avail_out, ctIn = zs_zs.avail_in;
    const int iResult = inflate(&zs_zs, Z_NO_FLUSH);
    const ULONG ulMade = ctOut - zs_zs.avail_out;
    if (ulMade > 0) {
      // Checksum and size must include this piece before OnDataEnd_t compares them.
      zs_ulMemberCRC = crc32(zs_ulMemberCRC, pubOut, ulMade);
      zs_ulMemberSize += ulMade;
      zs_ulProduced += ulMade;
    }
    if (iResult == Z_STREAM_END) {
      // TRUE from OnDataEnd_t means that another member is set up, so the data goes on. Bytes made
      // in this step are returned first; with none, the loop either starts that member or returns
      // 0 for the end.
      if (!OnDataEnd_t(ec) && !ec.HasException()) zs_bDataEnded = TRUE;
      if (ec.HasException()) return 0;
      if (ulMade > 0) return ulMade;
      continue;
    }
    // Neither input nor output moved with both at hand: the data is damaged.
    const BOOL bStuck = ulMade == 0 && ctOut > 0 && zs_zs.avail_in == ctIn;
    // Z_BUF_ERROR alone is not fatal in zlib, it just reports that no progress was possible; the
    // stuck test decides whether that is damage.
    if ((iResult != Z_OK && iResult != Z_BUF_ERROR) || bStuck) {
      ec.SetFileError(strFailure, zs_ze.ze_strName);
      return 0;
    }
    // Input used up without output, such as a block header, goes round again, because a returned 0
    // would be taken for the end of the data.
    if (ulMade > 0 || ctOut == 0) return ulMade;
  }
}

BOOL CZlibStreamImp::Produce_t(CExceptionContext &ec, UBYTE *pubOut, ULONG ulCount, const char *strFailure) {
  // Joins the short counts of InflateSome_t into the exact count: 150000 bytes take at least three
  // steps, of at most 65536, 65536 and 18928.
  while (ulCount > 0) {
    const ULONG ulMade = InflateSome_t(ec, pubOut, ulCount, strFailure);
    if (ec.HasException()) return FALSE;
    if (ulMade == 0) {
      ec.SetFileError("Compressed data ends before its size.", zs_ze.ze_strName);
      return FALSE;
    }
    pubOut += ulMade;
    ulCount -= ulMade;
  }
  return TRUE;
}

void CZlibStreamImp::CheckDataEnd_t(CExceptionContext &ec) {
  // The end marker, trailers and empty members after the last byte: nothing
  // more may come out.
  UBYTE ubExtra = 0;
  while (!zs_bDataEnded) {
    const ULONG ulMade = InflateSome_t(ec, &ubExtra, 1, "Error reading from zip");
    if (ec.HasException()) return;
    if (ulMade > 0) {
      ec.SetFileError("Compressed data runs past its size.", zs_ze.ze_strName);
      return;
    }
  }
}

void CZlibStreamImp::ReadStored_t(CExceptionContext &ec, UBYTE *pubOut, SLONG slCount) {
  ReadSource_t(ec, zs_ze.ze_ulOffset + (ULONG)zs_slPos, pubOut, (ULONG)slCount);
  if (ec.HasException()) return;
  // The CRC-32 covers what was read from the first byte on without a gap
  // (a read from the start, after a peek there, begins it again).
  if (zs_slPos == 0) zs_ulStoredChecked = 0;
  // Reads of 100 bytes at 0 and at 100 bring the covered count to 200; a read at 300 then changes
  // neither the count nor the CRC.
  if ((ULONG)zs_slPos == zs_ulStoredChecked) {
    if (zs_ulStoredChecked == 0) zs_ulMemberCRC = crc32(0, Z_NULL, 0);
    zs_ulMemberCRC = crc32(zs_ulMemberCRC, pubOut, (uInt)slCount);
    zs_ulStoredChecked += (ULONG)slCount;
    if (zs_ulStoredChecked == zs_ze.ze_ulUnpacked && zs_ulMemberCRC != zs_ze.ze_ulCRC) {
      zs_ulStoredChecked = 0;
      ec.SetFileError("CRC-32 does not match the data.", zs_ze.ze_strName);
    }
  }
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
  // Comes after the position checks, so a zero-byte read at the end of the file fails while one
  // inside it returns quietly.
  if (slCount <= 0) return;
  // What there is is delivered; a read that runs past the end still fails,
  // so that no caller takes its buffer's old bytes for data.
  const SLONG slLeft = (SLONG)zs_ze.ze_ulUnpacked - zs_slPos;
  const BOOL bPastEnd = slCount > slLeft;
  const SLONG slDeliver = bPastEnd ? slLeft : slCount;
  if (zs_ze.ze_ulFlags & ZEF_STORED) {
    ReadStored_t(ec, (UBYTE *)pvBuffer, slDeliver);
  } else {
    // Backwards: start over from the entry's first byte.
    if ((ULONG)zs_slPos < zs_ulProduced) Restart();
    UBYTE aubSkip[ZS_SKIP_SIZE];
    // Deflate data cannot be entered in the middle, so skipped bytes are inflated too, which also
    // keeps the CRC complete. With 5000 bytes produced, a read at 4000 restarts and skips 15
    // pieces of 256 and one of 160.
    while (zs_ulProduced < (ULONG)zs_slPos && !ec.HasException()) {
      Produce_t(ec, aubSkip, std::min((ULONG)ZS_SKIP_SIZE, (ULONG)zs_slPos - zs_ulProduced), "Error seeking in zip");
    }
    if (!ec.HasException()) Produce_t(ec, (UBYTE *)pvBuffer, (ULONG)slDeliver, "Error reading from zip");
    // Size and CRC can be judged only when all bytes are out, so the read that reaches the last
    // one runs the checks.
    if (!ec.HasException() && zs_ulProduced == zs_ze.ze_ulUnpacked) CheckDataEnd_t(ec);
    // A failed check must not pass on the next attempt with a later prefix.
    if (ec.HasException()) Restart();
  }
  if (ec.HasException()) return;
  // The position stays where it was: at 90 of 100 bytes, a read of 20 delivers 10, fails and
  // remains at 90.
  if (bPastEnd) {
    ec.SetFileError("Trying to read behind the end of file.\n", zs_ze.ze_strName);
    return;
  }
  zs_slPos += slCount;
}

void CZlibStreamImp::Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  CSyncLock sl(filGetFileSystemLock());
  const SLONG slPos = zs_slPos;
  // Read_t takes the same lock again, so one thread must be able to nest it. After a peek in a
  // deflated entry the produced count is ahead of the position, and the next read there restarts.
  Read_t(ec, pvBuffer, slCount);
  zs_slPos = slPos;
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
    // Z_BUF_ERROR is let through: it arises when a full buffer forced another round and nothing
    // was left to put out.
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
    // Space left in the buffer shows that deflate has no more output for now. A full buffer may
    // hide more, so it takes another round. Input that deflate still holds back comes out in later
    // writes or in Finish_t.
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
  // A position past the end is accepted here, and the next read fails on it.
  zs_slPos = slOffset;
}

void CZlibStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG slOffset) {
  if (zs_iMode == 1) return RefuseSeekWhileWriting(ec);
  // The sum is made in 64 bits and then clamped. With size 100 and offset -150 it is -50, which
  // becomes -1 and is refused by SetPos_t.
  SetPos_t(ec, (SLONG)std::clamp((SQUAD)zs_ze.ze_ulUnpacked + slOffset, (SQUAD)-1, (SQUAD)0x7FFFFFFF));
}

void CZlibStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG slOffset) {
  if (zs_iMode == 1) return RefuseSeekWhileWriting(ec);
  // Position 2147483000 plus 1000 stops at 2147483647 instead of wrapping to a negative one.
  SetPos_t(ec, (SLONG)std::clamp((SQUAD)zs_slPos + slOffset, (SQUAD)-1, (SQUAD)0x7FFFFFFF));
}

void CZlibStreamImp::SetSize_t(CExceptionContext &ec, SLONG slSize) {
  (void)slSize;
  ec.SetErrorF("Cannot set size to zip stream!");
}

void CZlibStreamImp::Finish_t(CExceptionContext &ec) {
  CSyncLock sl(filGetFileSystemLock());
  // Even with nothing written the deflate data ends with its empty final
  // block, so that the result is a valid stream for every reader.
  if (zs_iMode == 1) {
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
      // Z_OK means the buffer filled before the end was written, so deflate is called again until
      // it reports the stream's end.
      if (iResult == Z_STREAM_END) break;
    }
  }
  // Closes the stream, so a later Write_t is refused and a second Finish_t does nothing. After a
  // failure above the mode stays 1, and the destructor releases the state.
  End();
}

INDEX CZlibStreamImp::ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) {
  // Returns at once instead of waiting for another thread, since reading ahead is optional.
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
  // A mere hint leaves the position alone; it moves only when the bytes went to the caller's
  // buffer.
  if (iResult == 1 && pvBuffer != nullptr) zs_slPos += slAhead;
  return iResult;
}

// ---- one-shot compression

CzlibCompressor zlib_Compressor;

SLONG CzlibCompressor::CompressBound(SLONG slSize) {
  // Allows a tenth more than the source plus 32 bytes: 1000 bytes give 1132.
  return (SLONG)(32.0 + (DOUBLE)slSize * (DOUBLE)1.1f);
}

BOOL CzlibCompressor::Compress(const void *pvSource, SLONG slSource, void *pvDest, SLONG &slDest) {
  if (slSource < 0 || slDest < 0) return FALSE;
  // slDest brings in the room at pvDest and takes out the size used; on failure it keeps its old
  // value. The result has a zlib header and checksum, unlike the raw data of the streams above.
  uLongf ulDest = (uLongf)slDest;
  if (compress((Bytef *)pvDest, &ulDest, (const Bytef *)pvSource, (uLong)slSource) != Z_OK) return FALSE;
  slDest = (SLONG)ulDest;
  return TRUE;
}

BOOL CzlibCompressor::Decompress(const void *pvSource, SLONG slSource, void *pvDest, SLONG &slDest) {
  if (slSource < 0 || slDest < 0) return FALSE;
  uLongf ulDest = (uLongf)slDest;
  // The room given must hold the whole unpacked block, whose size the caller has to know, or the
  // call fails; pvDest may then be partly written.
  if (uncompress((Bytef *)pvDest, &ulDest, (const Bytef *)pvSource, (uLong)slSource) != Z_OK) return FALSE;
  slDest = (SLONG)ulDest;
  return TRUE;
}
