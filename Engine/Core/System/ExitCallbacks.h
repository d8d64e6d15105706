#pragma once
// Functions to run when the program ends through sysExit (a fatal error does),
// the last registered first.

#include "Engine/Base/Types.h"

typedef void (*FExitCallback)(void);

// Adds a callback; may be called from static constructors and from any thread.
// A callback registered twice runs twice.
void sysRegisterExitCallback(FExitCallback pf);
// Runs and removes every registered callback, the last registered first.
// Callbacks registered meanwhile run too, before those registered earlier.
void sysRunExitCallbacks(void);
// Stores the code, runs the before-exit hook, the exit callbacks and the
// after-exit hook, flushes the C streams and ends the process with the code
// at once (no static destructors: other threads may still run).
[[noreturn]] void sysExit(INDEX iExitCode);
// The code sysExit was called with; 0 before.
INDEX sysGetExitCode(void);

// Hooks around the exit callbacks, each called with its own argument; null
// removes one. One of each kind is installed at a time.
typedef void (*FExitHook)(void *pvArgument);
void sysSetBeforeExitHook(FExitHook pf, void *pvArgument);
void sysSetAfterExitHook(FExitHook pf, void *pvArgument);
