#include "Engine/Base/Log/CrashReport.h"
#include "Engine/Base/Log/Report.h"
#include "Platform/PlatformSignals.h"
#include <csignal>
#include <cstdio>
#include <cstring>

void dbgFormatCrashText(char *strBuffer, INDEX ctSize, INDEX iSignal, const void *pvFault) {
  if (strBuffer == nullptr || ctSize <= 0) return;
  const char *strName = sigabbrev_np((int)iSignal);
  snprintf(strBuffer, (size_t)ctSize, "Unhandled exception: signal %d (SIG%s) at address %016llX",
           (int)iSignal, strName != nullptr ? strName : "?", (unsigned long long)(uintptr_t)pvFault);
}

// Runs on the handler's own stack, once: a fault inside it ends the process
// with the system's default action.
static void WriteCrashReport(INDEX iSignal, const void *pvFault) {
  char achText[160];
  dbgFormatCrashText(achText, sizeof(achText), iSignal, pvFault);
  void *apvStack[DBG_STACK_DEPTH];
  dbgCollectStack(apvStack, DBG_STACK_DEPTH, 0);
  dbgWriteReport(dbgGetReportFileName("_Crash"), "w", apvStack, DBG_STACK_DEPTH, achText);
  fprintf(stderr, "%s\n", achText);
}

void dbgInstallCrashReporting(void) {
  pltInstallCrashHandler(WriteCrashReport);
}
