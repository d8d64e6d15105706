#pragma once
// Files on disk. Writes gather in a per-stream buffer; reads of files opened
// for reading go through the one sector cache that all such streams share,
// filled by the I/O thread with one sector of read-ahead. A stream read in
// small sequential pieces copies the rest of its window of the sector into a
// buffer of its own and shows it as its span, so the front takes the next
// small reads without a call or the file-system lock.

#include "Engine/Files/Streams/Stream.h"
#include <cstdio>

// Size of the write buffer in kilobytes; clamped to 0..64 when a stream opens
// for writing (0: every write goes straight to the file).
extern INDEX fil_iWriteBufferKB;
// The largest file a stream takes: sizes and positions are 32-bit signed.
#define FIL_MAX_FILE_SIZE ((SQUAD)0x7FFFFFF0)

class CDiskFileStreamImp : public CFileStreamImp {
public:
  CString dfs_strName;          // engine path; empty until opened
  int dfs_fd = -1;
  SLONG dfs_slPos = 0;          // next byte on disk; the write buffer follows it
  CString dfs_strMode;          // "rb", "wb" or "ab"
  UBYTE *dfs_pubWriteBuffer = nullptr;
  SLONG dfs_slPending = 0;      // bytes waiting in the write buffer
  SLONG dfs_slCapacity = 0;     // size of the write buffer
  BOOL dfs_bThreaded = FALSE;   // reads go through the I/O thread
  INDEX dfs_iCacheHint = 0;     // slot that served this stream last
  SLONG dfs_slFileSize = 0;
  SLONG dfs_slWritten = 0;      // end of the data written so far
  UBYTE *dfs_pubSpanBuffer = nullptr;  // the window shown as the span, made on first use
  // File offsets of the last window shown (or of the end of the last read
  // when none was): a read from inside it continues a sequential run.
  SLONG dfs_slWindowStart = -1;
  SLONG dfs_slWindowEnd = -1;

  CDiskFileStreamImp() = default;
  ~CDiskFileStreamImp() override;
  CDiskFileStreamImp(const CDiskFileStreamImp &) = delete;
  CDiskFileStreamImp &operator=(const CDiskFileStreamImp &) = delete;

  void Open_t(CExceptionContext &ec, const char *strPath, const char *strMode) override;
  STREAMIMP_DATA_OVERRIDES
  SLONG GetSize(void) override { return dfs_slFileSize; }
  SLONG GetPos(void) override { return Position() + dfs_slPending; }
  BOOL IsAtEOF(void) override { return Position() + dfs_slPending >= dfs_slFileSize; }
  void GetSizes(SStreamSizes &ss) override;
  void GetDescription(CString &strDescription) override;

  BOOL IsReading(void) const { return dfs_strMode == "rb"; }

private:
  // The next byte on disk, with what the front took from the span.
  SLONG Position(void) const {
    return si_pubSpanNext != nullptr ? dfs_slWindowStart + (SLONG)(si_pubSpanNext - dfs_pubSpanBuffer) : dfs_slPos;
  }
  // Takes the position back from the span and hides it; every operation
  // starts here.
  void EndSpan(void);
  // Shows the rest of the slot's data from the position as the span.
  void ShowSpan(const UBYTE *pubData, SLONG slOffset, SLONG slValid);
  void Flush_t(CExceptionContext &ec);
  void WriteDirect_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount);
  void RaiseSizes(SLONG slEnd);
};

// A file stream over the C runtime's buffered files.
class CANSIFileStreamImp : public CFileStreamImp {
public:
  FILE *afs_pfile = nullptr;
  CString afs_strName;
  SQUAD afs_sqSize = -1;  // -1 while unknown

  CANSIFileStreamImp() = default;
  ~CANSIFileStreamImp() override;
  CANSIFileStreamImp(const CANSIFileStreamImp &) = delete;
  CANSIFileStreamImp &operator=(const CANSIFileStreamImp &) = delete;

  void Open_t(CExceptionContext &ec, const char *strPath, const char *strMode) override;
  STREAMIMP_DATA_OVERRIDES
  SLONG GetSize(void) override;
  SLONG GetPos(void) override;
  BOOL IsAtEOF(void) override { return GetPos() == GetSize(); }
  void GetDescription(CString &strDescription) override { strDescription = afs_strName; }

private:
  BOOL CheckOpen(CExceptionContext &ec);
};
