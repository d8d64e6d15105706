#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/Report.h"

// Plain atomics with constant initialisers: the guard may fire from the first
// static constructor on, and takes no lock of its own.
static constinit std::atomic<SLONG> dbg_slNesting{0};
static constinit std::atomic<INDEX> dbg_ctReports{0};

void dbgReportCodeGuard(void) {
  // One report at a time, so that a guard inside a report (or on another
  // thread meanwhile) cannot recurse into it or interleave with it.
  SLONG slIdle = 0;
  if (!dbg_slNesting.compare_exchange_strong(slIdle, 1)) return;

  conError("Code guard was activated due to application malfunction. Please report.\n");
  void *apvStack[DBG_STACK_DEPTH];
  dbgCollectStack(apvStack, DBG_STACK_DEPTH, 0);
  // The first report of a run starts the file afresh; later ones add to it.
  const char *strMode = dbg_ctReports.load() == 0 ? "w" : "a";
  dbgWriteReport(dbgGetReportFileName("_CodeGuard"), strMode, apvStack, DBG_STACK_DEPTH, "");

  dbg_ctReports.fetch_add(1);
  dbg_slNesting.store(0);
}

void dbgActivateCodeGuard(void) {
  dbgReportCodeGuard();
}

INDEX dbgGetCodeGuardReportCount(void) {
  return dbg_ctReports.load();
}

constinit std::atomic<ULONG> dbg_ulCodeGuardRound{1};

void dbgRearmCodeGuardSites(void) {
  dbg_ulCodeGuardRound.fetch_add(1, std::memory_order_relaxed);
}
