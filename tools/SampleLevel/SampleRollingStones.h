#pragma once
// The sample level's rolling stone, built in code: a ball on a ramp far
// ahead and left of the start that rolls down from the level's start and
// comes to rest against a low wall, shaking only those close by.

#include "Engine/Base/Types.h"

class CWorld;

// The ramp, the wall and the stone, from the entity ID on (three IDs);
// gives the next free ID.
ULONG smpAddRollingStones(CWorld *pwo, ULONG ulFirstID);
