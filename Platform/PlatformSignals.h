#pragma once
// Requests to quit from outside the program: SIGINT (Ctrl+C) and SIGTERM. The
// handler only sets a flag; the window pump reads it and ends the main loop
// the ordinary way, so shutdown runs on the main thread. A second signal of
// the same kind ends the process at once (the default action is back).

#include "Engine/Base/Types.h"

// Installs the handler for both signals. Calling it again re-arms them.
void pltInstallQuitSignals(void);
// Whether a quit was requested since the last clear.
BOOL pltIsQuitRequested(void);
// What the handler does, for callers that want the same ending.
void pltRequestQuit(void);
void pltClearQuitRequest(void);

// Faults (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT): the handler is called
// once with the signal and the faulting address, on a signal stack given to
// the installing thread (the main thread; a stack overflow there still
// reaches it; other threads' faults run it on their own stack); then the
// system's default action ends the process. Installing again replaces the
// handler; a null handler leaves the faults to the system. Install from one
// thread only.
typedef void (*FCrashHandler)(INDEX iSignal, const void *pvFault);
void pltInstallCrashHandler(FCrashHandler pfHandler);
