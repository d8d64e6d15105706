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

// While one lives, blocks allocated on this thread are not reported as leaks
// by the leak checker (sanitizer builds only): SDL's display drivers keep
// blocks for the whole process and unload as libraries the checker cannot
// name, so they are not ours to free.
class CSDLDriverAllocations {
public:
  CSDLDriverAllocations();
  ~CSDLDriverAllocations();
  CSDLDriverAllocations(const CSDLDriverAllocations &) = delete;
  CSDLDriverAllocations &operator=(const CSDLDriverAllocations &) = delete;
};
