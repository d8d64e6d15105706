#pragma once
// The code guard: a soft assertion. Code that meets a state that should never
// happen reports it once per site and goes on with a safe value:
//
//   if (CODEGUARD_CHECK(iSlot < 0 || iSlot >= ctSlots)) return nullptr;
//
// A report logs an error and appends a stack back trace to the report file
// "log:/<program>_CodeGuard.rpt" (the first report of a run starts the file).

#include "Engine/Base/Types.h"
#include <atomic>

// Reports that the code guard was activated: logs the error and writes the
// report with a back trace. A report in progress (on any thread) makes
// further calls return at once.
void dbgReportCodeGuard(void);

// Trips the code guard on every call (script-callable).
void dbgActivateCodeGuard(void);

// Reports written in this run.
INDEX dbgGetCodeGuardReportCount(void);

// The site pattern behind CODEGUARD_CHECK: true when the impossible state is
// met; the site's flag makes it report only the first time.
inline BOOL dbgCodeGuardSite(BOOL bImpossible, std::atomic<UBYTE> &ubReported) {
  if (__builtin_expect(!bImpossible, 1)) return FALSE;
  if (ubReported.exchange(1, std::memory_order_relaxed) == 0) dbgReportCodeGuard();
  return TRUE;
}

// True when the condition (the impossible state) holds; reports once per site.
#define CODEGUARD_CHECK(bCondition) \
  dbgCodeGuardSite((bCondition) ? TRUE : FALSE, \
                   []() -> std::atomic<UBYTE> & { static constinit std::atomic<UBYTE> ub{0}; return ub; }())
