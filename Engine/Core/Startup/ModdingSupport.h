#pragma once
// Restarting the program with a modification: the interface requests it
// with the mod's name, the main window is asked to close, and the stop of
// the service "ModdingSupport" (when "Group.Application" falls at the
// program's end) starts the program again with "+mod <name>" while this
// process goes on to end in order.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The pending mod becomes the name. A name that is not empty also sets the
// restart flag and posts a close to the main window (nothing to close
// without a window system); an empty one only stores the empty name and
// leaves the flag as it was.
void sysRequestRestartWithMod(const CString &strMod);
BOOL sysIsRestartWithModRequested(void);
// The pending mod's name (empty while none was requested).
const CString &sysGetRestartMod(void);
// Forgets the request: no pending mod, no restart flag.
void sysCancelRestartWithMod(void);
// The arguments of the restart: "+mod" and the pending mod, two arguments
// so the name never passes through a shell or a split; none while no mod
// is pending.
void sysGetRestartArguments(CStaticStackArray<CString> &astrArguments);
// The program the restart starts; empty (the default): the program's own
// executable. Tests point it at a program of theirs.
void sysSetRestartProgram(const CString &strProgram);
// The stop of "ModdingSupport": nothing unless a restart is requested; else
// starts the restart program with the restart arguments. The
// child's process id, 0 when no restart was requested, -1 on failure.
INDEX sysRestartWithMod(void);
void svcStopModdingSupport(void);
