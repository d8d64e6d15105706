#pragma once
// Restarting the program with a modification: the interface requests it, and
// the stop of the service "ModdingSupport" (when "Group.Application" falls at
// the program's end) starts the program again with "+mod <name>" while this
// process goes on to end in order.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

void sysRequestRestartWithMod(BOOL bRequested);
BOOL sysIsRestartWithModRequested(void);
// The arguments of the restart: "+mod" and mod_strForcedMod when that is not
// empty, none otherwise.
void sysGetRestartArguments(CStaticStackArray<CString> &astrArguments);
// The stop of "ModdingSupport": nothing unless a restart is requested; else
// starts the program's own executable with the restart arguments. The
// child's process id, 0 when no restart was requested, -1 on failure.
INDEX sysRestartWithMod(void);
void svcStopModdingSupport(void);
