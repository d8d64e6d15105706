#pragma once
// Soft checks of the containers. A failed check is reported once per site and
// the operation goes on with a safe value instead of crashing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <atomic>

// One guarded site. Sites that must share their once-only report share the
// record.
struct SContainerGuard {
  const char *cg_strMessage;
  std::atomic<BOOL> cg_bReported{FALSE};
};

// Reports the site unless it has reported before.
inline void ctrReportGuard(SContainerGuard &cg) {
  if (cg.cg_bReported.exchange(TRUE)) return;
  dbgReportCodeGuard();
}

// Reports the site and hands back the safe value.
template<class T> inline T ctrGuard(SContainerGuard &cg, T tSafe) {
  ctrReportGuard(cg);
  return tSafe;
}
