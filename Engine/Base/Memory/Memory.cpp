#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/BlockCache.h"
#include "Engine/Base/Memory/EngineHeap.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Memory/TypeCounters.h"
#include "Engine/Base/Sync/Sync.h"
#include "Platform/Threads/PlatformThread.h"
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// Nothing here may need a constructor or destructor at run time: memory is
// allocated before main and freed after it.

static void RaiseOutOfMemory(size_t size) {
  sysFatalError("Not enough memory (%1 bytes needed)!", size);
}
FOutOfMemory mem_pfOutOfMemory = &RaiseOutOfMemory;

// --- The heap lock -----------------------------------------------------------

static_assert(std::is_trivially_destructible_v<CSyncMutex>, "the heap lock is never destroyed");
static constinit CSyncMutex mem_smHeapLock;
// 0 not set up, 1 being set up, 2 ready.
static constinit std::atomic<INDEX> mem_iHeapLockState{0};

static CSyncMutex &SetUpHeapLock(void) {
  INDEX iExpected = 0;
  if (mem_iHeapLockState.compare_exchange_strong(iExpected, 1, std::memory_order_acq_rel)) {
    mem_smHeapLock.Setup();
    mem_iHeapLockState.store(2, std::memory_order_release);
  } else {
    // another thread sets it up right now
    while (mem_iHeapLockState.load(std::memory_order_acquire) != 2) pltSleepMilliseconds(0);
  }
  return mem_smHeapLock;
}

static inline CSyncMutex &HeapLock(void) {
  if (__builtin_expect(mem_iHeapLockState.load(std::memory_order_acquire) == 2, 1)) {
    return mem_smHeapLock;
  }
  return SetUpHeapLock();
}

CSyncMutex &memGetHeapLock(void) {
  return HeapLock();
}

// --- Statistics --------------------------------------------------------------

// Usable bytes of the blocks that the heap has handed out, blocks held in the
// thread caches included (under the heap lock); the heap byte total leaves
// the cached ones out.
static UQUAD mem_uqHeapBytes = 0;
static SMemoryCounters mem_mcStartUp = {0, 0, 0, 0};
// Set while the start-up totals are empty and the unknown data type exists:
// only then may a charge without a type be made outside the heap lock.
static constinit std::atomic<BOOL> mem_bStartUpMoved{FALSE};

CDataType *mem_pdtUnknownType = nullptr;

// A type's account changes only under the heap lock. Charges made without
// it go to the calling thread's share (Engine/Base/Memory/TypeCounters.h),
// which is folded into the accounts under the lock. The counters are 32-bit
// and wrap rather than overflow.
static inline void AddTo(SLONG &sl, SQUAD sqDelta) {
  sl = (SLONG)((ULONG)sl + (ULONG)(UQUAD)sqDelta);
}

static inline void AddCounters(SMemoryCounters &mc, SQUAD sqObjects, SQUAD sqArrays, SQUAD sqOperations,
                               SQUAD sqBytes) {
  AddTo(mc.mc_slLiveObjects, sqObjects);
  AddTo(mc.mc_slLiveArrayBlocks, sqArrays);
  AddTo(mc.mc_slMemoryOperations, sqOperations);
  AddTo(mc.mc_slLiveBytes, sqBytes);
}

static inline void ChargeType(CDataType *pdt, SQUAD sqObjects, SQUAD sqArrays, SQUAD sqBytes) {
  AddCounters(tcoAccountOf(pdt), sqObjects, sqArrays, 1, sqBytes);
}

// The type a charge outside the heap lock goes to; null when the charge needs
// the lock (no type given while the start-up totals are still to be moved).
static inline CDataType *TypeToChargeUnlocked(CDataType *pdt) {
  if (pdt != nullptr) return pdt;
  if (!mem_bStartUpMoved.load(std::memory_order_acquire)) return nullptr;
  return mem_pdtUnknownType;
}

// One memory operation charged to the calling thread's share, without the
// heap lock; FALSE when it needs the lock (see above, and threads whose share
// has ended).
static inline BOOL ChargeUnlocked(CDataType *pdt, SQUAD sqObjects, SQUAD sqArrays, SQUAD sqBytes) {
  CDataType *pdtUnlocked = TypeToChargeUnlocked(pdt);
  if (pdtUnlocked == nullptr) return FALSE;
  SThreadTypeCounters *pttc = bcGetThreadCounters();
  if (pttc == nullptr) return FALSE;
  tcoCharge(*pttc, pdtUnlocked, (SLONG)sqObjects, (SLONG)sqArrays, (SLONG)sqBytes);
  return TRUE;
}

// One memory operation, under the heap lock: objects, array blocks and bytes
// change by the deltas. Without a type the charge goes to the unknown data
// type, which first takes over the start-up totals, or to the start-up
// totals while it does not exist.
static void Charge(CDataType *pdt, SQUAD sqObjects, SQUAD sqArrays, SQUAD sqBytes) {
  if (pdt == nullptr) {
    pdt = mem_pdtUnknownType;
    if (pdt == nullptr) {
      mem_bStartUpMoved.store(FALSE, std::memory_order_relaxed);
      AddCounters(mem_mcStartUp, sqObjects, sqArrays, 1, sqBytes);
      return;
    }
    SMemoryCounters &mc = mem_mcStartUp;
    if (mc.mc_slLiveObjects | mc.mc_slLiveArrayBlocks | mc.mc_slMemoryOperations | mc.mc_slLiveBytes) {
      AddCounters(tcoAccountOf(pdt), mc.mc_slLiveObjects, mc.mc_slLiveArrayBlocks, mc.mc_slMemoryOperations,
                  mc.mc_slLiveBytes);
      mc = {0, 0, 0, 0};
    }
    mem_bStartUpMoved.store(TRUE, std::memory_order_release);
  }
  ChargeType(pdt, sqObjects, sqArrays, sqBytes);
}

// --- Blocks (all under the heap lock) ----------------------------------------

[[noreturn]] static void OutOfMemory(size_t size) {
  FOutOfMemory pf = mem_pfOutOfMemory;
  if (pf != nullptr) pf(size);
  sysFatalError("Not enough memory (%1 bytes needed)!", size);
}

// The slack is a few bytes as a rule: a few overlapping stores inside it
// beat a call (and must not turn into one).
static inline void StoreFill(UBYTE *pub, size_t ct) {
  const UQUAD uqFill = 0xEEEEEEEEEEEEEEEEULL;
  memcpy(pub, &uqFill, ct);
}

// The slack after a reallocation varies from one call to the next, so the
// common case (up to 16 bytes) is a masked rewrite of the bytes before the
// block's last one instead of a chain of branches that the varying length
// mispredicts; the bytes before the slack are written back as they were.
// The last byte is written alone and first: the block's end may lie in
// memory never touched yet, which a read would map once to be read and then
// again to be written. Every block holds at least 24 usable bytes.
static inline void FillSlack(UBYTE *pub, size_t ctFrom, size_t ctTo) {
  const size_t ct = ctTo - ctFrom;
  if (ct == 0) return;
  if (__builtin_expect(ct > 16, 0)) {
    memset(pub + ctFrom, 0xEE, ct);
    return;
  }
  pub[ctTo - 1] = 0xEE;
  typedef SBYTE V16 __attribute__((vector_size(16)));
  const V16 vIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const V16 vFill = {-0x12, -0x12, -0x12, -0x12, -0x12, -0x12, -0x12, -0x12,
                     -0x12, -0x12, -0x12, -0x12, -0x12, -0x12, -0x12, -0x12};
  // bytes ctTo - 17 up to the last one; the slack starts at place 17 - ct
  UBYTE *pubWindow = pub + ctTo - 17;
  V16 v;
  memcpy(&v, pubWindow, 16);
  const V16 vMask = vIndex >= (SBYTE)(17 - ct);
  v = (v & ~vMask) | (vFill & vMask);
  memcpy(pubWindow, &v, 16);
}

// Fills the slack after the requested bytes, clears the handle mark (whatever
// the memory held before) and counts the block.
static inline void TakeBlock(void *pv, size_t size) {
  const size_t ctUsable = dlUsableSize(pv);
  if (ctUsable > size) FillSlack((UBYTE *)pv, size, ctUsable);
  dlSetSizeWord(pv, dlSizeWord(pv) & ~DLC_HANDLEMARK);
  mem_uqHeapBytes += ctUsable;
}

static inline void *AllocateLocked(size_t size) {
  void *pv = dlMalloc(size);
  // memory runs low: the blocks in the thread caches may be enough
  if (pv == nullptr && bcReclaimAll() != 0) pv = dlMalloc(size);
  if (pv == nullptr) OutOfMemory(size);
  TakeBlock(pv, size);
  return pv;
}

// The block's object is gone: so is its handle.
static inline void ReleaseHandleOf(void *pv) {
  if (dlSizeWord(pv) & DLC_HANDLEMARK) hndReleaseHandle(pv);
}

static inline void FreeLocked(void *pv) {
  ReleaseHandleOf(pv);
  mem_uqHeapBytes -= dlUsableSize(pv);
  dlFree(pv);
}

INDEX memTakeBlocksForCache(size_t ctBytes, INDEX ctWanted, void **apvOut) {
  const INDEX ct = dlMallocRun(ctBytes, ctWanted, apvOut);
  for (INDEX i = 0; i < ct; i++) {
    void *pv = apvOut[i];
    dlSetSizeWord(pv, dlSizeWord(pv) & ~DLC_HANDLEMARK);
    mem_uqHeapBytes += dlUsableSize(pv);
  }
  return ct;
}

void memReturnCachedBlock(void *pvBlock) {
  mem_uqHeapBytes -= dlUsableSize(pvBlock);
  dlFree(pvBlock);
}

// A block from the calling thread's cache, or null: its handle mark is
// already clear (marked blocks are never cached) and it is not counted in the
// heap byte total while cached, so only the slack is left to fill.
static inline void *TakeCached(size_t size) {
  void *pv = bcTake(size);
  if (pv != nullptr) {
    // A cached block's chunk is exactly the one the request gets, so the
    // slack is at most 24 bytes of at least 24. The requested bytes of a new
    // block hold nothing yet: the fill may start before the slack.
    static_assert(bcUsableSize(DL_MINCHUNK) == 24, "the smallest block holds the largest slack");
    UBYTE *pubEnd = (UBYTE *)pv + bcUsableSize(dlChunkSizeFor(size));
    StoreFill(pubEnd - 24, 8);
    StoreFill(pubEnd - 16, 8);
    StoreFill(pubEnd - 8, 8);
  }
  return pv;
}

// --- Operations --------------------------------------------------------------

static thread_local BOOL mem_bThreadUsesCHeap = FALSE;

BOOL memSetThreadUsesCHeap(BOOL bCHeap) {
  const BOOL bOld = mem_bThreadUsesCHeap;
  mem_bThreadUsesCHeap = bCHeap;
  return bOld;
}

BOOL memThreadUsesCHeap(void) { return mem_bThreadUsesCHeap; }

// Kept out of line, so that the common case needs no stack frame.
[[gnu::noinline]] static void *AllocateRawSlow(size_t size) {
  if (mem_bThreadUsesCHeap) {
    void *pvC = size <= MEM_MAXREQUEST ? malloc(size != 0 ? size : 1) : nullptr;
    if (pvC == nullptr) OutOfMemory(size);
    return pvC;
  }
  CSyncLock sl(HeapLock());
  void *pv = AllocateLocked(size);
  bcRefill(size);
  return pv;
}

void *memAllocateRaw(size_t size) {
  void *pv = nullptr;
  if (__builtin_expect(!mem_bThreadUsesCHeap, 1)) pv = TakeCached(size);
  if (__builtin_expect(pv != nullptr, 1)) return pv;
  return AllocateRawSlow(size);
}

// The counted allocations' cases under the heap lock, out of line: a block
// from the cache whose charge needs the lock (pv given), or a block from the
// heap.
[[gnu::noinline]] static void *AllocateCountedSlow(void *pv, size_t size, INDEX ctCount, SQUAD sqArrays,
                                                   CDataType *pdt) {
  CSyncLock sl(HeapLock());
  const BOOL bFromHeap = pv == nullptr;
  if (bFromHeap) pv = AllocateLocked(size);
  Charge(pdt, ctCount, sqArrays, (SQUAD)dlUsableSize(pv));
  if (bFromHeap) bcRefill(size);
  return pv;
}

void *memAllocateCounted(size_t size, CDataType *pdt) {
  void *pv = TakeCached(size);
  if (__builtin_expect(pv != nullptr, 1) && ChargeUnlocked(pdt, 1, 0, (SQUAD)dlUsableSize(pv))) return pv;
  return AllocateCountedSlow(pv, size, 1, 0, pdt);
}

void *memAllocate(size_t size, CDataType *pdt) {
  return memAllocateCounted(size, pdt);
}

void *memAllocateArrayCounted(size_t size, INDEX ctCount, CDataType *pdt) {
  // the ceiling of the heap turns every oversized total into out of memory
  size_t ctTotal = size + MEM_ARRAYTRAILER;
  if (ctCount < 0 || size > SIZE_MAX - MEM_ARRAYTRAILER) ctTotal = SIZE_MAX;
  void *pv = TakeCached(ctTotal);
  if (__builtin_expect(pv != nullptr, 1) && ChargeUnlocked(pdt, ctCount, 1, (SQUAD)dlUsableSize(pv))) return pv;
  return AllocateCountedSlow(pv, ctTotal, ctCount, 1, pdt);
}

void *memAllocateArray(size_t size, INDEX ctCount, CDataType *pdt) {
  void *pv = memAllocateArrayCounted(size, ctCount, pdt);
  SArrayTrailer *pat = (SArrayTrailer *)((UBYTE *)pv + dlUsableSize(pv) - MEM_ARRAYTRAILER);
  pat->at_pdtType = pdt;
  pat->at_ulCount = (ULONG)ctCount | MEM_ARRAYCOUNTBIT;
  pat->at_ulPadding = 0;
  return pv;
}

void *memReallocate(void *pvBlock, size_t size) {
  if (pvBlock == nullptr) return memAllocateRaw(size);
  CSyncLock sl(HeapLock());
  const size_t ctOld = dlUsableSize(pvBlock);
  // a block that moves or loses its mark must not leave a handle behind
  ReleaseHandleOf(pvBlock);
  mem_uqHeapBytes -= ctOld;
  if (size != ctOld) {
    void *pvNew = dlRealloc(pvBlock, size);
    if (pvNew == nullptr) {
      mem_uqHeapBytes += ctOld;
      OutOfMemory(size);
    }
    pvBlock = pvNew;
  }
  TakeBlock(pvBlock, size);
  return pvBlock;
}

void *memTryReallocate(void *pvBlock, size_t size) {
  CSyncLock sl(HeapLock());
  if (pvBlock == nullptr) {
    void *pv = dlMalloc(size);
    if (pv == nullptr && bcReclaimAll() != 0) pv = dlMalloc(size);
    if (pv != nullptr) TakeBlock(pv, size);
    return pv;
  }
  const size_t ctOld = dlUsableSize(pvBlock);
  if (size == ctOld) return pvBlock;
  ReleaseHandleOf(pvBlock);
  void *pvNew = dlRealloc(pvBlock, size);
  if (pvNew == nullptr && bcReclaimAll() != 0) pvNew = dlRealloc(pvBlock, size);
  if (pvNew == nullptr) return nullptr;  // the old block stays as it was
  mem_uqHeapBytes -= ctOld;
  TakeBlock(pvNew, size);
  return pvNew;
}

// An engine block the cache does not keep, out of line.
[[gnu::noinline]] static void FreeToHeap(void *pvBlock) {
  CSyncLock sl(HeapLock());
  FreeLocked(pvBlock);
}

static void FreeSlow(void *pvBlock) {
  if (mem_bThreadUsesCHeap) {
    free(pvBlock);
    return;
  }
  FreeToHeap(pvBlock);
}

void memFree(void *pvBlock) {
  if (pvBlock == nullptr) return;
  if (__builtin_expect(!mem_bThreadUsesCHeap, 1) && bcPut(pvBlock)) return;
  FreeSlow(pvBlock);
}

void memUncount(void *pvBlock, CDataType *pdt) {
  if (pvBlock == nullptr || ChargeUnlocked(pdt, -1, 0, -(SQUAD)dlUsableSize(pvBlock))) return;
  CSyncLock sl(HeapLock());
  Charge(pdt, -1, 0, -(SQUAD)dlUsableSize(pvBlock));
}

// Uncounts outside the heap lock where it may, then keeps the block in the
// thread's cache; FALSE when the rest needs the heap lock.
static inline BOOL UncountAndCache(void *pvBlock, CDataType *pdt, SQUAD sqObjects, SQUAD sqArrays) {
  if (!ChargeUnlocked(pdt, sqObjects, sqArrays, -(SQUAD)dlUsableSize(pvBlock))) return FALSE;
  if (__builtin_expect(!bcPut(pvBlock), 0)) FreeToHeap(pvBlock);
  return TRUE;
}

// The counted frees' case under the heap lock, out of line.
[[gnu::noinline]] static void FreeCountedSlow(void *pvBlock, CDataType *pdt, SQUAD sqObjects, SQUAD sqArrays) {
  CSyncLock sl(HeapLock());
  Charge(pdt, sqObjects, sqArrays, -(SQUAD)dlUsableSize(pvBlock));
  FreeLocked(pvBlock);
}

void memFreeCounted(void *pvBlock, CDataType *pdt) {
  if (pvBlock == nullptr || UncountAndCache(pvBlock, pdt, -1, 0)) return;
  FreeCountedSlow(pvBlock, pdt, -1, 0);
}

void memDelete(void *pvBlock) {
  memFreeCounted(pvBlock, nullptr);
}

void memFreeArray(void *pvBlock) {
  if (pvBlock == nullptr) return;
  const size_t ctUsable = dlUsableSize(pvBlock);
  const SArrayTrailer *pat = (const SArrayTrailer *)((UBYTE *)pvBlock + ctUsable - MEM_ARRAYTRAILER);
  const SQUAD sqCount = pat->at_ulCount & ~MEM_ARRAYCOUNTBIT;
  if (UncountAndCache(pvBlock, pat->at_pdtType, -sqCount, -1)) return;
  FreeCountedSlow(pvBlock, pat->at_pdtType, -sqCount, -1);
}

size_t memGetUsableSize(const void *pvBlock) {
  return pvBlock != nullptr ? dlUsableSize(pvBlock) : 0;
}

BOOL memHasHandleMark(const void *pvBlock) {
  return pvBlock != nullptr && (dlSizeWord(pvBlock) & DLC_HANDLEMARK) != 0;
}

void memSetHandleMark(void *pvBlock) {
  if (pvBlock == nullptr) return;
  CSyncLock sl(HeapLock());
  dlSetSizeWord(pvBlock, dlSizeWord(pvBlock) | DLC_HANDLEMARK);
}

void memClearHandleMark(void *pvBlock) {
  if (pvBlock == nullptr) return;
  CSyncLock sl(HeapLock());
  dlSetSizeWord(pvBlock, dlSizeWord(pvBlock) & ~DLC_HANDLEMARK);
}

SMemoryCounters memGetStartUpTotals(void) {
  CSyncLock sl(HeapLock());
  return mem_mcStartUp;
}

UQUAD memGetHeapByteTotal(void) {
  CSyncLock sl(HeapLock());
  return mem_uqHeapBytes - bcGetCachedBytes();
}

static void FoldAll(SThreadTypeCounters &ttc, void *) { tcoFoldAll(ttc); }
static void FoldType(SThreadTypeCounters &ttc, void *pvType) { tcoFoldType(ttc, (CDataType *)pvType); }
static void ForgetType(SThreadTypeCounters &ttc, void *pvType) { tcoForgetType(ttc, (CDataType *)pvType); }

BOOL memCheckHeap(void) {
  CSyncLock sl(HeapLock());
  bcReclaimAll();
  bcForEachThreadCounters(&FoldAll, nullptr);
  if (!dlCheckHeap()) return FALSE;
  // every live block lies in memory the heap counts as used or mapped
  const SHeapInfo hi = dlGetHeapInfo();
  return mem_uqHeapBytes <= hi.hi_uqUsedBytes + hi.hi_uqMappedBytes;
}

SMemoryCounters memGetTypeCounters(CDataType *pdt) {
  CSyncLock sl(HeapLock());
  if (pdt == nullptr) pdt = mem_pdtUnknownType;
  if (pdt == nullptr) return mem_mcStartUp;
  bcForEachThreadCounters(&FoldType, pdt);
  return tcoAccountOf(pdt);
}

void memFoldTypeCounters(void) {
  CSyncLock sl(HeapLock());
  bcForEachThreadCounters(&FoldAll, nullptr);
}

void memForgetTypeCounters(CDataType *pdt) {
  if (pdt == nullptr) return;
  CSyncLock sl(HeapLock());
  bcForEachThreadCounters(&ForgetType, pdt);
}

SHeapInfo memGetHeapInfo(void) {
  CSyncLock sl(HeapLock());
  return dlGetHeapInfo();
}
