#include "Engine/Base/Memory/BlockCache.h"
#include "Engine/Base/Memory/EngineHeap.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/TypeCounters.h"
#include "Engine/Base/Sync/Sync.h"
#include <cstring>
#include <linux/membarrier.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

// Nothing here may need a constructor or destructor at run time: memory is
// allocated before main and freed after it.
//
// A cache belongs to its thread, which takes and keeps blocks with no lock.
// Only one other party ever touches it: a reclaim, under the heap lock. The
// two meet in a handshake of two words. The thread raises its busy word for
// the few instructions of a stack operation and then looks at the reclaim
// word; a reclaim raises the reclaim word and then waits until the busy word
// is down before it empties the stacks. Each side writes its word before it
// reads the other's, so at least one of them sees the other: either the
// thread backs off to the heap lock, or the reclaim waits. Making that
// ordering hold normally takes a full barrier on every stack operation; where
// the system offers the process-wide barrier (membarrier), the reclaim,
// which is rare, pays for it instead and the thread's side is plain stores.
//
// The statistics share needs no handshake: its owner writes only what it
// charged, and the heap lock's holders only what they folded.

constinit thread_local SThreadCache bc_tc = {};
constinit BOOL bc_bProcessBarrier = FALSE;  // decided before the first cache lives

namespace {

enum : ULONG { TC_UNUSED = 0, TC_LIVE = 1, TC_ENDED = 2 };

constinit SThreadCache *bc_ptcFirst = nullptr;
constinit ULONG bc_ulStopped = 0;
constinit BOOL bc_bSetUp = FALSE;
constinit pthread_key_t bc_keyThreadEnd = 0;

inline void Open(SThreadCache &tc, ULONG ulOpen) {
  __atomic_store_n(&tc.tc_ulOpen, ulOpen, __ATOMIC_RELEASE);
}

// Under the heap lock, with the thread kept out: every block to the heap.
UQUAD GiveBack(SThreadCache &tc) {
  UQUAD uqBytes = 0;
  for (INDEX i = 0; i < BC_CLASSES; i++) {
    const INDEX ct = bcCountOf(tc, i);
    void **apv = bcStackOf(tc, i);
    for (INDEX iBlock = 0; iBlock < ct; iBlock++) memReturnCachedBlock(apv[iBlock]);
    uqBytes += (UQUAD)ct * bcUsableSize(bcChunkOfClass(i));
    bcSetCount(tc, i, 0);
  }
  return uqBytes;
}

UQUAD CachedBytesOf(const SThreadCache &tc) {
  UQUAD uqBytes = 0;
  for (INDEX i = 0; i < BC_CLASSES; i++) uqBytes += (UQUAD)bcCountOf(tc, i) * bcUsableSize(bcChunkOfClass(i));
  return uqBytes;
}

void Unregister(SThreadCache &tc) {
  if (tc.tc_ptcPrev != nullptr) tc.tc_ptcPrev->tc_ptcNext = tc.tc_ptcNext;
  else bc_ptcFirst = tc.tc_ptcNext;
  if (tc.tc_ptcNext != nullptr) tc.tc_ptcNext->tc_ptcPrev = tc.tc_ptcPrev;
  tc.tc_ptcNext = tc.tc_ptcPrev = nullptr;
}

// The thread ends: its blocks go back, its charges into the accounts, and
// whatever it frees or charges from here on goes straight to the heap.
void EndThreadCache(void *pv) {
  SThreadCache &tc = *(SThreadCache *)pv;
  CSyncLock sl(memGetHeapLock());
  __atomic_store_n(&tc.tc_ulState, TC_ENDED, __ATOMIC_RELAXED);
  Open(tc, 0);
  GiveBack(tc);
  tcoFoldAll(tc.tc_ttcCounters);
  Unregister(tc);
}

// The heap's highest total when the caches last gave everything back.
constinit UQUAD bc_uqTotalAtReclaim = 0;

BOOL ReclaimForHeap(UQUAD uqNeed, UQUAD uqHighestTotal) {
  if (!bcShouldReclaimForGrowth(uqNeed, bcGetCachedBytes(), uqHighestTotal, bc_uqTotalAtReclaim)) return FALSE;
  bc_uqTotalAtReclaim = uqHighestTotal;
  return bcReclaimAll() != 0;
}

// In the child of a fork only the forking thread lives on. The other
// threads' charges are folded and their caches dropped from the list (their
// blocks stay with them, as used memory), so that no reclaim waits for a
// thread that is not there.
void ForgetOtherThreadsAfterFork(void) {
  SThreadCache *ptcMine = &bc_tc;
  for (SThreadCache *ptc = bc_ptcFirst; ptc != nullptr; ptc = ptc->tc_ptcNext) {
    if (ptc != ptcMine) tcoFoldAll(ptc->tc_ttcCounters);
  }
  const BOOL bMine = __atomic_load_n(&ptcMine->tc_ulState, __ATOMIC_RELAXED) == TC_LIVE;
  bc_ptcFirst = bMine ? ptcMine : nullptr;
  if (bMine) ptcMine->tc_ptcNext = ptcMine->tc_ptcPrev = nullptr;
}

// Under the heap lock, once: the thread-end key, the choice of barrier and
// the heap's reclaim hook.
BOOL SetUp(void) {
  if (bc_bSetUp) return TRUE;
  if (pthread_key_create(&bc_keyThreadEnd, &EndThreadCache) != 0) return FALSE;
  pthread_atfork(nullptr, nullptr, &ForgetOtherThreadsAfterFork);
#if !defined(__SANITIZE_THREAD__)
  bc_bProcessBarrier = syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#endif
  dlSetReclaimHook(&ReclaimForHeap);
  bc_bSetUp = TRUE;
  return TRUE;
}

// The thread's first block to keep or charge: the cache joins the others.
BOOL Register(SThreadCache &tc) {
  CSyncLock sl(memGetHeapLock());
  if (__atomic_load_n(&tc.tc_ulState, __ATOMIC_RELAXED) == TC_LIVE) return TRUE;
  if (__atomic_load_n(&bc_ulStopped, __ATOMIC_RELAXED) || !SetUp()) return FALSE;
  if (pthread_setspecific(bc_keyThreadEnd, &tc) != 0) return FALSE;
  tc.tc_ptcPrev = nullptr;
  tc.tc_ptcNext = bc_ptcFirst;
  if (bc_ptcFirst != nullptr) bc_ptcFirst->tc_ptcPrev = &tc;
  bc_ptcFirst = &tc;
  __atomic_store_n(&tc.tc_ulState, TC_LIVE, __ATOMIC_RELAXED);
  Open(tc, 1);
  return TRUE;
}

// The calling thread's cache once it is live; null before its first use has
// registered it (bRegister) and after it has ended.
inline SThreadCache *LiveCache(BOOL bRegister) {
  SThreadCache &tc = bc_tc;
  const ULONG ulState = __atomic_load_n(&tc.tc_ulState, __ATOMIC_RELAXED);
  if (__builtin_expect(ulState == TC_LIVE, 1)) return &tc;
  if (ulState == TC_ENDED || !bRegister || !Register(tc)) return nullptr;
  return &tc;
}

inline void CpuPause(void) {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// A full stack: its older half goes back to the heap and the block being
// freed goes on top, all under one hold of the heap lock.
BOOL PutIntoFullStack(SThreadCache &tc, INDEX i, void *pvBlock) {
  CSyncLock sl(memGetHeapLock());
  if (!bcEnter(tc)) return FALSE;
  void **apv = bcStackOf(tc, i);
  INDEX ct = bcCountOf(tc, i);
  // a reclaim may have emptied the stack before this thread got the lock
  if (ct >= bc_bclLayout.bcl_actCapacity[i]) {
    const INDEX ctBack = ct / 2;
    for (INDEX iBlock = 0; iBlock < ctBack; iBlock++) memReturnCachedBlock(apv[iBlock]);
    ct -= ctBack;
    memmove(apv, apv + ctBack, sizeof(void *) * (size_t)ct);
  }
  bcSetCount(tc, i, ct);
  bcPush(tc, i, pvBlock);
  bcLeave(tc);
  return TRUE;
}

}  // namespace

BOOL bcPutSlow(void *pvBlock, INDEX iClass) {
  SThreadCache *ptc = LiveCache(TRUE);
  if (ptc == nullptr) return FALSE;
  SThreadCache &tc = *ptc;
  if (bcCountOf(tc, iClass) >= bc_bclLayout.bcl_actCapacity[iClass]) return PutIntoFullStack(tc, iClass, pvBlock);
  // stopped, or a reclaim is on (and the heap lock waits for it)
  if (!bcEnter(tc)) return FALSE;
  bcPush(tc, iClass, pvBlock);
  bcLeave(tc);
  return TRUE;
}

void bcRefill(size_t ctBytes) {
  if (ctBytes > BC_MAXCHUNK - 8) return;
  SThreadCache *ptc = LiveCache(FALSE);
  if (ptc == nullptr) return;
  SThreadCache &tc = *ptc;
  const UQUAD uqChunk = dlChunkSizeFor(ctBytes);
  const INDEX i = bcClassOf(uqChunk);
  if (bcCountOf(tc, i) != 0) return;
  // Blocks first, the stack after: taking from the heap may make it reclaim
  // the caches, this one included.
  void *apv[BC_MAXBLOCKS / 2];
  const INDEX ctMost = bc_bclLayout.bcl_actCapacity[i] / 2;
  const INDEX ctWanted = tc.tc_actRefill[i] != 0 ? tc.tc_actRefill[i] : BC_FIRSTREFILL;
  tc.tc_actRefill[i] = (UWORD)(ctWanted * 2 < ctMost ? ctWanted * 2 : ctMost);
  const INDEX ct = memTakeBlocksForCache(ctBytes, ctWanted, apv);
  if (ct == 0) return;
  // (A reclaim meanwhile can only have left the stack empty.)
  if (!bcEnter(tc)) {
    for (INDEX iBlock = 0; iBlock < ct; iBlock++) memReturnCachedBlock(apv[iBlock]);
    return;
  }
  // the first taken on top: neighbours in the heap go out together
  void **apvStack = bcStackOf(tc, i);
  for (INDEX iBlock = 0; iBlock < ct; iBlock++) apvStack[iBlock] = apv[ct - 1 - iBlock];
  bcSetCount(tc, i, ct);
  bcLeave(tc);
}

BOOL bcShouldReclaimForGrowth(UQUAD uqNeed, UQUAD uqCached, UQUAD uqHighestTotal, UQUAD uqTotalAtLast) {
  if (uqCached == 0 || uqCached < uqNeed) return FALSE;
  if (uqCached < uqHighestTotal / BC_RECLAIMSHARE) return FALSE;
  return uqTotalAtLast == 0 || uqHighestTotal - uqTotalAtLast >= uqCached;
}

UQUAD bcGetCachedBytes(void) {
  UQUAD uqBytes = 0;
  for (SThreadCache *ptc = bc_ptcFirst; ptc != nullptr; ptc = ptc->tc_ptcNext) uqBytes += CachedBytesOf(*ptc);
  return uqBytes;
}

UQUAD bcReclaimAll(void) {
  SThreadCache *ptcMine = &bc_tc;
  BOOL bOthers = FALSE;
  for (SThreadCache *ptc = bc_ptcFirst; ptc != nullptr; ptc = ptc->tc_ptcNext) {
    if (ptc == ptcMine) continue;
    __atomic_store_n(&ptc->tc_ulOpen, 0, bc_bProcessBarrier ? __ATOMIC_RELAXED : __ATOMIC_SEQ_CST);
    bOthers = TRUE;
  }
  if (bOthers && bc_bProcessBarrier) {
    syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
  }
  const ULONG ulOpen = __atomic_load_n(&bc_ulStopped, __ATOMIC_RELAXED) ? 0 : 1;
  UQUAD uqBytes = 0;
  for (SThreadCache *ptc = bc_ptcFirst; ptc != nullptr; ptc = ptc->tc_ptcNext) {
    if (ptc != ptcMine) {
      // the thread is inside a stack operation of a few instructions
      for (INDEX iRound = 0; __atomic_load_n(&ptc->tc_ulBusy, __ATOMIC_SEQ_CST) != 0; iRound++) {
        if (iRound < 100) CpuPause();
        else sched_yield();
      }
    }
    uqBytes += GiveBack(*ptc);
    if (ptc != ptcMine) Open(*ptc, ulOpen);
  }
  return uqBytes;
}

void bcStopAll(void) {
  __atomic_store_n(&bc_ulStopped, 1, __ATOMIC_SEQ_CST);
  // Closed under the heap lock, where reclaims open them again.
  CSyncLock sl(memGetHeapLock());
  for (SThreadCache *ptc = bc_ptcFirst; ptc != nullptr; ptc = ptc->tc_ptcNext) Open(*ptc, 0);
}

SThreadTypeCounters *bcGetThreadCounters(void) {
  if (__atomic_load_n(&bc_ulStopped, __ATOMIC_RELAXED)) return nullptr;
  SThreadCache *ptc = LiveCache(TRUE);
  return ptc != nullptr ? &ptc->tc_ttcCounters : nullptr;
}

void bcForEachThreadCounters(void (*pfCall)(SThreadTypeCounters &ttc, void *pvData), void *pvData) {
  for (SThreadCache *ptc = bc_ptcFirst; ptc != nullptr; ptc = ptc->tc_ptcNext) pfCall(ptc->tc_ttcCounters, pvData);
}
