#include "Engine/Base/Memory/BlockCache.h"
#include "Engine/Base/Memory/EngineHeap.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

ULONG HeapLockAcquisitions(void) {
  return __atomic_load_n(&memGetHeapLock().sm_ctAcquisitions, __ATOMIC_RELAXED);
}

// Runs the work on a thread of its own, whose cache starts empty.
template<class F> void RunOnNewThread(F fn) {
  std::thread thr(fn);
  thr.join();
}

// How a block is made and freed: each way has its own charge.
enum EWay { WAY_RAW, WAY_COUNTED, WAY_UNTYPED, WAY_ARRAY };
void *Make(EWay eWay, size_t ct, CDataType *pdt) {
  switch (eWay) {
    case WAY_RAW: return memAllocateRaw(ct);
    case WAY_COUNTED: return memAllocate(ct, pdt);
    case WAY_UNTYPED: return memAllocate(ct, nullptr);
    case WAY_ARRAY: return memAllocateArray(ct, 3, pdt);
  }
  return nullptr;
}
void Unmake(EWay eWay, void *pv, CDataType *pdt) {
  switch (eWay) {
    case WAY_RAW: memFree(pv); break;
    case WAY_COUNTED: memFreeCounted(pv, pdt); break;
    case WAY_UNTYPED: memDelete(pv); break;
    case WAY_ARRAY: memFreeArray(pv); break;
  }
}

// The heap may hand out a chunk larger than the request needs (a rest too
// small to split off); such a block would wait in the list of its own size.
// Asks until the chunk is the request's own; the others are put aside for
// the caller to free.
void *MakeWithOwnChunk(EWay eWay, size_t ct, CDataType *pdt, std::vector<void *> &apvAside) {
  const size_t ctHeader = eWay == WAY_ARRAY ? MEM_ARRAYTRAILER : 0;
  void *pv = Make(eWay, ct, pdt);
  while (memGetUsableSize(pv) != bcUsableSize(dlChunkSizeFor(ct + ctHeader))) {
    apvAside.push_back(pv);
    pv = Make(eWay, ct, pdt);
  }
  return pv;
}

}  // namespace

// A block freed and asked for again on one thread comes back from the
// thread's cache: the heap lock is not taken, and the slack is filled anew.
TEST(BlockCache, HitsWithoutTheHeapLock) {
  // charges without a type go past the lock only once the unknown type exists
  static CDataType dtUnknown;
  CDataType *pdtSaved = mem_pdtUnknownType;
  if (pdtSaved == nullptr) mem_pdtUnknownType = &dtUnknown;
  for (EWay eWay : {WAY_RAW, WAY_COUNTED, WAY_UNTYPED, WAY_ARRAY}) {
    for (size_t ct : {0, 40, 100, 500, 1000}) {
      RunOnNewThread([&] {
        CDataType dt;
        const size_t ctHeader = eWay == WAY_ARRAY ? MEM_ARRAYTRAILER : 0;
        std::vector<void *> apvAside;
        void *pv = MakeWithOwnChunk(eWay, ct, &dt, apvAside);
        const size_t ctUsable = memGetUsableSize(pv);
        memset(pv, 0x11, ctUsable - ctHeader);  // not the trailer
        Unmake(eWay, pv, &dt);  // the first one joins the thread's cache to the others
        const ULONG ctBefore = HeapLockAcquisitions();
        void *pvAgain = Make(eWay, ct, &dt);
        EXPECT_EQ(pvAgain, pv) << eWay << " " << ct;
        for (size_t i = ct + ctHeader; i < ctUsable - ctHeader; i++) {
          ASSERT_EQ(((UBYTE *)pvAgain)[i], 0xEE) << eWay << " " << ct << " at " << i;
        }
        Unmake(eWay, pvAgain, &dt);
        EXPECT_EQ(HeapLockAcquisitions(), ctBefore) << eWay << " " << ct;
        for (void *pvAside : apvAside) Unmake(eWay, pvAside, &dt);
        if (eWay == WAY_COUNTED || eWay == WAY_ARRAY) {
          EXPECT_EQ(memGetTypeCounters(&dt).mc_slLiveObjects, 0);
          EXPECT_EQ(memGetTypeCounters(&dt).mc_slLiveArrayBlocks, 0);
          EXPECT_EQ(memGetTypeCounters(&dt).mc_slLiveBytes, 0);
          EXPECT_EQ(memGetTypeCounters(&dt).mc_slMemoryOperations, 4 + 2 * (SLONG)apvAside.size());
        }
      });
    }
  }
  mem_pdtUnknownType = pdtSaved;
}

// Cached blocks are not live: the heap byte total follows every allocation
// and free exactly, cache or not, and ends where it began.
TEST(BlockCache, HeapByteTotalStaysExact) {
  RunOnNewThread([] {
    const UQUAD uqStart = memGetHeapByteTotal();
    std::mt19937 rng(5);
    std::vector<void *> apv(40, nullptr);
    UQUAD uqLive = 0;
    for (INDEX i = 0; i < 4000; i++) {
      void *&pv = apv[rng() % apv.size()];
      if (pv != nullptr) {
        uqLive -= memGetUsableSize(pv);
        memFree(pv);
        pv = nullptr;
      } else {
        pv = memAllocateRaw(rng() % 1100);
        uqLive += memGetUsableSize(pv);
      }
      if (i % 97 == 0) { ASSERT_EQ(memGetHeapByteTotal(), uqStart + uqLive) << i; }
    }
    for (void *&pv : apv) memFree(pv);
    EXPECT_EQ(memGetHeapByteTotal(), uqStart);
  });
}

// A thread that ends gives its cached blocks back: the heap's used bytes fall
// to where they were. A heap check gives back the blocks of a thread that
// still runs.
TEST(BlockCache, BlocksGoBackWhenTheThreadEndsOrTheHeapIsChecked) {
  for (BOOL bCheckWhileAlive : {FALSE, TRUE}) {
    ASSERT_TRUE(memCheckHeap());
    const UQUAD uqUsed = memGetHeapInfo().hi_uqUsedBytes;
    const UQUAD uqTotal = memGetHeapByteTotal();
    std::atomic<INDEX> iStage{0};
    std::thread thr([&] {
      void *apv[BC_MAXBLOCKS * 3];
      for (INDEX i = 0; i < BC_MAXBLOCKS * 3; i++) apv[i] = memAllocateRaw(16 + 300 * (i % 3));
      for (void *pv : apv) memFree(pv);
      iStage = 1;
      while (iStage != 2) std::this_thread::yield();
    });
    while (iStage != 1) std::this_thread::yield();
    // the blocks wait in the cache: the heap still counts them as used
    EXPECT_GT(memGetHeapInfo().hi_uqUsedBytes, uqUsed);
    EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
    if (bCheckWhileAlive) {
      EXPECT_TRUE(memCheckHeap());
      EXPECT_EQ(memGetHeapInfo().hi_uqUsedBytes, uqUsed);
    }
    iStage = 2;
    thr.join();
    EXPECT_EQ(memGetHeapInfo().hi_uqUsedBytes, uqUsed) << bCheckWhileAlive;
    EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
  }
}

// The block of an object with a handle goes to the heap, which releases the
// handle; the cache never holds it.
TEST(BlockCache, MarkedBlocksAreNeverCached) {
  RunOnNewThread([] {
    std::vector<void *> apvAside;
    void *pv = MakeWithOwnChunk(WAY_RAW, 64, nullptr, apvAside);
    memFree(pv);
    pv = memAllocateRaw(64);  // from the cache
    const ULONG ulHandle = hndHandleFromObject(pv);
    ASSERT_NE(ulHandle, 0u);
    ASSERT_TRUE(memHasHandleMark(pv));
    const ULONG ctBefore = HeapLockAcquisitions();
    memFree(pv);
    EXPECT_GT(HeapLockAcquisitions(), ctBefore);
    EXPECT_EQ(hndObjectFromHandle(ulHandle), nullptr);
    // back in the heap, not in the cache, whose list of that size is empty
    EXPECT_EQ(bcTake(64), nullptr);
    void *pvNext = memAllocateRaw(64);
    EXPECT_FALSE(memHasHandleMark(pvNext));
    memFree(pvNext);
    for (void *pvAside : apvAside) memFree(pvAside);
  });
}

// Four threads allocate and free for a second (all kinds of charges, sizes
// in and out of the caches) while the main thread checks the heap, which
// takes the blocks out of their caches as they work. The heap stays sound and
// every total comes back exact.
TEST(BlockCache, FourThreadsLeaveTheHeapSoundAndTheTotalsExact) {
  CDataType dt;
  ASSERT_TRUE(memCheckHeap());
  const UQUAD uqUsed = memGetHeapInfo().hi_uqUsedBytes;
  const UQUAD uqTotal = memGetHeapByteTotal();
  const INDEX ctThreads = 4;
  std::atomic<BOOL> bStop{FALSE};
  std::atomic<SLONG> ctOperations{0};
  std::atomic<INDEX> ctCorrupt{0};
  std::vector<std::thread> athr;
  for (INDEX iThread = 0; iThread < ctThreads; iThread++) {
    athr.emplace_back([&, iThread] {
      std::mt19937 rng(iThread);
      struct SSlot { void *pv; EWay eWay; size_t ct; };
      SSlot aslot[48] = {};
      SLONG ctOps = 0;
      while (!bStop.load(std::memory_order_relaxed)) {
        for (INDEX i = 0; i < 256; i++) {
          SSlot &slot = aslot[rng() % 48];
          if (slot.pv != nullptr) {
            const UBYTE *pub = (const UBYTE *)slot.pv;
            if (slot.ct > 0 && (pub[0] != (UBYTE)iThread || pub[slot.ct - 1] != (UBYTE)iThread)) ctCorrupt++;
            Unmake(slot.eWay, slot.pv, &dt);
            if (slot.eWay == WAY_COUNTED || slot.eWay == WAY_ARRAY) ctOps++;
          }
          slot.eWay = (EWay)(rng() % 4);
          slot.ct = rng() % 8 == 0 ? 1100 + rng() % 6000 : rng() % 1017;
          slot.pv = Make(slot.eWay, slot.ct, &dt);
          if (slot.eWay == WAY_COUNTED || slot.eWay == WAY_ARRAY) ctOps++;
          memset(slot.pv, iThread, slot.ct);
        }
      }
      for (SSlot &slot : aslot) {
        if (slot.pv != nullptr) {
          Unmake(slot.eWay, slot.pv, &dt);
          if (slot.eWay == WAY_COUNTED || slot.eWay == WAY_ARRAY) ctOps++;
        }
      }
      ctOperations += ctOps;
    });
  }
  const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  INDEX ctChecks = 0;
  while (std::chrono::steady_clock::now() < tmEnd) {
    EXPECT_TRUE(memCheckHeap());
    // a read folds the working threads' shares in as they charge
    EXPECT_GE(memGetTypeCounters(&dt).mc_slLiveBytes, 0);
    ctChecks++;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  bStop = TRUE;
  for (std::thread &thr : athr) thr.join();
  EXPECT_GT(ctChecks, 0);
  EXPECT_EQ(ctCorrupt.load(), 0);
  EXPECT_TRUE(memCheckHeap());
  EXPECT_EQ(memGetHeapInfo().hi_uqUsedBytes, uqUsed);
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
  EXPECT_EQ(memGetTypeCounters(&dt).mc_slLiveObjects, 0);
  EXPECT_EQ(memGetTypeCounters(&dt).mc_slLiveArrayBlocks, 0);
  EXPECT_EQ(memGetTypeCounters(&dt).mc_slLiveBytes, 0);
  EXPECT_EQ(memGetTypeCounters(&dt).mc_slMemoryOperations, ctOperations.load());
}

// After a fatal error the caches take and keep nothing: every memory
// operation meets the heap lock, which the fatal error holds.
TEST(BlockCacheDeathTest, StoppedCachesSendEveryOperationToTheLock) {
  EXPECT_EXIT({
    void *pv = memAllocateRaw(64);
    memFree(pv);
    bcStopAll();
    const ULONG ctBefore = HeapLockAcquisitions();
    void *pvAgain = memAllocateRaw(64);
    const ULONG ctAfterTake = HeapLockAcquisitions();
    memFree(pvAgain);
    const BOOL bOk = ctAfterTake > ctBefore && HeapLockAcquisitions() > ctAfterTake
                  && bcTake(64) == nullptr;
    fprintf(stderr, bOk ? "locked\n" : "cached\n");
    _exit(0);
  }, ::testing::ExitedWithCode(0), "locked");
}

// Before the heap grows, the caches give their blocks back only when they
// could serve the request, hold a fair share of the heap, and the heap has
// grown by as much as they hold since they last did.
TEST(BlockCache, GrowthReclaimsOnlyAFairShareOfTheHeap) {
  const UQUAD uqHeap = 1 << 20;
  const struct { UQUAD uqNeed, uqCached, uqTotalAtLast; BOOL bReclaim; } atc[] = {
    {4096, 0, 0, FALSE},                                    // nothing cached
    {65536, 32768, 0, FALSE},                               // too little for the request
    {4096, uqHeap / BC_RECLAIMSHARE - 16, 0, FALSE},        // a small share: the heap grows
    {4096, uqHeap / BC_RECLAIMSHARE, 0, TRUE},
    {4096, uqHeap / 2, uqHeap - uqHeap / 4, FALSE},         // not grown by as much since
    {4096, uqHeap / 2, uqHeap / 2, TRUE},
  };
  for (const auto &tc : atc) {
    EXPECT_EQ(bcShouldReclaimForGrowth(tc.uqNeed, tc.uqCached, uqHeap, tc.uqTotalAtLast), tc.bReclaim)
      << tc.uqNeed << " " << tc.uqCached << " " << tc.uqTotalAtLast;
  }
}

namespace {

// The figures a workload leaves behind: the type's counters while a share of
// its blocks still lives, the usable bytes of those blocks, and everything
// again once they are freed too.
struct SWorkloadFigures {
  SMemoryCounters wf_mcLive;
  UQUAD wf_uqLiveUsable;
  SMemoryCounters wf_mcEnd;
  BOOL wf_bCheckedLive;
  BOOL wf_bCheckedEnd;
};

// One fixed script of blocks (every way of charging, sizes in and out of the
// caches), made in four shares. Each share is made by its own thread and
// freed by the next one; every fifth block outlives the threads and is freed
// by the caller. With ctThreads 1 one thread does all of it in the same order.
SWorkloadFigures RunSharedWorkload(INDEX ctThreads, CDataType *pdt) {
  constexpr INDEX SHARES = 4, BLOCKS = 3000;
  struct SBlock { EWay eWay; size_t ct; void *pv; };
  std::vector<SBlock> ablk(SHARES * BLOCKS);
  std::mt19937 rng(36);
  for (SBlock &blk : ablk) {
    blk.eWay = (EWay)(rng() % 4);
    blk.ct = rng() % 10 == 0 ? 1100 + rng() % 3000 : rng() % 1017;
    blk.pv = nullptr;
  }
  auto MakeShare = [&](INDEX iShare) {
    for (INDEX i = 0; i < BLOCKS; i++) {
      SBlock &blk = ablk[iShare * BLOCKS + i];
      blk.pv = Make(blk.eWay, blk.ct, pdt);
      memset(blk.pv, (int)i, blk.ct);
    }
  };
  auto FreeShare = [&](INDEX iShare) {
    for (INDEX i = 0; i < BLOCKS; i++) {
      SBlock &blk = ablk[iShare * BLOCKS + i];
      if (i % 5 == 0) continue;
      Unmake(blk.eWay, blk.pv, pdt);
      blk.pv = nullptr;
    }
  };
  if (ctThreads == 1) {
    RunOnNewThread([&] {
      for (INDEX iShare = 0; iShare < SHARES; iShare++) MakeShare(iShare);
      for (INDEX iShare = 0; iShare < SHARES; iShare++) FreeShare((iShare + 1) % SHARES);
    });
  } else {
    // all made before any is freed, so that every share is freed by a thread
    // other than its maker; the threads end with their caches full
    std::atomic<INDEX> ctMade{0};
    std::vector<std::thread> athr;
    for (INDEX iShare = 0; iShare < SHARES; iShare++) {
      athr.emplace_back([&, iShare] {
        MakeShare(iShare);
        ctMade++;
        while (ctMade.load() != SHARES) std::this_thread::yield();
        FreeShare((iShare + 1) % SHARES);
      });
    }
    for (std::thread &thr : athr) thr.join();
  }
  SWorkloadFigures wf = {};
  wf.wf_bCheckedLive = memCheckHeap();
  wf.wf_mcLive = memGetTypeCounters(pdt);
  for (SBlock &blk : ablk) {
    if (blk.pv == nullptr) continue;
    if (blk.eWay == WAY_COUNTED || blk.eWay == WAY_ARRAY) wf.wf_uqLiveUsable += memGetUsableSize(blk.pv);
    Unmake(blk.eWay, blk.pv, pdt);
  }
  wf.wf_bCheckedEnd = memCheckHeap();
  wf.wf_mcEnd = memGetTypeCounters(pdt);
  return wf;
}

}  // namespace

// Blocks made on four threads and freed on others, with the threads ending
// while their caches are full, leave the heap and the statistics exactly as
// the same work does on one thread.
TEST(BlockCache, WorkOnFourThreadsLeavesWhatOneThreadLeaves) {
  ASSERT_TRUE(memCheckHeap());
  // What the heap makes once, on the first work of its kind in the program
  // (whichever test that was), is made before the figures are taken.
  CDataType dtWarm;
  RunSharedWorkload(4, &dtWarm);
  const UQUAD uqUsed = memGetHeapInfo().hi_uqUsedBytes;
  const UQUAD uqTotal = memGetHeapByteTotal();
  CDataType dtOne, dtFour;
  const SWorkloadFigures wfOne = RunSharedWorkload(1, &dtOne);
  EXPECT_EQ(memGetHeapInfo().hi_uqUsedBytes, uqUsed);
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
  const SWorkloadFigures wfFour = RunSharedWorkload(4, &dtFour);
  EXPECT_EQ(memGetHeapInfo().hi_uqUsedBytes, uqUsed);
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
  for (const SWorkloadFigures *pwf : {&wfOne, &wfFour}) {
    EXPECT_TRUE(pwf->wf_bCheckedLive);
    EXPECT_TRUE(pwf->wf_bCheckedEnd);
    // live bytes are the usable sizes, which may differ by the chunks handed out
    EXPECT_EQ((UQUAD)pwf->wf_mcLive.mc_slLiveBytes, pwf->wf_uqLiveUsable);
    EXPECT_EQ(pwf->wf_mcEnd.mc_slLiveObjects, 0);
    EXPECT_EQ(pwf->wf_mcEnd.mc_slLiveArrayBlocks, 0);
    EXPECT_EQ(pwf->wf_mcEnd.mc_slLiveBytes, 0);
  }
  EXPECT_EQ(wfFour.wf_mcLive.mc_slLiveObjects, wfOne.wf_mcLive.mc_slLiveObjects);
  EXPECT_EQ(wfFour.wf_mcLive.mc_slLiveArrayBlocks, wfOne.wf_mcLive.mc_slLiveArrayBlocks);
  EXPECT_EQ(wfFour.wf_mcLive.mc_slMemoryOperations, wfOne.wf_mcLive.mc_slMemoryOperations);
  EXPECT_EQ(wfFour.wf_mcEnd.mc_slMemoryOperations, wfOne.wf_mcEnd.mc_slMemoryOperations);
  EXPECT_GT(wfOne.wf_mcLive.mc_slLiveObjects, 0);
}
