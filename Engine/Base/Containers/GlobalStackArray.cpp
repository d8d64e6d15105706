/*
 * Runs the per-thread stack that scratch arrays take their room from. An array joins the active
 * list when it first takes room, may grow only while it is last in that list, and leaves through
 * SetCount(0) or ReleaseRoom. Arrays hold offsets instead of addresses, so GrowBuffer can move all
 * elements to a new block without touching the arrays' own fields. SetCount arranges room only;
 * the count is stored by its callers afterwards, and the order of those two steps matters.
 */
#include "Engine/Base/Containers/GlobalStackArray.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryArrays.h"

SContainerGuard gsa_cgGiveBackNotOnTop = {"Global stack array given back out of order."};
SContainerGuard gsa_cgGrowNotOnTop = {"Global stack array grown while not on top."};
SContainerGuard gsa_cgPushCannotHold = {"Global stack array cannot hold the elements pushed."};
SContainerGuard gsa_cgOutsideUsed = {"Global stack array elements outside the used stack."};

// Offsets are kept aligned for the element: the largest power of two that
// divides the element size, up to 16 (so never less than its alignment).
static SQUAD AlignOffset(SQUAD sqOffset, INDEX ctElementSize) {
  // ANDing a size with its negative leaves its lowest set bit: 12 gives 4, so offset 10 becomes
  // 12. A size of 32 gives 32, which is cut to 16.
  SQUAD sqAlign = ctElementSize & -ctElementSize;
  if (sqAlign <= 0 || sqAlign > 16) sqAlign = 16;
  return (sqOffset + sqAlign - 1) & ~(sqAlign - 1);
}

CGlobalStackBase::CGlobalStackBase(INDEX ctElementSize)
  : gsb_ctElementSize(ctElementSize), gsb_pgstThread(GetThreadRecord()) {}

// The static pointer is thread_local, so each thread finds its own record without locking.
SGlobalStackThread *CGlobalStackBase::GetThreadRecord(void) {
  // never freed: the buffer serves the thread for the rest of the process
  static thread_local SGlobalStackThread *pgst = nullptr;
  if (pgst == nullptr) pgst = new (memAllocate(sizeof(SGlobalStackThread), nullptr)) SGlobalStackThread;
  return pgst;
}

BOOL CGlobalStackBase::IsOnTop(void) const {
  const CStaticStackArray<CGlobalStackBase *> &apgsb = gsb_pgstThread->gst_apgsbActive;
  return apgsb.Count() > 0 && apgsb[apgsb.Count() - 1] == this;
}

// Off the top: the used part ends with the new top array.
void CGlobalStackBase::PopFromStack(void) {
  SGlobalStackThread &gst = *gsb_pgstThread;
  gst.gst_apgsbActive.Pop();
  gsb_slOffset = -1;
  const INDEX ctActive = gst.gst_apgsbActive.Count();
  if (ctActive == 0) {
    gst.gst_slUsedBytes = 0;
  } else {
    const CGlobalStackBase *pgsbTop = gst.gst_apgsbActive[ctActive - 1];
    // Computed from the new top's stored count, so room that array kept after shrinking is given
    // up here too.
    gst.gst_slUsedBytes = pgsbTop->gsb_slOffset + pgsbTop->gsb_ctElementSize * pgsbTop->gsb_ctCount;
  }
}

BOOL CGlobalStackBase::SetCount(INDEX ct) {
  if (ct < 0) ct = 0;
  if (ct == gsb_ctCount) return TRUE;
  SGlobalStackThread &gst = *gsb_pgstThread;

  if (ct == 0) {
    if (gsb_slOffset < 0) return TRUE;
    if (!IsOnTop()) return ctrGuard(gsa_cgGiveBackNotOnTop, FALSE);
    PopFromStack();
    return TRUE;
  }
  // Shrinking leaves the used end where it is, so this succeeds even for an array that is not on
  // top.
  if (ct < gsb_ctCount) return TRUE;

  if (gsb_slOffset < 0) {
    const SQUAD sqOffset = AlignOffset(gst.gst_slUsedBytes, gsb_ctElementSize);
    if (sqOffset > 0x7FFFFFFF) memAllocateRaw(memGetArrayBlockSize(-1, 1, FALSE));  // out of memory
    // A first-time taker is put on the list before the check below, so it passes as the top array.
    gst.gst_apgsbActive.Push(this);
    gsb_slOffset = (SLONG)sqOffset;
  }
  if (!IsOnTop()) return ctrGuard(gsa_cgGrowNotOnTop, FALSE);
  const SQUAD sqEnd = (SQUAD)gsb_slOffset + (SQUAD)ct * gsb_ctElementSize;
  if (sqEnd > gst.gst_slBufferSize) GrowBuffer(sqEnd);
  gst.gst_slUsedBytes = (SLONG)sqEnd;
  return TRUE;
}

void *CGlobalStackBase::Push(INDEX ct) {
  if (ct <= 0) return nullptr;
  const SGlobalStackThread &gst = *gsb_pgstThread;
  // room held below another array cannot grow; a stack past 32-bit offsets
  // cannot be addressed
  if (gsb_slOffset >= 0 && !IsOnTop()) return ctrGuard(gsa_cgPushCannotHold, (void *)nullptr);
  // An array without room yet is measured from the aligned offset SetCount would give it, so the
  // limit is tested before anything changes.
  const SQUAD sqOffset = gsb_slOffset >= 0 ? gsb_slOffset : AlignOffset(gst.gst_slUsedBytes, gsb_ctElementSize);
  const SQUAD sqCount = (SQUAD)gsb_ctCount + ct;
  if (sqCount > 0x7FFFFFFF || sqOffset + sqCount * gsb_ctElementSize > 0x7FFFFFFF) {
    return ctrGuard(gsa_cgPushCannotHold, (void *)nullptr);
  }
  const INDEX ctOld = gsb_ctCount;
  if (!SetCount((INDEX)sqCount)) return ctrGuard(gsa_cgPushCannotHold, (void *)nullptr);
  // Stored only after SetCount, because GrowBuffer moves gsb_ctCount elements and the new ones are
  // not constructed yet.
  gsb_ctCount = (INDEX)sqCount;
  UBYTE *pubElements = (UBYTE *)GetElements();
  if (pubElements == nullptr) return nullptr;
  UBYTE *pubFirst = pubElements + (SQUAD)ctOld * gsb_ctElementSize;
  Construct(pubFirst, ct);
  return pubFirst;
}

void CGlobalStackBase::GrowBuffer(SQUAD sqNeeded) {
  SGlobalStackThread &gst = *gsb_pgstThread;
  // Rounds up to whole steps: 2049 bytes needed gives 4096.
  const SQUAD sqSize = (sqNeeded + GSA_BUFFERSTEP - 1) / GSA_BUFFERSTEP * GSA_BUFFERSTEP;
  // offsets and sizes are 32-bit: a larger stack is out of memory
  if (sqSize > 0x7FFFFFFF) memAllocateRaw(memGetArrayBlockSize(-1, 1, FALSE));
  UBYTE *pubNew = (UBYTE *)memAllocateRaw((size_t)sqSize);
  UBYTE *pubOld = gst.gst_pubBuffer;
  if (pubOld != nullptr) {
    // every array's elements move to the same offset, bottom first
    for (INDEX i = 0; i < gst.gst_apgsbActive.Count(); i++) {
      CGlobalStackBase *pgsb = gst.gst_apgsbActive[i];
      if (pgsb->gsb_ctCount <= 0) continue;
      // The target elements are constructed first because Copy assigns to them, and assignment
      // needs live objects. The old ones are destroyed before their block is freed.
      pgsb->Construct(pubNew + pgsb->gsb_slOffset, pgsb->gsb_ctCount);
      pgsb->Copy(pubNew + pgsb->gsb_slOffset, pubOld + pgsb->gsb_slOffset, pgsb->gsb_ctCount);
      pgsb->Destroy(pubOld + pgsb->gsb_slOffset, pgsb->gsb_ctCount);
    }
    memFree(pubOld);
  }
  gst.gst_pubBuffer = pubNew;
  gst.gst_slBufferSize = (SLONG)sqSize;
}

// With arrays A, B and C from the bottom up, releasing B reports the misuse and unlinks it, but
// the used end stays above C. When C goes, PopFromStack sets the end from A, which reclaims B's
// room as well.
void CGlobalStackBase::ReleaseRoom(void) {
  if (gsb_slOffset < 0) return;
  if (IsOnTop()) {
    PopFromStack();
    return;
  }
  ctrReportGuard(gsa_cgGiveBackNotOnTop);
  CStaticStackArray<CGlobalStackBase *> &apgsb = gsb_pgstThread->gst_apgsbActive;
  for (INDEX i = 0; i < apgsb.Count(); i++) {
    // The order of the rest must be kept, since the last entry is taken as the top.
    if (apgsb[i] == this) { apgsb.RemoveAtKeepOrder(i); break; }
  }
  gsb_slOffset = -1;
}
