#pragma once
// Starting other programs: always with an argument vector, never through a
// shell, so no argument can change what runs.

#include "Engine/Base/Types.h"
#include <sys/types.h>

// Starts the program (a path; searched in PATH when bSearchPath and it holds
// no "/") with the null-terminated argument vector, argument 0 included, and
// does not wait. The child's process id, or -1 with the system's error number
// in iError.
pid_t pltStartProcess(const char *strProgram, char *const *apchArguments, BOOL bSearchPath, int &iError);
