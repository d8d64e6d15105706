#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/TypeCounters.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

SMemoryCounters TcoCounts(CDataType &dt) { return memGetTypeCounters(&dt); }

// Far more types than a thread's share has places for: every charge still
// reaches its type, whichever entry it went through.
TEST(TypeCounters, EveryTypeKeepsItsChargesWhenTheShareRunsOutOfPlaces) {
  constexpr INDEX ctTypes = 3 * TCO_ENTRIES;
  CDataType adt[ctTypes];
  CDataType *apdt[ctTypes];
  for (INDEX i = 0; i < ctTypes; i++) apdt[i] = &adt[i];
  // block k is of type k % ctTypes
  std::vector<void *> apv;
  const size_t ctFreedThere = 3 * ctTypes / 2;
  std::thread([&] {
    for (INDEX k = 0; k < 3 * ctTypes; k++) apv.push_back(memAllocate(40 + k % 5, apdt[k % ctTypes]));
    // half of them freed on this thread, which then ends
    for (size_t k = 0; k < ctFreedThere; k++) memFreeCounted(apv[k], apdt[k % ctTypes]);
  }).join();
  for (INDEX i = 0; i < ctTypes; i++) {
    const SLONG slFreed = i < ctTypes / 2 ? 2 : 1;
    EXPECT_EQ(TcoCounts(*apdt[i]).mc_slLiveObjects, 3 - slFreed) << i;
  }
  // the rest on this thread: every type back at 0 live, all operations counted
  for (size_t k = ctFreedThere; k < apv.size(); k++) memFreeCounted(apv[k], apdt[k % ctTypes]);
  for (INDEX i = 0; i < ctTypes; i++) {
    const SMemoryCounters mc = TcoCounts(*apdt[i]);
    EXPECT_EQ(mc.mc_slLiveObjects, 0) << i;
    EXPECT_EQ(mc.mc_slLiveBytes, 0) << i;
    EXPECT_EQ(mc.mc_slMemoryOperations, 6) << i;
  }
}

// A type record that goes away takes its entries out of every share: no
// later fold writes into its memory, and its places serve other types.
TEST(TypeCounters, AForgottenTypeIsNeverFoldedInto) {
  CDataType dtKept;
  alignas(CDataType) static UBYTE aubGone[sizeof(CDataType)];
  std::atomic<INDEX> iStage{0};
  std::thread thr([&] {
    CDataType *pdtGone = new (aubGone) CDataType;
    void *pv = memAllocate(24, pdtGone);
    memUncount(pv, pdtGone);  // charged twice, not folded yet
    pdtGone->~CDataType();
    memset(aubGone, 0x5A, sizeof(aubGone));
    memFree(pv);
    iStage = 1;
    while (iStage != 2) std::this_thread::yield();
    memFreeCounted(memAllocate(24, &dtKept), &dtKept);
  });
  while (iStage != 1) std::this_thread::yield();
  memFoldTypeCounters();
  ASSERT_TRUE(memCheckHeap());
  iStage = 2;
  thr.join();
  INDEX ctChanged = 0;
  for (UBYTE ub : aubGone) ctChanged += ub != 0x5A;
  EXPECT_EQ(ctChanged, 0);
  EXPECT_EQ(TcoCounts(dtKept).mc_slMemoryOperations, 2);
  EXPECT_EQ(TcoCounts(dtKept).mc_slLiveObjects, 0);
}

}  // namespace
