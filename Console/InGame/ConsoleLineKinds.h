#pragma once
// How the in-game console shows a line of each kind (ConsoleMessageType):
// its colour, the same in the open console and in the recent lines, and the
// tag the recent lines put in front of it.

#include "Engine/Base/Types.h"

// The kind's colour without alpha (0xRRGGBB); white for any other kind.
COLOR conGetLineKindColor(INDEX iKind);
// "LOG: ", "TRC: ", "INF: ", "DBG: ", "WRN: ", "ERR: ", "FTL: "; any other
// kind gives "!!! ERROR !!!".
const char *conGetLineKindTag(INDEX iKind);
// Whether the kind is one of the seven.
BOOL conIsKnownLineKind(INDEX iKind);
