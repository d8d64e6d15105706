/*
 * Keeps a fixed set of sector-sized slots that reading streams share, each keyed by its owning
 * stream and an aligned file offset. scFetch finds or claims a slot and starts its read, scWait
 * waits and checks the result, and scGetData then gives the bytes. A slot number is only good
 * while the caller holds the file-system lock, since a later fetch can hand the slot to another
 * stream. scReadDirect_t goes around the slots, and scReleaseStream must run before a stream
 * closes its file.
 */
#include "Engine/Files/DiskStreams/SectorCache.h"
#include "Engine/Files/DiskStreams/DiskFileStream.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Platform/Threads/PlatformIOThread.h"
#include <cstdlib>

ULONG fil_ulDiskBytesRead = 0;

namespace {

// A null owner marks a slot without content. Owner and offset are set before the read is done, so
// a match on them does not mean that the bytes have arrived; ss_ior tells that.
struct SSectorSlot {
  CDiskFileStreamImp *ss_pdfsOwner = nullptr;
  SLONG ss_slOffset = -1;
  UBYTE *ss_pubBuffer = nullptr;
  SIORequest ss_ior;
  SLONG ss_slExpected = 0;  // bytes the file holds in this sector
};

struct SSectorCache {
  SSectorSlot sc_aslots[SC_SLOT_COUNT];
  INDEX sc_aiRecency[SC_SLOT_COUNT];  // least recently used first
  SSectorCache() {
    for (INDEX i = 0; i < SC_SLOT_COUNT; i++) {
      sc_aslots[i].ss_pubBuffer = (UBYTE *)malloc(SC_SECTOR_SIZE);
      sc_aiRecency[i] = i;
    }
  }
};

// Never destroyed: a read may be in flight at exit.
SSectorCache &Cache(void) {
  static SSectorCache *psc = new SSectorCache;
  return *psc;
}

void Touch(INDEX iSlot) {
  SSectorCache &sc = Cache();
  // Each slot number occurs exactly once in the list, so the search needs no bound. With the order
  // 2, 0, 1, touching 0 gives 2, 1, 0.
  INDEX i = 0;
  while (sc.sc_aiRecency[i] != iSlot) i++;
  for (; i + 1 < SC_SLOT_COUNT; i++) sc.sc_aiRecency[i] = sc.sc_aiRecency[i + 1];
  sc.sc_aiRecency[SC_SLOT_COUNT - 1] = iSlot;
}

// Forgets the content but keeps the buffer for the next owner. The read must be finished by now,
// as clearing the flag does not stop it.
void Release(SSectorSlot &ss) {
  ss.ss_pdfsOwner = nullptr;
  ss.ss_slOffset = -1;
  ss.ss_ior.ior_bPending = false;
}

FReadErrorCallback sc_pfReadError = nullptr;

// A read that failed, or came back short inside the file's known size.
void RaiseReadError(CExceptionContext &ec, CDiskFileStreamImp *pdfsOwner) {
  CString strMessage = "Error reading from file.";
  if (pdfsOwner != nullptr) {
    pdfsOwner->GetDescription(strMessage);
    conInfo("%1\n", strMessage);
  }
  // The stream is asked first; the global callback runs only if there is no stream or its
  // OnReadError returns false. The error is set in either case.
  if (pdfsOwner == nullptr || !pdfsOwner->OnReadError(strMessage)) {
    if (sc_pfReadError != nullptr) sc_pfReadError(strMessage);
  }
  ec.SetErrorF("Error reading from file.");
}

void RaiseReadError(CExceptionContext &ec, SSectorSlot &ss) {
  CDiskFileStreamImp *pdfsOwner = ss.ss_pdfsOwner;
  // The owner is noted above because this clears it. With the slot released, a later fetch does
  // not find the failed sector and reads it again.
  Release(ss);
  RaiseReadError(ec, pdfsOwner);
}

BOOL CheckResult(CExceptionContext &ec, SSectorSlot &ss) {
  // A full sector is requested even at the end of the file, so the result is held against the
  // expected bytes: a last sector of 100 bytes passes with 100.
  if (ss.ss_ior.ior_ctRead < 0 || ss.ss_ior.ior_ctRead < ss.ss_slExpected) {
    RaiseReadError(ec, ss);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

void sysSetReadErrorCallback(FReadErrorCallback pfCallback) {
  sc_pfReadError = pfCallback;
}

void filLogReadError(const char *strFileName) {
  conError("Error reading from file %1.\n", strNonNull(strFileName));
}

// Gives the slot that holds the sector or will hold it once its read is done. The answer is -1 for
// an offset that is unaligned or outside the file, and for a prefetch that finds every slot busy.
INDEX scFetch(CExceptionContext &ec, CDiskFileStreamImp &dfs, SLONG slOffset, BOOL bPrefetch) {
  CSyncLock sl(filGetFileSystemLock());
  if (slOffset < 0 || slOffset >= dfs.dfs_slFileSize || slOffset % SC_SECTOR_SIZE != 0) return -1;
  SSectorCache &sc = Cache();
  const INDEX iHint = dfs.dfs_iCacheHint;
  // The hinted slot may have gone to another stream or sector since, so both are compared again.
  if (iHint >= 0 && iHint < SC_SLOT_COUNT && sc.sc_aslots[iHint].ss_pdfsOwner == &dfs &&
      sc.sc_aslots[iHint].ss_slOffset == slOffset) {
    Touch(iHint);
    return iHint;
  }
  for (INDEX i = 0; i < SC_SLOT_COUNT; i++) {
    if (sc.sc_aslots[i].ss_pdfsOwner == &dfs && sc.sc_aslots[i].ss_slOffset == slOffset) {
      dfs.dfs_iCacheHint = i;
      Touch(i);
      return i;
    }
  }
  // The least recently used slot whose read is not in flight; a fetch for
  // immediate use waits for the least recently used one when all are busy.
  INDEX iSlot = -1;
  for (INDEX i = 0; i < SC_SLOT_COUNT; i++) {
    const INDEX iCandidate = sc.sc_aiRecency[i];
    // Reusing a slot with a read in flight would let the old bytes land in the buffer under the
    // new key.
    if (pltIsReadDone(sc.sc_aslots[iCandidate].ss_ior)) {
      iSlot = iCandidate;
      break;
    }
  }
  if (iSlot < 0) {
    if (bPrefetch) return -1;
    iSlot = sc.sc_aiRecency[0];
    pltWaitRead(sc.sc_aslots[iSlot].ss_ior);
  }
  SSectorSlot &ss = sc.sc_aslots[iSlot];
  ss.ss_pdfsOwner = &dfs;
  ss.ss_slOffset = slOffset;
  const SQUAD sqLeft = (SQUAD)dfs.dfs_slFileSize - slOffset;
  ss.ss_slExpected = (SLONG)(sqLeft < SC_SECTOR_SIZE ? sqLeft : SC_SECTOR_SIZE);
  ss.ss_ior.ior_fd = dfs.dfs_fd;
  ss.ss_ior.ior_iOffset = slOffset;
  ss.ss_ior.ior_pvBuffer = ss.ss_pubBuffer;
  ss.ss_ior.ior_ctSize = SC_SECTOR_SIZE;
  filCountDiskBytesRead(SC_SECTOR_SIZE);
  // A queued read is checked later by scWait; a direct one has its result already and is checked
  // at once.
  if (dfs.dfs_bThreaded) {
    pltQueueRead(ss.ss_ior);
  } else {
    pltReadNow(ss.ss_ior);
    if (!CheckResult(ec, ss)) return 0;
  }
  dfs.dfs_iCacheHint = iSlot;
  Touch(iSlot);
  return iSlot;
}

// Also finds sectors still being read, and leaves the recency order alone, so asking does not
// change which slot is reused next.
INDEX scFind(CDiskFileStreamImp &dfs, SLONG slOffset) {
  CSyncLock sl(filGetFileSystemLock());
  SSectorCache &sc = Cache();
  for (INDEX i = 0; i < SC_SLOT_COUNT; i++) {
    const SSectorSlot &ss = sc.sc_aslots[i];
    if (ss.ss_pdfsOwner == &dfs && ss.ss_slOffset == slOffset) return i;
  }
  return -1;
}

BOOL scReadDirect_t(CExceptionContext &ec, CDiskFileStreamImp &dfs, SLONG slOffset, void *pvBuffer, SLONG slCount) {
  SIORequest ior;
  ior.ior_fd = dfs.dfs_fd;
  ior.ior_iOffset = slOffset;
  ior.ior_pvBuffer = pvBuffer;
  ior.ior_ctSize = (size_t)slCount;
  pltReadNow(ior);
  filCountDiskBytesRead((ULONG)slCount);
  // Read_t asks only for ranges inside the known file size, so fewer bytes than requested is an
  // error here.
  if (ior.ior_ctRead != (ssize_t)slCount) {
    RaiseReadError(ec, &dfs);
    return FALSE;
  }
  return TRUE;
}

// Unlike scFind, this passes over reads in flight. A finished read may still have failed, which
// scWait reports.
INDEX scFindReady(CDiskFileStreamImp &dfs, SLONG slOffset) {
  CSyncLock sl(filGetFileSystemLock());
  SSectorCache &sc = Cache();
  for (INDEX i = 0; i < SC_SLOT_COUNT; i++) {
    const SSectorSlot &ss = sc.sc_aslots[i];
    if (ss.ss_pdfsOwner == &dfs && ss.ss_slOffset == slOffset && pltIsReadDone(ss.ss_ior)) return i;
  }
  return -1;
}

// Needed before the bytes are used even if the read is done, because errors and short reads are
// detected here. On FALSE the slot has already been released.
BOOL scWait(CExceptionContext &ec, INDEX iSlot) {
  CSyncLock sl(filGetFileSystemLock());
  SSectorSlot &ss = Cache().sc_aslots[iSlot];
  pltWaitRead(ss.ss_ior);
  return CheckResult(ec, ss);
}

BOOL scIsReady(INDEX iSlot) {
  return pltIsReadDone(Cache().sc_aslots[iSlot].ss_ior);
}

// The pointer leads into the shared slot, so callers copy from it before they give up the lock.
const UBYTE *scGetData(INDEX iSlot, SLONG &slOffset, SLONG &slValid) {
  const SSectorSlot &ss = Cache().sc_aslots[iSlot];
  slOffset = ss.ss_slOffset;
  slValid = ss.ss_slExpected;
  return ss.ss_pubBuffer;
}

// Afterwards no slot names the stream, so a new stream at the same address cannot match its old
// sectors.
void scReleaseStream(CDiskFileStreamImp &dfs) {
  CSyncLock sl(filGetFileSystemLock());
  SSectorCache &sc = Cache();
  for (INDEX i = 0; i < SC_SLOT_COUNT; i++) {
    SSectorSlot &ss = sc.sc_aslots[i];
    if (ss.ss_pdfsOwner != &dfs) continue;
    // The buffer and the file must outlive the read.
    pltWaitRead(ss.ss_ior);
    Release(ss);
  }
}
