/*
 * Exercises the memory manager through its public calls and then reads back what they left behind:
 * the counters of a type, the heap's byte total, the fill bytes after a request and the trailer at
 * the end of an array block. Most counting tests charge a local CDataType, so their numbers start
 * at zero. The heap itself is shared by the whole process, so its byte total is compared with a
 * value read at the start of the test. Tests that change the unknown type or switch the main
 * thread's heap put the setting back before they end, because later tests run in the same process.
 */
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include "Engine/Base/Memory/EngineHeap.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

struct SCounts { SLONG slObjects, slArrays, slOps, slBytes; };
// Takes one snapshot of the counters, so the four values compared by EXPECT_COUNTS come from the
// same read.
SCounts CountsOf(CDataType &dt) {
  const SMemoryCounters mc = memGetTypeCounters(&dt);
  return {mc.mc_slLiveObjects, mc.mc_slLiveArrayBlocks, mc.mc_slMemoryOperations, mc.mc_slLiveBytes};
}
// Arguments are cast to SLONG so that sizes and plain integers compare with the signed counters.
// The do/while wrapper makes the four checks one statement, usable after an if without braces.
#define EXPECT_COUNTS(dt, objects, arrays, ops, bytes) do { \
    const SCounts c_ = CountsOf(dt); \
    EXPECT_EQ(c_.slObjects, (SLONG)(objects)); EXPECT_EQ(c_.slArrays, (SLONG)(arrays)); \
    EXPECT_EQ(c_.slOps, (SLONG)(ops)); EXPECT_EQ(c_.slBytes, (SLONG)(bytes)); } while (0)

// The range is half open, ctFirst up to but without ctEnd. An empty range passes, as happens when
// a block has no slack.
BOOL AllBytesAre(const void *pv, size_t ctFirst, size_t ctEnd, UBYTE ub) {
  for (size_t i = ctFirst; i < ctEnd; i++) if (((const UBYTE *)pv)[i] != ub) return FALSE;
  return TRUE;
}

// The trailer is found from the usable size, not the requested one, so pv must be the start of the
// block. For an array with a count word that is MEM_COUNTWORD bytes before the first element.
const SArrayTrailer &TrailerOf(const void *pv) {
  return *(const SArrayTrailer *)((const UBYTE *)pv + memGetUsableSize(pv) - MEM_ARRAYTRAILER);
}

// Static constructors allocate before main: the heap and its lock must be
// ready for them.
struct SEarlyUser {
  // Neither block is ever freed, so both stay in the heap's byte total throughout the run.
  void *eu_pvBlock;
  void *eu_pvArray;
  SEarlyUser() {
    eu_pvBlock = memAllocate(100, nullptr);
    eu_pvArray = memAllocateArray(48, 3, nullptr);
  }
} g_euEarly;

// Counts its constructions and destructions, recording the order.
struct CTracked {
  // A construction logs the id and a destruction logs -1 - id. Element 0 therefore gives 0 and
  // then -1, and the two events can't be confused. Tests that compare the log must clear it and
  // reset ctNext first.
  static std::vector<INDEX> aiLog;
  static INDEX ctNext;
  INDEX tr_iId;
  alignas(16) UBYTE tr_aub[20];
  CTracked() : tr_iId(ctNext++) { aiLog.push_back(tr_iId); }
  ~CTracked() { aiLog.push_back(-1 - tr_iId); }
};
std::vector<INDEX> CTracked::aiLog;
INDEX CTracked::ctNext = 0;

}  // namespace

TEST(MemoryManager, WorksBeforeMain) {
  ASSERT_NE(g_euEarly.eu_pvBlock, nullptr);
  EXPECT_GE(memGetUsableSize(g_euEarly.eu_pvBlock), 100u);
  EXPECT_EQ(TrailerOf(g_euEarly.eu_pvArray).at_ulCount, 3 | MEM_ARRAYCOUNTBIT);
}

TEST(MemoryManager, CountedAllocationsChargeTheirType) {
  CDataType dt;
  const UQUAD uqTotal = memGetHeapByteTotal();
  void *pv = memAllocate(100, &dt);
  const size_t ctUsable = memGetUsableSize(pv);
  ASSERT_GE(ctUsable, 100u);
  EXPECT_EQ((uintptr_t)pv % 16, 0u);
  EXPECT_COUNTS(dt, 1, 0, 1, ctUsable);
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal + ctUsable);
  // the slack after the request is filled
  EXPECT_TRUE(AllBytesAre(pv, 100, ctUsable, 0xEE));
  // Each counted call is one operation: the allocation of pv was the first, this one is the second
  // and memUncount the third. Uncounting takes back the object and its bytes but leaves the block
  // allocated, so it still needs the memFree below.
  void *pv2 = memAllocateCounted(30, &dt);
  memUncount(pv2, &dt);
  EXPECT_COUNTS(dt, 1, 0, 3, ctUsable);
  memFree(pv2);  // plain free: the statistics stay
  EXPECT_COUNTS(dt, 1, 0, 3, ctUsable);
  memFreeCounted(pv, &dt);
  EXPECT_COUNTS(dt, 0, 0, 4, 0);
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
}

// The start-up totals may already hold charges from earlier allocations without a type, so the
// checks are relative to mc0.
TEST(MemoryManager, ChargesWithoutTypeGoToStartUpTotalsUntilTheUnknownTypeExists) {
  CDataType *pdtSaved = mem_pdtUnknownType;
  mem_pdtUnknownType = nullptr;
  const SMemoryCounters mc0 = memGetStartUpTotals();
  void *pv1 = memAllocate(40, nullptr);
  const SLONG slBytes1 = (SLONG)memGetUsableSize(pv1);
  SMemoryCounters mc = memGetStartUpTotals();
  EXPECT_EQ(mc.mc_slLiveObjects, mc0.mc_slLiveObjects + 1);
  EXPECT_EQ(mc.mc_slLiveArrayBlocks, mc0.mc_slLiveArrayBlocks);
  EXPECT_EQ(mc.mc_slMemoryOperations, mc0.mc_slMemoryOperations + 1);
  EXPECT_EQ(mc.mc_slLiveBytes, mc0.mc_slLiveBytes + slBytes1);

  // the first charge without a type afterwards moves the totals over
  CDataType dtUnknown;
  mem_pdtUnknownType = &dtUnknown;
  void *pv2 = memAllocateArray(10, 2, nullptr);
  const SLONG slBytes2 = (SLONG)memGetUsableSize(pv2);
  // The new type takes over everything in mc plus the array: two elements count as two objects, in
  // one array block, for one operation.
  EXPECT_COUNTS(dtUnknown, mc.mc_slLiveObjects + 2, mc.mc_slLiveArrayBlocks + 1,
                mc.mc_slMemoryOperations + 1, mc.mc_slLiveBytes + slBytes2);
  mc = memGetStartUpTotals();
  // The OR of the four counters is zero only if each of them is zero.
  EXPECT_EQ(mc.mc_slLiveObjects | mc.mc_slLiveArrayBlocks | mc.mc_slMemoryOperations | mc.mc_slLiveBytes, 0);
  // pv1 was charged to the start-up totals, but those have moved, so its release is now taken from
  // dtUnknown. Two allocations and two releases give the four operations expected below.
  memDelete(pv1);
  memFreeArray(pv2);
  EXPECT_COUNTS(dtUnknown, mc0.mc_slLiveObjects, mc0.mc_slLiveArrayBlocks,
                mc0.mc_slMemoryOperations + 4, mc0.mc_slLiveBytes);
  mc = memGetStartUpTotals();
  EXPECT_EQ(mc.mc_slLiveObjects | mc.mc_slMemoryOperations, 0);
  // dtUnknown is a local, so the global must stop pointing at it before the test returns.
  mem_pdtUnknownType = pdtSaved;
}

TEST(MemoryManager, ArrayBlocksEndInTheirTrailer) {
  // requested bytes, element count; the last one gets a block much larger
  // than asked when it is mapped, with the trailer still at its very end
  const struct { size_t ctBytes; INDEX ctCount; } atc[] = {
    {0, 0}, {20, 5}, {24, 3}, {100, 25}, {1000, 1}, {50000, 50000},
  };
  for (const auto &tc : atc) {
    CDataType dt;
    void *pv = memAllocateArray(tc.ctBytes, tc.ctCount, &dt);
    const size_t ctUsable = memGetUsableSize(pv);
    ASSERT_GE(ctUsable, tc.ctBytes + MEM_ARRAYTRAILER) << tc.ctBytes;
    const SArrayTrailer &at = TrailerOf(pv);
    EXPECT_EQ(at.at_pdtType, &dt);
    EXPECT_EQ(at.at_ulCount, (ULONG)tc.ctCount | MEM_ARRAYCOUNTBIT);
    EXPECT_EQ(((uintptr_t)&at) % 8, 0u);
    // Checks from the request plus the trailer's size up to where the trailer starts. If the block
    // has less room to spare than that, the range is empty and the check passes.
    EXPECT_TRUE(AllBytesAre(pv, tc.ctBytes + MEM_ARRAYTRAILER, ctUsable - MEM_ARRAYTRAILER, 0xEE));
    // a count of 0 still charges one array block and one operation
    EXPECT_COUNTS(dt, tc.ctCount, 1, 1, ctUsable);
    // Only the pointer is passed, yet dt must get its charges back: the type and the count are
    // held in the block's trailer.
    memFreeArray(pv);
    EXPECT_COUNTS(dt, 0, 0, 2, 0);
  }
}

TEST(MemoryManager, ReallocationKeepsContentsAndFillsTheSlack) {
  const UQUAD uqTotal = memGetHeapByteTotal();
  char *pch = (char *)memReallocate(nullptr, 10);
  ASSERT_NE(pch, nullptr);
  strcpy(pch, "abcdefghi");
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal + memGetUsableSize(pch));
  // exactly the usable size: the same block, untouched
  const size_t ctUsable = memGetUsableSize(pch);
  // Null above made a new block; here the size asked for equals the usable size, so the block must
  // neither move nor change.
  EXPECT_EQ(memReallocate(pch, ctUsable), pch);
  EXPECT_EQ(memGetUsableSize(pch), ctUsable);
  pch = (char *)memReallocate(pch, 3000);
  EXPECT_STREQ(pch, "abcdefghi");
  EXPECT_TRUE(AllBytesAre(pch, 3000, memGetUsableSize(pch), 0xEE));
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal + memGetUsableSize(pch));
  pch = (char *)memReallocate(pch, 5);
  // Shrinking to 5 bytes cuts off the terminator, so the contents are compared with memcmp and not
  // as a string.
  EXPECT_EQ(memcmp(pch, "abcde", 5), 0);
  EXPECT_TRUE(AllBytesAre(pch, 5, memGetUsableSize(pch), 0xEE));
  memFree(pch);
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
}

// A block that grows a byte at a time keeps every byte it holds and gets
// its slack filled exactly, whatever the slack's length.
TEST(MemoryManager, GrowingByteByByteKeepsTheContentsAndFillsEverySlack) {
  UBYTE *pub = nullptr;
  for (size_t ct = 1; ct <= 700; ct++) {
    pub = (UBYTE *)memReallocate(pub, ct);
    // Byte i holds (i + 1) * 7 modulo 256, for example 3 at index 36, where 37 * 7 = 259. As 7 is
    // odd, the values repeat only after 256 bytes, so contents shifted by fewer bytes would show.
    pub[ct - 1] = (UBYTE)(ct * 7);
    for (size_t i = 0; i < ct; i++) ASSERT_EQ(pub[i], (UBYTE)((i + 1) * 7)) << ct << " at " << i;
    ASSERT_TRUE(AllBytesAre(pub, ct, memGetUsableSize(pub), 0xEE)) << ct;
  }
  memFree(pub);
}

TEST(MemoryManager, HandedOutBlocksNeverCarryTheHandleMark) {
  void *pv = memAllocateRaw(40);
  EXPECT_FALSE(memHasHandleMark(pv));
  memSetHandleMark(pv);
  EXPECT_TRUE(memHasHandleMark(pv));
  memClearHandleMark(pv);
  EXPECT_FALSE(memHasHandleMark(pv));
  // a marked block freed and handed out again (the same fast chunk; the
  // thread's cache, emptied first, would otherwise serve the request)
  memSetHandleMark(pv);
  // Not just a check: without this step the thread's cache could answer the next request with
  // another block of this size, and the comparison with pv would fail.
  ASSERT_TRUE(memCheckHeap());
  memFree(pv);
  void *pvAgain = memAllocateRaw(40);
  EXPECT_EQ(pvAgain, pv);
  EXPECT_FALSE(memHasHandleMark(pvAgain));
  // reallocation in place and by moving
  memSetHandleMark(pvAgain);
  EXPECT_EQ(memReallocate(pvAgain, memGetUsableSize(pvAgain)), pvAgain);
  EXPECT_FALSE(memHasHandleMark(pvAgain));
  // The reallocation in place cleared the mark, so it is set again to test the larger one.
  memSetHandleMark(pvAgain);
  void *pvMoved = memReallocate(pvAgain, 20000);
  EXPECT_FALSE(memHasHandleMark(pvMoved));
  memFree(pvMoved);
  // a block cut from memory whose header held a mark: larger chunks too
  void *pvLarge = memAllocateRaw(700);
  memSetHandleMark(pvLarge);
  memFree(pvLarge);
  void *pvCut = memAllocateRaw(300);
  EXPECT_FALSE(memHasHandleMark(pvCut));
  memFree(pvCut);
}

TEST(MemoryManager, NullIsIgnoredEverywhere) {
  CDataType dt;
  const UQUAD uqTotal = memGetHeapByteTotal();
  memFree(nullptr);
  memFreeArray(nullptr);
  memDelete(nullptr);
  // Ignoring null includes the statistics: not even an operation is charged to dt.
  memUncount(nullptr, &dt);
  memFreeCounted(nullptr, &dt);
  memDeleteArray<CTracked>(nullptr);
  memSetHandleMark(nullptr);
  EXPECT_COUNTS(dt, 0, 0, 0, 0);
  EXPECT_EQ(memGetUsableSize(nullptr), 0u);
  EXPECT_FALSE(memHasHandleMark(nullptr));
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
}

TEST(MemoryManager, ObjectArraysCarryACountWordAndDestroyInReverse) {
  CDataType dt;
  CTracked::aiLog.clear();
  CTracked::ctNext = 0;
  CTracked *atr = memNewArray<CTracked>(3, &dt);
  EXPECT_EQ(((uintptr_t)atr) % 16, 0u);
  // The pointer handed out lies past the count word, so the usable size and the trailer have to be
  // asked for from the block's real start.
  const UBYTE *pubBlock = (const UBYTE *)atr - MEM_COUNTWORD;
  EXPECT_EQ(*(const INDEX *)pubBlock, 3);
  EXPECT_GE(memGetUsableSize(pubBlock), MEM_COUNTWORD + 3 * sizeof(CTracked) + MEM_ARRAYTRAILER);
  EXPECT_EQ(TrailerOf(pubBlock).at_ulCount, 3 | MEM_ARRAYCOUNTBIT);
  EXPECT_COUNTS(dt, 3, 1, 1, memGetUsableSize(pubBlock));
  memDeleteArray(atr);
  // Ids 0, 1, 2 are constructed in order; -3, -2, -1 are the destructions of 2, 1 and 0.
  EXPECT_EQ(CTracked::aiLog, (std::vector<INDEX>{0, 1, 2, -3, -2, -1}));
  EXPECT_COUNTS(dt, 0, 0, 2, 0);

  // no elements: the count word alone
  CTracked *atrNone = memNewArray<CTracked>(0, &dt);
  EXPECT_EQ(*(const INDEX *)((const UBYTE *)atrNone - MEM_COUNTWORD), 0);
  memDeleteArray(atrNone);
  // Still the six entries from the first array: with no elements, nothing was constructed or
  // destroyed.
  EXPECT_EQ(CTracked::aiLog.size(), 6u);
  EXPECT_COUNTS(dt, 0, 0, 4, 0);

  // elements without a destructor need no count word
  SLONG *asl = memNewArray<SLONG>(10, &dt);
  // Without a count word the elements begin at the block's start, so asl can be passed directly.
  EXPECT_EQ(TrailerOf(asl).at_ulCount, 10 | MEM_ARRAYCOUNTBIT);
  EXPECT_EQ(asl[9], 0);
  memDeleteArray(asl);
  EXPECT_COUNTS(dt, 0, 0, 6, 0);
}

TEST(MemoryManager, ArrayBlockSizesSaturate) {
  // The count word adds 16 bytes: 10 * 12 + 16 = 136. Results that don't fit in 32 bits become
  // 0xFFFFFFFF: 0x7FFFFFFF * 2 = 0xFFFFFFFE still fits, but not with the count word added. In the
  // row with SIZE_MAX / 2 + 1 the product wraps to 0 in size_t, so a check made after multiplying
  // would miss it. A negative count saturates too.
  const struct { INDEX ctCount; size_t ctElement; BOOL bCountWord; size_t ctExpected; } atc[] = {
    {0, 8, FALSE, 0},
    {0, 8, TRUE, 16},
    {10, 12, TRUE, 136},
    {0x7FFFFFFF, 1, FALSE, 0x7FFFFFFF},
    {0x7FFFFFFF, 2, FALSE, 0xFFFFFFFE},
    {0x7FFFFFFF, 3, FALSE, 0xFFFFFFFF},
    {0x7FFFFFFF, 2, TRUE, 0xFFFFFFFF},
    {1, 0xFFFFFFF8, TRUE, 0xFFFFFFFF},
    {2, SIZE_MAX / 2 + 1, FALSE, 0xFFFFFFFF},
    {-1, 4, FALSE, 0xFFFFFFFF},
  };
  for (const auto &tc : atc) {
    EXPECT_EQ(memGetArrayBlockSize(tc.ctCount, tc.ctElement, tc.bCountWord), tc.ctExpected)
      << tc.ctCount << " x " << tc.ctElement;
  }
}

TEST(MemoryManager, LocksTheHeapForManyThreads) {
  CDataType dt;
  const UQUAD uqTotal = memGetHeapByteTotal();
  const INDEX ctThreads = 4, ctRounds = 20000;
  std::vector<std::thread> athr;
  for (INDEX iThread = 0; iThread < ctThreads; iThread++) {
    athr.emplace_back([&dt, iThread]() {
      std::mt19937 rng(iThread);
      void *apv[64] = {};
      for (INDEX i = 0; i < ctRounds; i++) {
        void *&pv = apv[rng() % 64];
        if (pv != nullptr) {
          // Each thread fills its blocks with its own index, so another value here means that two
          // threads were given the same memory or one wrote into the other's block.
          if (((UBYTE *)pv)[0] != (UBYTE)iThread) abort();
          memFreeCounted(pv, &dt);
        }
        // Sizes run from 1 to 500, and for about one block in sixteen up to 6000. They are never
        // 0, so the first byte can always be read back.
        const size_t ct = 1 + rng() % ((rng() % 16) == 0 ? 6000 : 500);
        pv = memAllocate(ct, &dt);
        memset(pv, iThread, ct);
      }
      for (void *pv : apv) memFreeCounted(pv, &dt);
    });
  }
  for (std::thread &thr : athr) thr.join();
  // Each round allocates one block and each block is freed once, either when its place is reused
  // or in the last loop: 2 * 4 * 20000 = 160000 operations.
  EXPECT_COUNTS(dt, 0, 0, 2 * ctThreads * ctRounds, 0);
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
}

using MemoryManagerDeathTest = ::testing::Test;

// EXPECT_EXIT runs its statement in a child process, so the fatal exit leaves this one and its
// heap intact. The 4294967311 bytes expected for the CTracked array are the saturated size
// 4294967295 plus 16 for the trailer.
TEST(MemoryManagerDeathTest, OutOfMemoryIsFatal) {
  const ::testing::ExitedWithCode ewc(1);
  const char *strTooMuch = "Not enough memory \\(4294967264 bytes needed\\)!";
  EXPECT_EXIT(memAllocateRaw(0xFFFFFFE0), ewc, strTooMuch);
  EXPECT_EXIT(memAllocate((size_t)-1, nullptr), ewc, "Not enough memory \\(18446744073709551615 bytes");
  // the trailer counts towards the ceiling
  EXPECT_EXIT(memAllocateArray(0xFFFFFFE0 - MEM_ARRAYTRAILER, 1, nullptr), ewc, strTooMuch);
  EXPECT_EXIT(memAllocateArray((size_t)-8, 1, nullptr), ewc, "Not enough memory");
  void *pv = memAllocateRaw(16);
  EXPECT_EXIT(memReallocate(pv, 0xFFFFFFE0), ewc, strTooMuch);
  memFree(pv);
  // an array whose size overflows never becomes a short block
  EXPECT_EXIT(memNewArray<CTracked>(0x7FFFFFFF, nullptr), ewc,
              "Not enough memory \\(4294967311 bytes needed\\)!");
  EXPECT_EXIT(memNewArray<SLONG>(-1, nullptr), ewc, "Not enough memory");
}

static void ReportOutOfMemory(size_t size) {
  fprintf(stderr, "callback: %zu\n", size);
}

// The callback is installed inside the child process, so mem_pfOutOfMemory stays unchanged here.
// It returns normally, and the fatal message must still follow it, which the pattern checks by its
// order.
TEST(MemoryManagerDeathTest, OutOfMemoryCallbackComesFirst) {
  EXPECT_EXIT({
    mem_pfOutOfMemory = &ReportOutOfMemory;
    memAllocateRaw(0xFFFFFFF0);
  }, ::testing::ExitedWithCode(1), "callback: 4294967280\n(.|\n)*Not enough memory \\(4294967280 bytes needed\\)!");
}

// Small blocks too, even while the thread's cache holds engine blocks of
// their size: a switched thread neither takes them nor keeps C heap blocks.
TEST(MemoryManager, ThreadSwitchedToTheCHeapBypassesItsCache) {
  // Both the cache and the heap switch belong to a thread, so a new thread starts with its own and
  // leaves the main thread's alone.
  std::thread thr([] {
    void *apvEngine[8];
    // All eight blocks are held at once before any is freed, so they are eight different ones.
    for (void *&pv : apvEngine) pv = memAllocateRaw(40);
    for (void *pv : apvEngine) memFree(pv);  // now waiting in the thread's cache
    const UQUAD uqTotal = memGetHeapByteTotal();
    // The call returns the previous setting: FALSE here, and TRUE when it is switched back.
    EXPECT_FALSE(memSetThreadUsesCHeap(TRUE));
    void *apvC[8];
    for (void *&pv : apvC) {
      pv = memAllocateRaw(40);
      for (void *pvEngine : apvEngine) EXPECT_NE(pv, pvEngine);
      memset(pv, 2, 40);
    }
    EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
    for (void *pv : apvC) memFree(pv);
    EXPECT_TRUE(memSetThreadUsesCHeap(FALSE));
    // back on the engine heap, whose blocks never lie where C blocks were
    void *apvAfter[16];
    // Sixteen requests are more than the eight blocks freed earlier. The pointers in apvC are
    // stale by now and are only compared, never followed.
    for (void *&pvAfter : apvAfter) {
      pvAfter = memAllocateRaw(40);
      EXPECT_EQ(std::find(std::begin(apvC), std::end(apvC), pvAfter), std::end(apvC));
    }
    for (void *pvAfter : apvAfter) memFree(pvAfter);
  });
  thr.join();
  EXPECT_TRUE(memCheckHeap());
}

TEST(MemoryManager, ThreadSwitchedToTheCHeapLeavesTheEngineHeapAlone) {
  const UQUAD uqTotal = memGetHeapByteTotal();
  EXPECT_FALSE(memSetThreadUsesCHeap(TRUE));
  void *pv = memAllocateRaw(3000);
  memset(pv, 1, 3000);
  EXPECT_EQ(memGetHeapByteTotal(), uqTotal);
  memFree(pv);
  // This test runs on the main thread, so without switching back, later tests would allocate from
  // the C heap and their byte totals would not move.
  EXPECT_TRUE(memSetThreadUsesCHeap(FALSE));
  // Only the calling thread is switched.
  EXPECT_FALSE(memThreadUsesCHeap());
  void *pvEngine = memAllocateRaw(3000);
  EXPECT_GT(memGetHeapByteTotal(), uqTotal);
  memFree(pvEngine);
}
