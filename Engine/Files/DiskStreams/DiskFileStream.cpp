/*
 * Reads and writes disk files by absolute offset, with the position kept in dfs_slPos. A read
 * takes whole sectors missing from the shared cache straight into the caller's memory and copies
 * the rest out of cache slots; after a small sequential read it also shows the following bytes as
 * a span. Writes gather in a buffer that follows dfs_slPos and reach the file through
 * WriteDirect_t. The span and the buffer both hold progress that dfs_slPos does not show yet, so
 * operations that use or move it settle them first with EndSpan and Flush_t.
 */
#include "Engine/Files/DiskStreams/DiskFileStream.h"
#include "Engine/Files/DiskStreams/SectorCache.h"
#include "Engine/Files/FileSystems/DiskNameIndex.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Sync/Sync.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

INDEX fil_iWriteBufferKB = 32;

// The most a window holds: enough for many small reads, small enough that a
// run that stops early copied little in vain.
static const SLONG DFS_SPAN_WINDOW = 8192;
// Reads below this size are the small pieces a window serves.
static const SLONG DFS_SMALL_READ = 1024;

CDiskFileStreamImp::~CDiskFileStreamImp() {
  CExceptionContext ec;
  // A destructor has no caller to hand an error to, so the last buffered bytes are written under a
  // local context and a failure goes to the console.
  Flush_t(ec);
  if (ec.HasException()) conError("%1\n", ec.GetText());
  if (dfs_pubWriteBuffer != nullptr) memFree(dfs_pubWriteBuffer);
  if (dfs_pubSpanBuffer != nullptr) memFree(dfs_pubSpanBuffer);
  // Reads queued for this stream may still be using dfs_fd. scReleaseStream waits for them, so it
  // must run before the close.
  if (IsReading()) scReleaseStream(*this);
  if (dfs_fd >= 0) close(dfs_fd);
}

void CDiskFileStreamImp::Open_t(CExceptionContext &ec, const char *strPath, const char *strMode) {
  const CString strSystem = dnxResolve(filGetSystemPath(strPath));
  // Callers pass "r", "w" or "a" in either case; any other mode leaves iFlags at -1 and is
  // reported as EINVAL without calling open.
  const CString strBinaryMode = CString(strNonNull(strMode)) + "b";
  int iFlags = -1;
  if (strCompareNoCase(strBinaryMode, "rb") == 0) {
    iFlags = O_RDONLY;
  } else if (strCompareNoCase(strBinaryMode, "wb") == 0) {
    iFlags = O_WRONLY | O_CREAT | O_TRUNC;
  } else if (strCompareNoCase(strBinaryMode, "ab") == 0) {
    // Neither O_TRUNC nor O_APPEND: the old content stays, and writes land at the end because
    // dfs_slPos is set there below.
    iFlags = O_WRONLY | O_CREAT;
  }
  const int fd = iFlags < 0 ? -1 : open(strSystem, iFlags | O_CLOEXEC, 0666);
  if (fd < 0) {
    ec.SetErrorF("%1: Cannot open file (error code: %2)", strNonNull(strPath), (INDEX)(iFlags < 0 ? EINVAL : errno));
    return;
  }
  struct stat st;
  // A folder can be opened with O_RDONLY, so the type is checked after the open and only regular
  // files go on.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const INDEX iError = S_ISDIR(st.st_mode) ? EISDIR : errno;
    close(fd);
    ec.SetErrorF("%1: Cannot get filesize (error code: %2)", strNonNull(strPath), iError);
    return;
  }
  // Compared in 64 bits, before the size is cut down to an SLONG below.
  if ((SQUAD)st.st_size > FIL_MAX_FILE_SIZE) {
    close(fd);
    ec.SetFileError("File is too large (2 GiB at most).", strNonNull(strPath));
    return;
  }
  // O_CREAT may have added a name to the folder, so the name index is told to forget what it holds
  // for it.
  if (iFlags & O_CREAT) dnxForgetFolder(strSystem.GetFileDirectory());
  // Members change only after the checks have passed, so a failed open leaves them as they were.
  dfs_fd = fd;
  dfs_strMode = strToLower(strBinaryMode);
  dfs_slFileSize = (SLONG)st.st_size;
  if (!IsReading()) {
    const INDEX iKB = std::clamp(fil_iWriteBufferKB, (INDEX)0, (INDEX)64);
    dfs_slCapacity = iKB * 1024;
    // With a capacity of 0 the buffer stays null. Write_t then never takes its buffered branch,
    // since no positive count is below 0.
    if (dfs_slCapacity > 0) dfs_pubWriteBuffer = (UBYTE *)memAllocateRaw((size_t)dfs_slCapacity);
    // Appending starts at the end.
    if (dfs_strMode == "ab") dfs_slPos = dfs_slFileSize;
  }
  // The program's own file is read directly; everything else through the
  // I/O thread.
  dfs_bThreaded = strCompareNoCase(strSystem, filGetExecutableSystemPath()) != 0;
  dfs_strName = strPath;
}

void CDiskFileStreamImp::GetDescription(CString &strDescription) {
  strDescription = dfs_strName.IsEmpty() ? CString("<no file stream>") : dfs_strName;
}

void CDiskFileStreamImp::GetSizes(SStreamSizes &ss) {
  ss.ss_slWritten = ss.ss_slWrittenAgain = dfs_slWritten;
  ss.ss_slBacking = dfs_slFileSize;
}

// Both ends only grow: writing 10 bytes at the start of a 100-byte file leaves the file size at
// 100, while the written end becomes 10.
void CDiskFileStreamImp::RaiseSizes(SLONG slEnd) {
  if (dfs_slFileSize < slEnd) dfs_slFileSize = slEnd;
  if (dfs_slWritten < slEnd) dfs_slWritten = slEnd;
}

// pwrite is given the offset, so the descriptor's own position plays no part. dfs_slPos moves only
// once the whole block is written; after a failure it still names the block's start.
void CDiskFileStreamImp::WriteDirect_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
  if (dfs_fd < 0 || dfs_slPos < 0) {
    ec.SetFileError("Error while writing to file. Could not offset the file pointer.", dfs_strName);
    return;
  }
  // Widened first, because near the limit a 32-bit sum would overflow.
  if ((SQUAD)dfs_slPos + slCount > FIL_MAX_FILE_SIZE) {
    ec.SetFileError("Error while writing to file.", dfs_strName);
    return;
  }
  SLONG slDone = 0;
  while (slDone < slCount) {
    // A partial write goes on where it stopped: after 3000 of 8000 bytes, the next call writes
    // 5000 at dfs_slPos + 3000. An interrupted call is repeated.
    const ssize_t ct = pwrite(dfs_fd, (const UBYTE *)pvBuffer + slDone, (size_t)(slCount - slDone),
                              (off_t)dfs_slPos + slDone);
    if (ct < 0 && errno == EINTR) continue;
    if (ct <= 0) {
      ec.SetFileError("Error while writing to file.", dfs_strName);
      return;
    }
    slDone += (SLONG)ct;
  }
  dfs_slPos += slCount;
}

void CDiskFileStreamImp::EndSpan(void) {
  if (si_pubSpanNext == nullptr) return;
  // Position() works from the span pointers, so it must be read before they are cleared. With a
  // window starting at 1000 and 24 bytes taken by the front, dfs_slPos becomes 1024. A second call
  // finds no span and does nothing, so nested operations may each call this.
  dfs_slPos = Position();
  si_pubSpanNext = si_pubSpanEnd = si_pubSpanRoomEnd = nullptr;
}

void CDiskFileStreamImp::ShowSpan(const UBYTE *pubData, SLONG slOffset, SLONG slValid) {
  // The window ends with the valid data or after DFS_SPAN_WINDOW bytes, whichever comes first. For
  // data at offset 0 with 20000 valid bytes, position 15000 shows 5000 bytes and position 1000
  // shows 8192.
  const SLONG slCount = std::min(slOffset + slValid - dfs_slPos, DFS_SPAN_WINDOW);
  if (slCount <= 0) return;
  if (dfs_pubSpanBuffer == nullptr) dfs_pubSpanBuffer = (UBYTE *)memAllocateRaw((size_t)DFS_SPAN_WINDOW);
  // A copy is needed because the slot can go to another stream once the lock is released, while
  // the front reads the span without the lock.
  memcpy(dfs_pubSpanBuffer, pubData + (dfs_slPos - slOffset), (size_t)slCount);
  dfs_slWindowStart = dfs_slPos;
  dfs_slWindowEnd = dfs_slPos + slCount;
  si_pubSpanNext = dfs_pubSpanBuffer;
  si_pubSpanEnd = dfs_pubSpanBuffer + slCount;
  si_pubSpanRoomEnd = dfs_pubSpanBuffer;  // read only: no room
}

void CDiskFileStreamImp::Flush_t(CExceptionContext &ec) {
  if (dfs_slPending == 0) return;
  const SLONG slPending = dfs_slPending;
  // Cleared before the write, so a block that fails is dropped and not tried again by a later
  // flush or the destructor.
  dfs_slPending = 0;
  WriteDirect_t(ec, dfs_pubWriteBuffer, slPending);
}

void CDiskFileStreamImp::Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
  EndSpan();
  if (slCount <= 0) return;
  if (slCount < dfs_slCapacity) {
    // The buffer is emptied before it would become full. With a capacity of 32768, 30000 bytes
    // pending and 3000 more coming, the 30000 are written and the 3000 start the next block.
    if (dfs_slPending + slCount >= dfs_slCapacity) {
      Flush_t(ec);
      if (ec.HasException()) return;
    }
    memcpy(dfs_pubWriteBuffer + dfs_slPending, pvBuffer, (size_t)slCount);
    dfs_slPending += slCount;
    // Buffered bytes count towards the sizes at once, so GetSize keeps up with GetPos before
    // anything is flushed.
    RaiseSizes(dfs_slPos + dfs_slPending);
    return;
  }
  // A block at least as large as the buffer goes around it. The pending bytes belong before it in
  // the file, so they must be written first.
  Flush_t(ec);
  if (ec.HasException()) return;
  WriteDirect_t(ec, pvBuffer, slCount);
  if (!ec.HasException()) RaiseSizes(dfs_slPos);
}

void CDiskFileStreamImp::Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  CSyncLock sl(filGetFileSystemLock());
  EndSpan();
  Flush_t(ec);
  if (ec.HasException()) return;
  // A small read that goes on from the last one starts a window.
  const BOOL bWindow = slCount < DFS_SMALL_READ && dfs_slPos >= dfs_slWindowStart && dfs_slPos <= dfs_slWindowEnd;
  // The whole range is checked before a byte is copied, so a request past the end fails without
  // moving the position.
  if (slCount < 0 || dfs_slPos < 0 || (SQUAD)dfs_slPos + slCount > dfs_slFileSize) {
    ec.SetFileError("Reading past the end of file.", dfs_strName);
    return;
  }
  if (!IsReading()) {
    ec.SetFileError("Reading past the end of file.", dfs_strName);
    return;
  }
  UBYTE *pubOut = (UBYTE *)pvBuffer;
  const UBYTE *pubLastData = nullptr;
  SLONG slLastOffset = 0, slLastValid = 0;
  while (slCount > 0) {
    // Whole sectors that the cache does not hold go straight to the caller:
    // one copy, as the system's own buffered reads do.
    if (dfs_slPos % SC_SECTOR_SIZE == 0 && slCount >= SC_SECTOR_SIZE && scFind(*this, dfs_slPos) < 0) {
      // Following sectors that are missing too join the same read. A cached sector ends the run
      // and is copied by the code below on the next round.
      SLONG slDirect = SC_SECTOR_SIZE;
      while (slDirect + SC_SECTOR_SIZE <= slCount && scFind(*this, dfs_slPos + slDirect) < 0) slDirect += SC_SECTOR_SIZE;
      if (!scReadDirect_t(ec, *this, dfs_slPos, pubOut, slDirect)) return;
      pubOut += slDirect;
      dfs_slPos += slDirect;
      slCount -= slDirect;
      continue;
    }
    const SLONG slSector = dfs_slPos - dfs_slPos % SC_SECTOR_SIZE;
    const INDEX iSlot = scFetch(ec, *this, slSector, FALSE);
    if (ec.HasException()) return;
    if (iSlot < 0) {
      ec.SetErrorF("Internal error reading after the end of file.");
      return;
    }
    // Read-ahead for a request that ends inside this sector: the reader comes
    // back for the next one soon. One that goes on or ends on the boundary
    // takes the next sectors itself, straight when they are whole.
    if (dfs_slPos + slCount < slSector + SC_SECTOR_SIZE) {
      for (INDEX i = 1; i <= SC_READ_AHEAD; i++) {
        scFetch(ec, *this, slSector + i * SC_SECTOR_SIZE, TRUE);
        if (ec.HasException()) return;
      }
    }
    // Waiting only after the next sector has been asked for lets the two reads overlap. This also
    // checks the result, since scFetch may have done no more than queue the read.
    if (!scWait(ec, iSlot)) return;
    SLONG slOffset = 0, slValid = 0;
    const UBYTE *pubData = scGetData(iSlot, slOffset, slValid);
    if (dfs_slPos < slOffset || dfs_slPos >= slOffset + slValid) {
      ec.SetErrorF("Error while determining sector extents!");
      return;
    }
    // Stops at the end of this sector's valid data; a request that crosses it goes round the loop
    // for the rest.
    const SLONG slChunk = std::min(slCount, slOffset + slValid - dfs_slPos);
    memcpy(pubOut, pubData + (dfs_slPos - slOffset), (size_t)slChunk);
    pubOut += slChunk;
    dfs_slPos += slChunk;
    slCount -= slChunk;
    pubLastData = pubData;
    slLastOffset = slOffset;
    slLastValid = slValid;
  }
  dfs_slWindowStart = dfs_slWindowEnd = dfs_slPos;
  // The slot's data can still be used after the loop because the file-system lock is held until
  // the return.
  if (bWindow && pubLastData != nullptr) ShowSpan(pubLastData, slLastOffset, slLastValid);
}

void CDiskFileStreamImp::Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  EndSpan();
  Flush_t(ec);
  if (ec.HasException()) return;
  Read_t(ec, pvBuffer, slCount);
  // Read_t may have shown a new span. It has to be hidden before the position goes back, or
  // Position() would go on counting from that window.
  EndSpan();
  if (!ec.HasException()) dfs_slPos -= slCount;
}

void CDiskFileStreamImp::SetPos_t(CExceptionContext &ec, SLONG slOffset) {
  EndSpan();
  // Pending bytes belong at the old position, so they are written before it changes.
  Flush_t(ec);
  if (!ec.HasException()) dfs_slPos = slOffset;
}

void CDiskFileStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG slOffset) {
  EndSpan();
  Flush_t(ec);
  // Summed in 64 bits and clamped, so it cannot wrap. A target before the start is kept as -1,
  // which the next read or write refuses: with a size of 100, an offset of -30 gives 70 and -150
  // gives -1.
  if (!ec.HasException()) dfs_slPos = (SLONG)std::clamp((SQUAD)dfs_slFileSize + slOffset, (SQUAD)-1, FIL_MAX_FILE_SIZE);
}

void CDiskFileStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG slOffset) {
  EndSpan();
  Flush_t(ec);
  if (!ec.HasException()) dfs_slPos = (SLONG)std::clamp((SQUAD)dfs_slPos + slOffset, (SQUAD)-1, FIL_MAX_FILE_SIZE);
}

void CDiskFileStreamImp::SetSize_t(CExceptionContext &ec, SLONG slSize) {
  if (slSize <= 0) {
    CString strDescription;
    GetDescription(strDescription);
    conError("Trying to set the file %1 to size: %2.\n", strDescription, slSize);
    return;
  }
  EndSpan();
  Flush_t(ec);
  if (ec.HasException()) return;
  const SLONG slOldPos = dfs_slPos;
  const SLONG slOldWritten = dfs_slWritten;
  dfs_slPos = slSize - 1;
  const UBYTE ubZero = 0;
  WriteDirect_t(ec, &ubZero, 1);
  if (ec.HasException()) return;
  // WriteDirect_t has moved dfs_slPos past the byte, so it equals slSize here.
  RaiseSizes(dfs_slPos);
  dfs_slPos = slOldPos;
  // The zero byte is not counted as the stream's own data, so the written end goes back while the
  // file size stays raised.
  dfs_slWritten = slOldWritten;
}

// Returns 1 only when all slCount bytes were copied and the position moved on. On 0 the position
// has not advanced, and ec tells whether there was an error.
INDEX CDiskFileStreamImp::ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) {
  // A thread that prefetches never waits for another thread's read.
  if (filIsFileSystemLockHeldElsewhere()) return 0;
  CSyncLock sl(filGetFileSystemLock());
  EndSpan();
  Flush_t(ec);
  if (ec.HasException() || !IsReading() || dfs_slPos < 0 || slCount <= 0) return 0;
  // Without a buffer, or for a file read directly, this only fills the cache, and the range is cut
  // at the end of the file. With a buffer the range has to fit.
  if (pvBuffer == nullptr || !dfs_bThreaded) {
    const SLONG slEnd = (SLONG)std::min((SQUAD)dfs_slPos + slCount, (SQUAD)dfs_slFileSize);
    for (SLONG slSector = dfs_slPos - dfs_slPos % SC_SECTOR_SIZE; slSector < slEnd; slSector += SC_SECTOR_SIZE) {
      if (scFetch(ec, *this, slSector, TRUE) < 0 || ec.HasException()) return 0;
    }
    return 0;
  }
  if ((SQUAD)dfs_slPos + slCount > dfs_slFileSize) {
    ec.SetFileError("Reading past the end of file.", dfs_strName);
    return 0;
  }
  // Only sectors read before this call count as at hand; the others are
  // asked for, so that a later call finds them.
  const SLONG slEnd = dfs_slPos + slCount;
  const SLONG slFirst = dfs_slPos - dfs_slPos % SC_SECTOR_SIZE;
  BOOL bAtHand = TRUE;
  for (SLONG slSector = slFirst; slSector < slEnd; slSector += SC_SECTOR_SIZE) {
    if (scFindReady(*this, slSector) >= 0) continue;
    // The loop goes on after a missing sector, so that one call asks for the others as well.
    bAtHand = FALSE;
    if (scFetch(ec, *this, slSector, TRUE) < 0 || ec.HasException()) return 0;
  }
  if (!bAtHand) return 0;
  // A local position advances, so a failure part way leaves the stream where it was.
  SLONG slPos = dfs_slPos;
  UBYTE *pubOut = (UBYTE *)pvBuffer;
  for (SLONG slSector = slFirst; slSector < slEnd; slSector += SC_SECTOR_SIZE) {
    const INDEX iSlot = scFindReady(*this, slSector);
    if (iSlot < 0 || !scWait(ec, iSlot)) return 0;
    SLONG slOffset = 0, slValid = 0;
    const UBYTE *pubData = scGetData(iSlot, slOffset, slValid);
    const SLONG slChunk = std::min(slEnd - slPos, slOffset + slValid - slPos);
    if (slChunk <= 0) return 0;
    memcpy(pubOut, pubData + (slPos - slOffset), (size_t)slChunk);
    pubOut += slChunk;
    slPos += slChunk;
  }
  dfs_slPos = slPos;
  return 1;
}
