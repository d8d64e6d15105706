#include "Engine/Base/Memory/BlockCache.h"
#include "Engine/Base/Memory/EngineHeap.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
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
// the few instructions of a list operation and then looks at the reclaim
// word; a reclaim raises the reclaim word and then waits until the busy word
// is down before it empties the lists. Each side writes its word before it
// reads the other's, so at least one of them sees the other: either the
// thread backs off to the heap lock, or the reclaim waits. Making that
// ordering hold normally takes a full barrier on every list operation; where
// the system offers the process-wide barrier (membarrier), the reclaim,
// which is rare, pays for it instead and the thread's side is plain stores.

namespace {

constexpr INDEX CLASSES = (BC_MAXCHUNK - DL_MINCHUNK) / 16 + 1;

inline INDEX ClassOf(UQUAD uqChunkSize) { return (INDEX)(uqChunkSize >> 4) - (DL_MINCHUNK >> 4); }

enum : ULONG { TC_UNUSED = 0, TC_LIVE = 1, TC_ENDED = 2 };

struct SThreadCache {
  void *tc_apvFirst[CLASSES];  // lists linked through each block's first word
  UBYTE tc_actBlocks[CLASSES];
  UQUAD tc_uqBytes;            // usable bytes in the lists
  ULONG tc_ulBusy;             // the thread works on its lists
  ULONG tc_ulReclaim;          // a reclaim wants the lists
  ULONG tc_ulState;
  SThreadCache *tc_ptcNext;    // every live cache, under the heap lock
  SThreadCache *tc_ptcPrev;
};

constinit thread_local SThreadCache bc_tc = {};
constinit SThreadCache *bc_ptcFirst = nullptr;
constinit ULONG bc_ulStopped = 0;
constinit BOOL bc_bProcessBarrier = FALSE;  // decided before the first cache lives
constinit BOOL bc_bSetUp = FALSE;
constinit pthread_key_t bc_keyThreadEnd = 0;

// The thread's side of the handshake. FALSE: a reclaim is on, or the caches
// are stopped; the caller goes to the heap.
inline BOOL Enter(SThreadCache &tc) {
  if (bc_bProcessBarrier) {
    __atomic_store_n(&tc.tc_ulBusy, 1, __ATOMIC_RELAXED);
    __atomic_signal_fence(__ATOMIC_SEQ_CST);
  } else {
    __atomic_exchange_n(&tc.tc_ulBusy, 1, __ATOMIC_SEQ_CST);
  }
  if (__builtin_expect(__atomic_load_n(&tc.tc_ulReclaim, __ATOMIC_ACQUIRE)
                       | __atomic_load_n(&bc_ulStopped, __ATOMIC_RELAXED), 0)) {
    __atomic_store_n(&tc.tc_ulBusy, 0, __ATOMIC_RELEASE);
    return FALSE;
  }
  return TRUE;
}

inline void Leave(SThreadCache &tc) {
  __atomic_store_n(&tc.tc_ulBusy, 0, __ATOMIC_RELEASE);
}

inline void AddBytes(SThreadCache &tc, SQUAD sqDelta) {
  __atomic_store_n(&tc.tc_uqBytes, tc.tc_uqBytes + (UQUAD)sqDelta, __ATOMIC_RELAXED);
}

// Under the heap lock, with the thread kept out: every block to the heap.
UQUAD GiveBack(SThreadCache &tc) {
  UQUAD uqBytes = 0;
  for (INDEX i = 0; i < CLASSES; i++) {
    void *pv = tc.tc_apvFirst[i];
    while (pv != nullptr) {
      void *pvNext = *(void **)pv;
      uqBytes += bcUsableSize(dlSizeWord(pv) & ~DLC_FLAGS);
      memReturnCachedBlock(pv);
      pv = pvNext;
    }
    tc.tc_apvFirst[i] = nullptr;
    __atomic_store_n(&tc.tc_actBlocks[i], 0, __ATOMIC_RELAXED);
  }
  __atomic_store_n(&tc.tc_uqBytes, 0, __ATOMIC_RELAXED);
  return uqBytes;
}

void Unregister(SThreadCache &tc) {
  if (tc.tc_ptcPrev != nullptr) tc.tc_ptcPrev->tc_ptcNext = tc.tc_ptcNext;
  else bc_ptcFirst = tc.tc_ptcNext;
  if (tc.tc_ptcNext != nullptr) tc.tc_ptcNext->tc_ptcPrev = tc.tc_ptcPrev;
  tc.tc_ptcNext = tc.tc_ptcPrev = nullptr;
}

// The thread ends: its blocks go back, and whatever it frees from here on
// goes straight to the heap.
void EndThreadCache(void *pv) {
  SThreadCache &tc = *(SThreadCache *)pv;
  CSyncLock sl(memGetHeapLock());
  __atomic_store_n(&tc.tc_ulState, TC_ENDED, __ATOMIC_RELAXED);
  GiveBack(tc);
  Unregister(tc);
}

// The heap's highest total when the caches last gave everything back.
constinit UQUAD bc_uqTotalAtReclaim = 0;

// The heap is about to ask the system for memory. The caches give their
// blocks back when they could serve the request, but only once the heap has
// grown by as much as they hold since the last time: otherwise a heap whose
// free memory sits in the caches would take it back on every step of growth,
// and the caches would refill from it at once.
BOOL ReclaimForHeap(UQUAD uqNeed, UQUAD uqHighestTotal) {
  const UQUAD uqCached = bcGetCachedBytes();
  if (uqCached == 0 || uqCached < uqNeed) return FALSE;
  if (bc_uqTotalAtReclaim != 0 && uqHighestTotal - bc_uqTotalAtReclaim < uqCached) return FALSE;
  bc_uqTotalAtReclaim = uqHighestTotal;
  return bcReclaimAll() != 0;
}

// In the child of a fork only the forking thread lives on. The other
// threads' caches are dropped from the list (their blocks stay with them,
// as used memory), so that no reclaim waits for a thread that is not there.
void ForgetOtherThreadsAfterFork(void) {
  SThreadCache *ptcMine = &bc_tc;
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

// The thread's first block to keep: the cache joins the others.
BOOL Register(SThreadCache &tc) {
  CSyncLock sl(memGetHeapLock());
  if (__atomic_load_n(&bc_ulStopped, __ATOMIC_RELAXED) || !SetUp()) return FALSE;
  if (pthread_setspecific(bc_keyThreadEnd, &tc) != 0) return FALSE;
  tc.tc_ptcPrev = nullptr;
  tc.tc_ptcNext = bc_ptcFirst;
  if (bc_ptcFirst != nullptr) bc_ptcFirst->tc_ptcPrev = &tc;
  bc_ptcFirst = &tc;
  __atomic_store_n(&tc.tc_ulState, TC_LIVE, __ATOMIC_RELAXED);
  return TRUE;
}

inline void CpuPause(void) {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

void *bcTake(size_t ctBytes) {
  if (ctBytes > BC_MAXCHUNK - 8) return nullptr;
  SThreadCache &tc = bc_tc;
  const INDEX i = ClassOf(dlChunkSizeFor(ctBytes));
  if (__atomic_load_n(&tc.tc_actBlocks[i], __ATOMIC_RELAXED) == 0) return nullptr;
  if (!Enter(tc)) return nullptr;
  void *pv = tc.tc_apvFirst[i];
  if (pv != nullptr) {
    tc.tc_apvFirst[i] = *(void **)pv;
    __atomic_store_n(&tc.tc_actBlocks[i], (UBYTE)(tc.tc_actBlocks[i] - 1), __ATOMIC_RELAXED);
    AddBytes(tc, -(SQUAD)bcUsableSize(dlChunkSizeFor(ctBytes)));
  }
  Leave(tc);
  return pv;
}

// A full list: a batch of its blocks goes back to the heap and the block
// being freed takes their place, all under one hold of the heap lock.
static BOOL PutIntoFullList(SThreadCache &tc, INDEX i, void *pvBlock, UQUAD uqChunk) {
  CSyncLock sl(memGetHeapLock());
  if (!Enter(tc)) return FALSE;
  // a reclaim may have emptied the list before this thread got the lock
  if (tc.tc_actBlocks[i] < BC_CLASSBOUND) {
    *(void **)pvBlock = tc.tc_apvFirst[i];
    tc.tc_apvFirst[i] = pvBlock;
    __atomic_store_n(&tc.tc_actBlocks[i], (UBYTE)(tc.tc_actBlocks[i] + 1), __ATOMIC_RELAXED);
    AddBytes(tc, (SQUAD)bcUsableSize(uqChunk));
    Leave(tc);
    return TRUE;
  }
  void *pvBatch = tc.tc_apvFirst[i];
  void *pvLast = pvBatch;
  for (INDEX iBlock = 1; iBlock < BC_BATCH; iBlock++) pvLast = *(void **)pvLast;
  tc.tc_apvFirst[i] = *(void **)pvLast;
  *(void **)pvLast = nullptr;
  *(void **)pvBlock = tc.tc_apvFirst[i];
  tc.tc_apvFirst[i] = pvBlock;
  __atomic_store_n(&tc.tc_actBlocks[i], (UBYTE)(tc.tc_actBlocks[i] - BC_BATCH + 1), __ATOMIC_RELAXED);
  AddBytes(tc, -(SQUAD)((BC_BATCH - 1) * bcUsableSize(uqChunk)));
  Leave(tc);
  while (pvBatch != nullptr) {
    void *pvNext = *(void **)pvBatch;
    memReturnCachedBlock(pvBatch);
    pvBatch = pvNext;
  }
  return TRUE;
}

void bcRefill(size_t ctBytes) {
  if (ctBytes > BC_MAXCHUNK - 8) return;
  SThreadCache &tc = bc_tc;
  if (__atomic_load_n(&tc.tc_ulState, __ATOMIC_RELAXED) != TC_LIVE) return;
  const UQUAD uqChunk = dlChunkSizeFor(ctBytes);
  const INDEX i = ClassOf(uqChunk);
  if (__atomic_load_n(&tc.tc_actBlocks[i], __ATOMIC_RELAXED) != 0) return;
  // Blocks first, the list after: taking from the heap may make it reclaim
  // the caches, this one included.
  void *apv[BC_BATCH];
  INDEX ct = 0;
  while (ct < BC_BATCH) {
    void *pv = memTakeBlockForCache(ctBytes);
    if (pv == nullptr) break;
    if ((dlSizeWord(pv) & ~DLC_FLAGS) != uqChunk) {
      memReturnCachedBlock(pv);  // a chunk larger than asked: not for this list
      break;
    }
    apv[ct++] = pv;
  }
  if (ct == 0) return;
  if (!Enter(tc)) {
    for (INDEX iBlock = 0; iBlock < ct; iBlock++) memReturnCachedBlock(apv[iBlock]);
    return;
  }
  for (INDEX iBlock = 0; iBlock < ct; iBlock++) {
    *(void **)apv[iBlock] = tc.tc_apvFirst[i];
    tc.tc_apvFirst[i] = apv[iBlock];
  }
  __atomic_store_n(&tc.tc_actBlocks[i], (UBYTE)(tc.tc_actBlocks[i] + ct), __ATOMIC_RELAXED);
  AddBytes(tc, (SQUAD)(ct * bcUsableSize(uqChunk)));
  Leave(tc);
}

BOOL bcPut(void *pvBlock) {
  const UQUAD uqWord = dlSizeWord(pvBlock);
  const UQUAD uqChunk = uqWord & ~DLC_FLAGS;
  if ((uqWord & (DLC_MAPPED | DLC_HANDLEMARK)) || uqChunk > BC_MAXCHUNK) return FALSE;
  SThreadCache &tc = bc_tc;
  const ULONG ulState = __atomic_load_n(&tc.tc_ulState, __ATOMIC_RELAXED);
  if (__builtin_expect(ulState != TC_LIVE, 0)) {
    if (ulState == TC_ENDED || !Register(tc)) return FALSE;
  }
  const INDEX i = ClassOf(uqChunk);
  if (__atomic_load_n(&tc.tc_actBlocks[i], __ATOMIC_RELAXED) >= BC_CLASSBOUND) {
    return PutIntoFullList(tc, i, pvBlock, uqChunk);
  }
  if (!Enter(tc)) return FALSE;
  *(void **)pvBlock = tc.tc_apvFirst[i];
  tc.tc_apvFirst[i] = pvBlock;
  __atomic_store_n(&tc.tc_actBlocks[i], (UBYTE)(tc.tc_actBlocks[i] + 1), __ATOMIC_RELAXED);
  AddBytes(tc, (SQUAD)bcUsableSize(uqChunk));
  Leave(tc);
  return TRUE;
}

UQUAD bcGetCachedBytes(void) {
  UQUAD uqBytes = 0;
  for (SThreadCache *ptc = bc_ptcFirst; ptc != nullptr; ptc = ptc->tc_ptcNext) {
    uqBytes += __atomic_load_n(&ptc->tc_uqBytes, __ATOMIC_RELAXED);
  }
  return uqBytes;
}

UQUAD bcReclaimAll(void) {
  SThreadCache *ptcMine = &bc_tc;
  BOOL bOthers = FALSE;
  for (SThreadCache *ptc = bc_ptcFirst; ptc != nullptr; ptc = ptc->tc_ptcNext) {
    if (ptc == ptcMine) continue;
    __atomic_store_n(&ptc->tc_ulReclaim, 1, bc_bProcessBarrier ? __ATOMIC_RELAXED : __ATOMIC_SEQ_CST);
    bOthers = TRUE;
  }
  if (bOthers && bc_bProcessBarrier) {
    syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
  }
  UQUAD uqBytes = 0;
  for (SThreadCache *ptc = bc_ptcFirst; ptc != nullptr; ptc = ptc->tc_ptcNext) {
    if (ptc != ptcMine) {
      // the thread is inside a list operation of a few instructions
      for (INDEX iRound = 0; __atomic_load_n(&ptc->tc_ulBusy, __ATOMIC_SEQ_CST) != 0; iRound++) {
        if (iRound < 100) CpuPause();
        else sched_yield();
      }
    }
    uqBytes += GiveBack(*ptc);
    if (ptc != ptcMine) __atomic_store_n(&ptc->tc_ulReclaim, 0, __ATOMIC_RELEASE);
  }
  return uqBytes;
}

void bcStopAll(void) {
  __atomic_store_n(&bc_ulStopped, 1, __ATOMIC_SEQ_CST);
}
