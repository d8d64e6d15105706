#pragma once
// The network's log and clock. netLog writes a line of the socket and
// transport layers by kind: NLK_NONE is not written, warnings and errors go
// to the log at error level, any other kind as "UNKNOWN ERROR TYPE: " and
// then the text on a line of its own. With bTimestamp the text begins with
// the network clock in seconds ("12.3456: ").

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

#define NLK_NONE    0
#define NLK_WARNING 1
#define NLK_ERROR   2

void netLog(INDEX iKind, const char *strText, BOOL bTimestamp);
// The wall-clock time elapsed since the clock started (with the program).
Time netGetClock(void);
