/*
 * Keeps bytes in one heap block and hands them out through copies that respect the end of the
 * data. Position and size exist twice: as span pointers, which can move between operations, and as
 * the ms_ fields. An operation that uses the fields first builds a guard, which loads them from
 * the span and writes the span back on return. Code under a guard must therefore work on the
 * fields, since changes to the span pointers would be overwritten.
 */
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include <climits>
#include <cstring>

// Growth granularity of the block.
static const SQUAD MEMSTREAM_GRANULE = 4096;

// Each operation starts at the position and size the span carried and
// shows the block again when it returns, also after a failure.
struct SMemSpanGuard {
  CMemStreamImp &msg_ms;
  explicit SMemSpanGuard(CMemStreamImp &ms) : msg_ms(ms) {
    // Must come before anything else in an operation: the fields may be stale, and the span is
    // rebuilt from them at the end.
    ms.ms_slPos = ms.Position();
    ms.ms_slSize = ms.Size();
  }
  ~SMemSpanGuard() {
    CMemStreamImp &ms = msg_ms;
    // Without a block the pointers become null, which makes Position() and Size() fall back to the
    // fields. The block may have moved or grown during the operation, so all three pointers are
    // derived anew.
    const BOOL bBlock = ms.ms_pubData != nullptr;
    ms.si_pubSpanNext = bBlock ? ms.ms_pubData + ms.ms_slPos : nullptr;
    ms.si_pubSpanEnd = bBlock ? ms.ms_pubData + ms.ms_slSize : nullptr;
    ms.si_pubSpanRoomEnd = bBlock ? ms.ms_pubData + ms.ms_slCapacity : nullptr;
  }
};

CMemStreamImp::~CMemStreamImp() {
  if (ms_pubData != nullptr) memFree(ms_pubData);
}

void CMemStreamImp::Fail(CExceptionContext &ec, const char *strText) {
  ec.SetFileError(strText, "<memory stream>");
}

BOOL CMemStreamImp::CheckCount(CExceptionContext &ec, SLONG slCount) {
  if (slCount < 0) {
    Fail(ec, "Invalid byte count!");
    return FALSE;
  }
  return TRUE;
}

// A request past the end still delivers what is there before it fails: with size 10, position 8
// and a count of 5, 2 bytes are copied, a read moves to 10, and the error is set. At the end
// itself nothing is copied.
void CMemStreamImp::CopyOut_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount, BOOL bAdvance) {
  if (!CheckCount(ec, slCount)) return;
  if (ms_slPos == ms_slSize) {
    Fail(ec, "EOF reached!");
    return;
  }
  SLONG slLeft = ms_slSize - ms_slPos;
  if (slCount <= slLeft) {
    memcpy(pvBuffer, ms_pubData + ms_slPos, (size_t)slCount);
    if (bAdvance) ms_slPos += slCount;
    return;
  }
  memcpy(pvBuffer, ms_pubData + ms_slPos, (size_t)slLeft);
  if (bAdvance) ms_slPos = ms_slSize;
  Fail(ec, "EOF reached!");
}

void CMemStreamImp::Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  SMemSpanGuard msg(*this);
  CopyOut_t(ec, pvBuffer, slCount, FALSE);
}

void CMemStreamImp::Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  SMemSpanGuard msg(*this);
  CopyOut_t(ec, pvBuffer, slCount, TRUE);
}

void CMemStreamImp::Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
  SMemSpanGuard msg(*this);
  if (!CheckCount(ec, slCount)) return;
  SQUAD sqEnd = (SQUAD)ms_slPos + slCount;
  // A stream never outgrows 32-bit positions, limited or not.
  if ((ms_slMaxSize > 0 && sqEnd > ms_slMaxSize) || sqEnd > INT_MAX) {
    Fail(ec, "Writing after allowed max memory stream size!");
    return;
  }
  if (sqEnd > ms_slCapacity) {
    // Grow by the write or by the whole block, whichever is larger, so that
    // many small writes cost a logarithmic number of reallocations.
    SQUAD sqCapacity = (SQUAD)ms_slCapacity + (slCount > ms_slCapacity ? slCount : ms_slCapacity);
    // Rounds up to whole granules: an empty stream writing 10 bytes gets 4096, and a block of 4096
    // that needs 10000 more gets 14096 rounded to 16384. The cap below still leaves room, because
    // sqEnd was checked against INT_MAX.
    sqCapacity = (sqCapacity + MEMSTREAM_GRANULE - 1) / MEMSTREAM_GRANULE * MEMSTREAM_GRANULE;
    if (sqCapacity > INT_MAX) sqCapacity = INT_MAX;
    ms_pubData = (UBYTE *)(ms_pubData == nullptr ? memAllocateRaw((size_t)sqCapacity)
                                                 : memReallocate(ms_pubData, (size_t)sqCapacity));
    ms_slCapacity = (SLONG)sqCapacity;
  }
  // A write of 0 bytes can arrive while there is no block yet.
  if (slCount > 0) memcpy(ms_pubData + ms_slPos, pvBuffer, (size_t)slCount);
  ms_slPos = (SLONG)sqEnd;
  // Overwriting in the middle leaves the size alone; it grows only when the write ends beyond it.
  if (ms_slSize < ms_slPos) ms_slSize = ms_slPos;
}

// Every seek ends here, with the target computed in 64 bits so that no
// offset can overflow.
void CMemStreamImp::MoveTo_t(CExceptionContext &ec, SQUAD sqPos) {
  if (sqPos < 0) {
    Fail(ec, "Trying to seek before stream SOF!");
  } else if (sqPos > ms_slSize) {
    // The end itself is a valid target, where the next write appends.
    Fail(ec, "Trying to seek beyond stream EOF!");
  } else {
    ms_slPos = (SLONG)sqPos;
  }
}

void CMemStreamImp::SetPos_t(CExceptionContext &ec, SLONG slOffset) {
  SMemSpanGuard msg(*this);
  MoveTo_t(ec, slOffset);
}

void CMemStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG slOffset) {
  SMemSpanGuard msg(*this);
  MoveTo_t(ec, (SQUAD)ms_slSize + slOffset);
}

void CMemStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG slOffset) {
  SMemSpanGuard msg(*this);
  MoveTo_t(ec, (SQUAD)ms_slPos + slOffset);
}

void CMemStreamImp::SetSize_t(CExceptionContext &ec, SLONG slSize) {
  SMemSpanGuard msg(*this);
  if (ms_slMaxSize != 0) {
    Fail(ec, "Max size can be set only once!");
    return;
  }
  if (slSize <= 0) {
    Fail(ec, "Invalid max size provided!");
    return;
  }
  if (ms_pubData != nullptr) {
    Fail(ec, "Max size can be only set on unused stream!");
    return;
  }
  ms_pubData = (UBYTE *)memAllocateRaw((size_t)slSize);
  if (ms_pubData == nullptr) {
    Fail(ec, "Could not preallocate stream!");
    return;
  }
  // Set after the allocation has succeeded, so a failed call leaves the stream unlimited. Capacity
  // equals the limit from here on, so Write_t never has to grow a limited stream.
  ms_slMaxSize = slSize;
  ms_slCapacity = slSize;
}

void CMemStreamImp::Empty(void) {
  SMemSpanGuard msg(*this);
  ms_slPos = 0;
  ms_slSize = 0;
}

INDEX CMemStreamImp::ReadAhead_t(CExceptionContext &, SLONG, void *) {
  return 0;
}

void CMemStreamImp::GetSizes(SStreamSizes &ss) {
  SMemSpanGuard msg(*this);
  ss.ss_slWritten = ms_slSize;
  ss.ss_slWrittenAgain = ms_slSize;
  ss.ss_slBacking = ms_slMaxSize != 0 ? ms_slMaxSize : ms_slSize;
}
