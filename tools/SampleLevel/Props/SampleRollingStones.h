#pragma once
// The sample level's rolling stone, built in code: a ball on a ramp far
// ahead and left of the start that rolls down from the level's start into
// a low wall; a pen of walls round the ramp and its run-out keeps it on the
// floor however it bounces. It shakes only those close by.

#include "Engine/Base/Types.h"

class CWorld;

// The ramp, the end wall, the stone and the pen's other three walls, from
// the entity ID on (six IDs);
// gives the next free ID.
ULONG smpAddRollingStones(CWorld *pwo, ULONG ulFirstID);
