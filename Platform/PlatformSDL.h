#pragma once
// Starting SDL's subsystems the one way the program wants them: SDL never
// installs its own signal handlers (SIGINT and SIGTERM stay ours,
// Platform/PlatformSignals.h) and never changes a system-wide setting.

#include "Engine/Base/Types.h"

// SDL_InitSubSystem with the program's hints; FALSE with SDL's error logged
// by the caller (pltGetSDLError) when it failed.
BOOL pltInitSDLSubSystem(ULONG ulFlags);
void pltQuitSDLSubSystem(ULONG ulFlags);
const char *pltGetSDLError(void);
