#pragma once
// Per-thread shares of the per-type memory statistics.
//
// Charging a type's account directly would take an atomic operation on a
// word that every thread allocating that type fights over. Instead each
// thread adds its charges to a small table of its own, without the heap lock
// and without an atomic operation, and the table's charges are folded into
// the types' accounts under the heap lock: when an account is read, when the
// thread ends and at a heap check. Nothing is lost or counted twice: each
// entry keeps what its thread has charged so far and how much of that is in
// the account already, and only the difference moves.
//
// Only the owning thread changes an entry's charges; only a holder of the
// heap lock changes the folded part and the account, and takes an entry for
// another type (which the owner does itself, rarely, when its table has no
// room near the type's place).

#include "Engine/Base/Memory/Memory.h"

class CDataType;

#define TCO_ENTRIES 64  // a power of two
#define TCO_PROBES  8   // places a type may take from its home on

struct STypeCounterEntry {
  CDataType *tce_pdtType;          // null: unused
  SMemoryCounters tce_mcCharged;   // by the owning thread so far (wraps)
  SMemoryCounters tce_mcFolded;    // the part already in the type's account
};

struct SThreadTypeCounters {
  STypeCounterEntry ttc_ate[TCO_ENTRIES];
};

// The account a data type record holds at MEM_TYPEACCOUNTOFFSET.
inline SMemoryCounters &tcoAccountOf(CDataType *pdt) {
  return *reinterpret_cast<SMemoryCounters *>(reinterpret_cast<UBYTE *>(pdt) + MEM_TYPEACCOUNTOFFSET);
}

// The owning thread adds one memory operation with these changes of objects,
// array blocks and bytes.
inline void tcoCharge(SThreadTypeCounters &ttc, CDataType *pdt, SLONG slObjects, SLONG slArrays, SLONG slBytes);
// Under the heap lock: every entry's unfolded charges go to their accounts.
void tcoFoldAll(SThreadTypeCounters &ttc);
// Under the heap lock: the same for one type's entries only.
void tcoFoldType(SThreadTypeCounters &ttc, CDataType *pdt);
// Under the heap lock: the type's entries are folded and freed (the type
// record is going away; nobody charges it any more).
void tcoForgetType(SThreadTypeCounters &ttc, CDataType *pdt);

// ---- charging, inline at the callers

// Records are at least 16-aligned: the low bits say nothing.
inline INDEX tcoHomeOf(const CDataType *pdt) {
  const UQUAD uq = ((UQUAD)(uintptr_t)pdt >> 4) * 0x9E3779B97F4A7C15ULL;
  return (INDEX)(uq >> 32) & (TCO_ENTRIES - 1);
}

inline CDataType *tcoTypeOf(const STypeCounterEntry &tce) {
  return __atomic_load_n(&tce.tce_pdtType, __ATOMIC_RELAXED);
}

// The owner is the only thread that writes the charges, so a load and a
// store add without a locked instruction; holders of the heap lock read them
// while they fold.
inline void tcoAddCharge(SLONG &sl, SLONG slDelta) {
  const ULONG ul = (ULONG)__atomic_load_n(&sl, __ATOMIC_RELAXED) + (ULONG)slDelta;
  __atomic_store_n(&sl, (SLONG)ul, __ATOMIC_RELAXED);
}

inline void tcoAddToEntry(STypeCounterEntry &tce, SLONG slObjects, SLONG slArrays, SLONG slBytes) {
  tcoAddCharge(tce.tce_mcCharged.mc_slLiveObjects, slObjects);
  tcoAddCharge(tce.tce_mcCharged.mc_slLiveArrayBlocks, slArrays);
  tcoAddCharge(tce.tce_mcCharged.mc_slMemoryOperations, 1);
  tcoAddCharge(tce.tce_mcCharged.mc_slLiveBytes, slBytes);
}

// No room near the type's home: the entry at home gives its place up.
void tcoChargeEvicting(SThreadTypeCounters &ttc, CDataType *pdt, SLONG slObjects, SLONG slArrays, SLONG slBytes);

inline void tcoCharge(SThreadTypeCounters &ttc, CDataType *pdt, SLONG slObjects, SLONG slArrays, SLONG slBytes) {
  const INDEX iHome = tcoHomeOf(pdt);
  for (INDEX iProbe = 0; iProbe < TCO_PROBES; iProbe++) {
    STypeCounterEntry &tce = ttc.ttc_ate[(iHome + iProbe) & (TCO_ENTRIES - 1)];
    CDataType *pdtEntry = tcoTypeOf(tce);
    if (pdtEntry == pdt) {
      tcoAddToEntry(tce, slObjects, slArrays, slBytes);
      return;
    }
    if (pdtEntry == nullptr) {
      // An unused entry's charges equal its folded part: it starts from 0.
      __atomic_store_n(&tce.tce_pdtType, pdt, __ATOMIC_RELAXED);
      tcoAddToEntry(tce, slObjects, slArrays, slBytes);
      return;
    }
  }
  tcoChargeEvicting(ttc, pdt, slObjects, slArrays, slBytes);
}
