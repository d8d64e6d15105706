/*
 * Moves a thread's charges from its own table into the accounts of the types, and makes room in
 * that table when a type finds none. Every route goes through FoldEntry, which adds just the
 * change since the last fold, so folding twice in a row adds nothing. tcoChargeEvicting takes the
 * heap lock itself; the other table functions expect their caller to hold it.
 */
#include "Engine/Base/Memory/TypeCounters.h"
#include "Engine/Base/Sync/Sync.h"

// Nothing here may need a constructor or destructor at run time: memory is
// allocated before main and freed after it.

namespace {

static_assert((TCO_ENTRIES & (TCO_ENTRIES - 1)) == 0 && TCO_PROBES <= TCO_ENTRIES, "table layout");

// Counters wrap rather than overflow.
inline void FoldCounter(SLONG &slAccount, const SLONG &slCharged, SLONG &slFolded) {
  // Read once: the owner may charge meanwhile, and a second read below would mark as folded what
  // was never added.
  const SLONG slNow = __atomic_load_n(&slCharged, __ATOMIC_RELAXED);
  // The unsigned difference survives a wrap: folded 2147483647 and charged -2147483646 add 3.
  slAccount = (SLONG)((ULONG)slAccount + ((ULONG)slNow - (ULONG)slFolded));
  slFolded = slNow;
}

void FoldEntry(STypeCounterEntry &tce) {
  CDataType *pdt = tcoTypeOf(tce);
  if (pdt == nullptr) return;
  SMemoryCounters &mcAccount = tcoAccountOf(pdt);
  FoldCounter(mcAccount.mc_slLiveObjects, tce.tce_mcCharged.mc_slLiveObjects, tce.tce_mcFolded.mc_slLiveObjects);
  FoldCounter(mcAccount.mc_slLiveArrayBlocks, tce.tce_mcCharged.mc_slLiveArrayBlocks,
              tce.tce_mcFolded.mc_slLiveArrayBlocks);
  FoldCounter(mcAccount.mc_slMemoryOperations, tce.tce_mcCharged.mc_slMemoryOperations,
              tce.tce_mcFolded.mc_slMemoryOperations);
  FoldCounter(mcAccount.mc_slLiveBytes, tce.tce_mcCharged.mc_slLiveBytes, tce.tce_mcFolded.mc_slLiveBytes);
}

}  // namespace

// The entry at home gives its place up, its charges folded first.
void tcoChargeEvicting(SThreadTypeCounters &ttc, CDataType *pdt, SLONG slObjects, SLONG slArrays, SLONG slBytes) {
  STypeCounterEntry &tce = ttc.ttc_ate[tcoHomeOf(pdt)];
  CSyncLock sl(memGetHeapLock());
  FoldEntry(tce);
  // The old counts stay: charged equals folded now, so the new type's difference starts at 0.
  __atomic_store_n(&tce.tce_pdtType, pdt, __ATOMIC_RELAXED);
  tcoAddToEntry(tce, slObjects, slArrays, slBytes);
}

void tcoFoldAll(SThreadTypeCounters &ttc) {
  for (STypeCounterEntry &tce : ttc.ttc_ate) FoldEntry(tce);
}

void tcoFoldType(SThreadTypeCounters &ttc, CDataType *pdt) {
  const INDEX iHome = tcoHomeOf(pdt);
  for (INDEX iProbe = 0; iProbe < TCO_PROBES; iProbe++) {
    STypeCounterEntry &tce = ttc.ttc_ate[(iHome + iProbe) & (TCO_ENTRIES - 1)];
    // No stop at an empty place or a first match: a place freed nearer home can take a second
    // entry of the same type.
    if (tcoTypeOf(tce) == pdt) FoldEntry(tce);
  }
}

void tcoForgetType(SThreadTypeCounters &ttc, CDataType *pdt) {
  const INDEX iHome = tcoHomeOf(pdt);
  for (INDEX iProbe = 0; iProbe < TCO_PROBES; iProbe++) {
    STypeCounterEntry &tce = ttc.ttc_ate[(iHome + iProbe) & (TCO_ENTRIES - 1)];
    if (tcoTypeOf(tce) != pdt) continue;
    FoldEntry(tce);
    __atomic_store_n(&tce.tce_pdtType, (CDataType *)nullptr, __ATOMIC_RELAXED);
  }
}
