#pragma once
// The crash report: when the program faults (an access violation, a stack
// overflow, an illegal instruction, a division fault, an abort) the calling
// thread's stack goes to "log:/<program>_Crash.rpt" before the process ends
// the way the system ends it. The handler runs on a stack of its own, so a
// stack that ran out still gets its report.

#include "Engine/Base/Types.h"

// Installs the handler for the process and its own stack for the calling
// thread (the main thread at start-up). Calling it again does no harm.
void dbgInstallCrashReporting(void);
// The report's text for the fault: the signal and the faulting address.
// Exposed for tests.
void dbgFormatCrashText(char *strBuffer, INDEX ctSize, INDEX iSignal, const void *pvFault);
