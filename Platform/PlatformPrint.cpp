#include "Platform/PlatformPrint.h"

#include <atomic>
#include <cstdio>

// Registered during static initialisation, read from any thread.
static constinit std::atomic<FStealthModeQuery> _pfStealthModeQuery{nullptr};

FStealthModeQuery sysSetStealthModeQuery(FStealthModeQuery pfQuery) { return _pfStealthModeQuery.exchange(pfQuery); }

BOOL sysIsStealthMode(void) {
  const FStealthModeQuery pfQuery = _pfStealthModeQuery.load(std::memory_order_relaxed);
  return pfQuery != nullptr && pfQuery();
}

void sysPrintToStandardOutput(const char *strText) {
  if (strText == nullptr || sysIsStealthMode()) return;
  // The text is printed as it is, never read as a format.
  fputs(strText, stdout);
}
