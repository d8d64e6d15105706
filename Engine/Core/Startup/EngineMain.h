#pragma once
// The engine main: the engine's start-up, the application main, the engine's
// shutdown. The core main runs it.

#include "Engine/Base/Types.h"

typedef void (*FApplicationMain)(void);

// The application main the engine main runs; the entry stores it before the
// core starts. None: the engine starts and ends at once.
void sysSetApplicationMain(FApplicationMain pfApplicationMain);

// sysEngineInit, the application main, sysEngineEnd.
void sysEngineMain(void);
// Registers the engine's program texts, declares the "Engine" module and its
// services, applies the command line's console-variable assignments, raises
// "Group.Application" to 20 and starts the silent sound back end. A failure
// is fatal.
void sysEngineInit(void);
// Lowers "Group.Application" to 10.
void sysEngineEnd(void);
