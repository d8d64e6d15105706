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

// Every site reports again at its next trip, as in a fresh run (tests that
// count a site's one report start from this).
void dbgRearmCodeGuardSites(void);
// The round of reports that sites are in: 1 at start, one more per re-arming.
extern constinit std::atomic<ULONG> dbg_ulCodeGuardRound;

// The site pattern behind CODEGUARD_CHECK: true when the impossible state is
// met; the site remembers the round it reported in, so it reports only the
// first time in each round.
inline BOOL dbgCodeGuardSite(BOOL bImpossible, std::atomic<ULONG> &ulReportedRound) {
  if (__builtin_expect(!bImpossible, 1)) return FALSE;
  const ULONG ulRound = dbg_ulCodeGuardRound.load(std::memory_order_relaxed);
  if (ulReportedRound.exchange(ulRound, std::memory_order_relaxed) != ulRound) dbgReportCodeGuard();
  return TRUE;
}

// True when the condition (the impossible state) holds; reports once per site.
#define CODEGUARD_CHECK(bCondition) \
  dbgCodeGuardSite((bCondition) ? TRUE : FALSE, \
                   []() -> std::atomic<ULONG> & { static constinit std::atomic<ULONG> ul{0}; return ul; }())
