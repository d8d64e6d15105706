#pragma once
// Starting other programs and opening addresses and files with the desktop's
// handler. Every start passes an argument vector; no text ever goes through a
// shell.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The program the desktop opens addresses and files with (searched in PATH).
#define SYS_SHELLOPENER "xdg-open"

// Starts the program with the arguments (argument 0, the program, is added)
// and does not wait. The child's process id; on failure logs
// "sysStartProcess("<program>") - '<reason>'" and returns -1.
INDEX sysStartProcess(const char *strProgram, const char *const *apstrArguments, INDEX ctArguments);
// The same, searching PATH for a program name without "/".
INDEX sysStartProgramInPath(const char *strProgram, const char *const *apstrArguments, INDEX ctArguments);

// Opens every target written in double quotes in the text, in order, with
// the desktop's handler. Only "http://" and "https://" addresses and existing
// files or folders (engine paths) are opened; every other target is refused
// with an error. Unpaired quotes end the scan.
void sysShellOpen(const char *strText);
// The targets sysShellOpen would open, as passed to the handler (files as
// system paths); refusals are logged.
void sysGetShellOpenTargets(const char *strText, CStaticStackArray<CString> &astrTargets);
