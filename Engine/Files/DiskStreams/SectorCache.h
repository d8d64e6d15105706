#pragma once
// The sector cache: ten slots of 32 KB shared by every disk stream opened for
// reading, reused least recently used first. A fetch marks a slot pending and
// hands the read to the I/O thread; whoever needs the slot waits for it. A
// slot whose read is in flight is never given to another sector, and a
// stream that is destroyed waits for its slots' reads first. Everything here
// runs under the file-system lock.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CExceptionContext;
class CDiskFileStreamImp;

#define SC_SECTOR_SIZE 32768
#define SC_SLOT_COUNT 10
#define SC_READ_AHEAD 1

// Count of bytes read from disk, one sector per sector read (a statistic).
// It grows under the file-system lock but is read without it, so both sides
// are atomic (relaxed: it orders nothing else).
extern ULONG fil_ulDiskBytesRead;
inline void filCountDiskBytesRead(ULONG ulBytes) {
  __atomic_fetch_add(&fil_ulDiskBytesRead, ulBytes, __ATOMIC_RELAXED);
}
inline ULONG filGetDiskBytesRead(void) { return __atomic_load_n(&fil_ulDiskBytesRead, __ATOMIC_RELAXED); }

// The slot holding the sector at the offset (a multiple of the sector size),
// starting its read when needed; -1 when the offset is past the file's end,
// or for a prefetch whose only free slot is still busy.
INDEX scFetch(CExceptionContext &ec, CDiskFileStreamImp &dfs, SLONG slOffset, BOOL bPrefetch);
// The slot that holds the stream's sector with its read completed, or -1;
// starts nothing.
INDEX scFindReady(CDiskFileStreamImp &dfs, SLONG slOffset);
// The slot that holds the stream's sector, read or in flight, or -1.
INDEX scFind(CDiskFileStreamImp &dfs, SLONG slOffset);
// Reads whole sectors the cache does not hold straight into the caller's
// buffer on the calling thread; a short read is a read error as in the cache.
BOOL scReadDirect_t(CExceptionContext &ec, CDiskFileStreamImp &dfs, SLONG slOffset, void *pvBuffer, SLONG slCount);
// Waits for the slot's read; FALSE with the read error in the context.
BOOL scWait(CExceptionContext &ec, INDEX iSlot);
// Whether the slot's read has completed (no waiting).
BOOL scIsReady(INDEX iSlot);
// The bytes of a slot that holds the stream's sector, and their count.
const UBYTE *scGetData(INDEX iSlot, SLONG &slOffset, SLONG &slValid);
// Waits for the stream's reads in flight and releases its slots.
void scReleaseStream(CDiskFileStreamImp &dfs);

// The program's handler for unreadable content, called with the message when
// a read fails and the stream does not handle it.
typedef void (*FReadErrorCallback)(const char *strMessage);
void sysSetReadErrorCallback(FReadErrorCallback pfCallback);
// Logs "Error reading from file %1.\n".
void filLogReadError(const char *strFileName);
