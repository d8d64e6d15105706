#pragma once
// Per-thread caches of small free blocks in front of the engine heap, and the
// thread's share of the per-type statistics (Engine/Base/Memory/TypeCounters.h)
// that lives beside them.
//
// A thread keeps blocks it freed in exact-size stacks, one per 16-byte chunk
// size up to BC_MAXCHUNK, and takes them again for requests of the same
// chunk size, without the heap lock. A stack holds more blocks for small
// chunks than for large ones (bcClassCapacity); one that runs empty is
// refilled, one that runs full gives half back, in both cases under one hold
// of the heap lock. Refills start small and double up to half the capacity,
// so that a size a thread rarely uses does not tie up a full batch. A refill takes the exact fits
// waiting in the heap's bins and cuts the rest as one run of neighbouring
// chunks (dlMallocRun): one search of the heap instead of one per block, and
// a thread's blocks lie together rather than between other threads' blocks,
// whose owners write the same cache lines. The stacks keep the blocks'
// addresses, so taking and keeping a block never touches its memory. The
// caches are not a second heap: every block comes from the engine heap and
// goes back to it, so a cached block is simply a chunk in use that nobody
// owns. The memory manager counts cached bytes out of the heap byte total.
//
// Blocks go back to the heap when their thread ends, and every cache's blocks
// when the heap is about to ask the system for memory while they hold a fair
// share of it (bcShouldReclaimForGrowth), before a heap check,
// and when memory runs out (bcReclaimAll). Blocks with the handle mark,
// mapped blocks and larger blocks are never cached. After bcStopAll (a fatal
// error) no cache takes or keeps a block any more, so every memory operation
// goes through the heap lock.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/EngineHeap.h"
#include "Engine/Base/Memory/TypeCounters.h"
#include <array>

// Largest chunk a cache keeps (requests up to 1016 bytes).
#define BC_MAXCHUNK   1024
// Bytes a stack holds at most, within the block counts below.
#define BC_CLASSBYTES 32768
#define BC_MINBLOCKS  32
#define BC_MAXBLOCKS  256
// Blocks of a thread's first refill of a size.
#define BC_FIRSTREFILL 4

// Blocks the stack of a chunk size holds at most.
constexpr INDEX bcClassCapacity(UQUAD uqChunkSize) {
  const UQUAD uq = BC_CLASSBYTES / uqChunkSize;
  return uq < BC_MINBLOCKS ? BC_MINBLOCKS : uq > BC_MAXBLOCKS ? BC_MAXBLOCKS : (INDEX)uq;
}

// A block of exactly the chunk size that the request gets from the heap, or
// null. The block's handle mark is clear; its contents are undefined.
inline void *bcTake(size_t ctBytes);
// Keeps a block that is being freed; FALSE when it must go to the heap.
inline BOOL bcPut(void *pvBlock);
// Under the heap lock, after a request that the cache could not serve: fills
// the calling thread's stack of that size with a batch from the heap.
void bcRefill(size_t ctBytes);
// Usable bytes of a cached block (its chunk is in use and not mapped).
constexpr size_t bcUsableSize(UQUAD uqChunkSize) { return (size_t)uqChunkSize - 8; }

// Under the heap lock: gives every cache's blocks back to the heap; returns
// the usable bytes given back.
UQUAD bcReclaimAll(void);
// The heap is about to ask the system for memory: whether the caches should
// give their blocks back first. Only when they could serve the request and
// hold at least 1/BC_RECLAIMSHARE of the heap: a smaller share costs the heap
// less as growth than as a round trip of every cached block (each touched to
// be freed, then fetched again). And only once the heap has grown by as much
// as they hold since the last time (uqTotalAtLast, 0 for never): otherwise a
// heap whose free memory sits in the caches would take it back on every step
// of growth, and the caches would refill from it at once.
BOOL bcShouldReclaimForGrowth(UQUAD uqNeed, UQUAD uqCached, UQUAD uqHighestTotal, UQUAD uqTotalAtLast);
#define BC_RECLAIMSHARE 8
// Under the heap lock: usable bytes that all caches hold.
UQUAD bcGetCachedBytes(void);
// Caches stop taking and keeping blocks for good.
void bcStopAll(void);

// The calling thread's share of the statistics, made on first use; null once
// the thread's record has ended (while its last destructors run) or the
// caches are stopped: charges then go to the accounts under the heap lock.
SThreadTypeCounters *bcGetThreadCounters(void);
// Under the heap lock: calls the function on every live thread's share.
void bcForEachThreadCounters(void (*pfCall)(SThreadTypeCounters &ttc, void *pvData), void *pvData);

// Given by the memory manager, under the heap lock: up to ctWanted blocks of
// the request's chunk size for a cache from the engine heap (how many the
// heap had), with their handle marks clear and counted as handed out; and the
// way back, for a block that a cache held.
INDEX memTakeBlocksForCache(size_t ctBytes, INDEX ctWanted, void **apvOut);
void memReturnCachedBlock(void *pvBlock);

// ---- the thread's record and the common cases, inline at the callers

#define BC_CLASSES ((BC_MAXCHUNK - DL_MINCHUNK) / 16 + 1)

constexpr UQUAD bcChunkOfClass(INDEX i) { return DL_MINCHUNK + 16 * (UQUAD)i; }
inline INDEX bcClassOf(UQUAD uqChunkSize) { return (INDEX)(uqChunkSize >> 4) - (DL_MINCHUNK >> 4); }

// Where each class's stack starts in the thread's one array of addresses.
struct SBlockCacheLayout {
  std::array<INDEX, BC_CLASSES> bcl_aiFirst{};
  std::array<INDEX, BC_CLASSES> bcl_actCapacity{};
  INDEX bcl_ctTotal = 0;
};
constexpr SBlockCacheLayout bcMakeLayout(void) {
  SBlockCacheLayout bcl;
  for (INDEX i = 0; i < BC_CLASSES; i++) {
    bcl.bcl_aiFirst[i] = bcl.bcl_ctTotal;
    bcl.bcl_actCapacity[i] = bcClassCapacity(bcChunkOfClass(i));
    bcl.bcl_ctTotal += bcl.bcl_actCapacity[i];
  }
  return bcl;
}
inline constexpr SBlockCacheLayout bc_bclLayout = bcMakeLayout();
static_assert(BC_MAXBLOCKS < 65536, "stack counts are 16-bit");

// One thread's record. The thread works on its stacks between raising and
// lowering its busy word, and only while its open word is set; whoever
// clears the open word (under the heap lock) may take the stacks once the
// busy word is down (BlockCache.cpp).
struct SThreadCache {
  UWORD tc_actBlocks[BC_CLASSES];
  UWORD tc_actRefill[BC_CLASSES];  // the next refill's size; 0 before the first
  ULONG tc_ulBusy;
  ULONG tc_ulOpen;              // live, and no reclaim or stop in the way
  ULONG tc_ulState;
  SThreadCache *tc_ptcNext;     // every live cache, under the heap lock
  SThreadCache *tc_ptcPrev;
  SThreadTypeCounters tc_ttcCounters;
  void *tc_apvBlocks[bc_bclLayout.bcl_ctTotal];
};
extern constinit thread_local SThreadCache bc_tc;
// Set once the system's process-wide barrier stands in for a barrier per
// stack operation.
extern constinit BOOL bc_bProcessBarrier;

inline UWORD bcCountOf(const SThreadCache &tc, INDEX i) {
  return __atomic_load_n(&tc.tc_actBlocks[i], __ATOMIC_RELAXED);
}
inline void bcSetCount(SThreadCache &tc, INDEX i, INDEX ct) {
  __atomic_store_n(&tc.tc_actBlocks[i], (UWORD)ct, __ATOMIC_RELAXED);
}
inline void **bcStackOf(SThreadCache &tc, INDEX i) { return &tc.tc_apvBlocks[bc_bclLayout.bcl_aiFirst[i]]; }

// The thread's side of the handshake: FALSE when the stacks are not open to
// it (not registered yet, ended, stopped, or a reclaim is on).
inline BOOL bcEnter(SThreadCache &tc) {
  if (bc_bProcessBarrier) {
    __atomic_store_n(&tc.tc_ulBusy, 1, __ATOMIC_RELAXED);
    __atomic_signal_fence(__ATOMIC_SEQ_CST);
  } else {
    __atomic_exchange_n(&tc.tc_ulBusy, 1, __ATOMIC_SEQ_CST);
  }
  if (__builtin_expect(__atomic_load_n(&tc.tc_ulOpen, __ATOMIC_ACQUIRE) == 0, 0)) {
    __atomic_store_n(&tc.tc_ulBusy, 0, __ATOMIC_RELEASE);
    return FALSE;
  }
  return TRUE;
}
inline void bcLeave(SThreadCache &tc) {
  __atomic_store_n(&tc.tc_ulBusy, 0, __ATOMIC_RELEASE);
}

// Inside bcEnter/bcLeave, on a stack with room.
inline void bcPush(SThreadCache &tc, INDEX i, void *pvBlock) {
  const INDEX ct = bcCountOf(tc, i);
  bcStackOf(tc, i)[ct] = pvBlock;
  bcSetCount(tc, i, ct + 1);
}

// The uncommon cases of bcPut: a thread not yet registered, a full stack.
BOOL bcPutSlow(void *pvBlock, INDEX iClass);

inline void *bcTake(size_t ctBytes) {
  if (ctBytes > BC_MAXCHUNK - 8) return nullptr;
  SThreadCache &tc = bc_tc;
  const INDEX i = bcClassOf(dlChunkSizeFor(ctBytes));
  if (bcCountOf(tc, i) == 0 || !bcEnter(tc)) return nullptr;
  // read again: a reclaim may have emptied the stack meanwhile
  const INDEX ct = bcCountOf(tc, i);
  void *pv = nullptr;
  if (ct > 0) {
    pv = bcStackOf(tc, i)[ct - 1];
    bcSetCount(tc, i, ct - 1);
  }
  bcLeave(tc);
  return pv;
}

inline BOOL bcPut(void *pvBlock) {
  const UQUAD uqWord = dlSizeWord(pvBlock);
  const UQUAD uqChunk = uqWord & ~DLC_FLAGS;
  if ((uqWord & (DLC_MAPPED | DLC_HANDLEMARK)) || uqChunk > BC_MAXCHUNK) return FALSE;
  SThreadCache &tc = bc_tc;
  const INDEX i = bcClassOf(uqChunk);
  if (__builtin_expect(bcCountOf(tc, i) >= bc_bclLayout.bcl_actCapacity[i] || !bcEnter(tc), 0)) {
    return bcPutSlow(pvBlock, i);
  }
  bcPush(tc, i, pvBlock);
  bcLeave(tc);
  return TRUE;
}
