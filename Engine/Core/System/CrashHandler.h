#pragma once
// The handler of fault signals: an invalid memory access (SIGSEGV), a bus
// error (SIGBUS: also what reading a mapped file whose medium failed gives),
// an arithmetic fault (SIGFPE) or an illegal instruction (SIGILL). The handler
// writes a short message to standard error at once, then appends a report
// with the faulting stack to "log:/<program>_Crash.rpt" and ends the program
// through the fatal-error path (exit code 1).
//
// The first fault wins: a fault on another thread meanwhile waits for the end;
// a fault while handling one on the same thread ends the process at once. A
// watchdog ends the process should the report or the fatal path hang in a
// state the fault left behind.

#include "Engine/Base/Types.h"

// Installs the handler for the whole process and gives the calling thread an
// alternate signal stack, so that even a stack overflow there is reported.
// The entry calls it first of all. Calling it again does no harm.
void sysInstallCrashHandler(void);

// Seconds the handler lets the report and the fatal path run before the
// process is ended by the default action of SIGALRM.
#define CRASH_WATCHDOG_SECONDS 10
