#pragma once
// The sample level's rolling stone, built in code: a ball on a ramp far
// ahead and left of the start that rolls down from the level's start into
// a low wall, which keeps it near the ramp; it shakes only those close by.

#include "Engine/Base/Types.h"

class CWorld;

// The ramp, the wall and the stone, from the entity ID on (three IDs);
// gives the next free ID.
ULONG smpAddRollingStones(CWorld *pwo, ULONG ulFirstID);
