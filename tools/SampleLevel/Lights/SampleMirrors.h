#pragma once
// The sample level's mirrors, built in code: a wall mirror behind and left
// of the start, facing it, and an environment mirror catching the level
// around a point above the floor beside it.

#include "Engine/Base/Types.h"

class CWorld;

// The mirror and the environment mirror, from the entity ID on (two IDs);
// gives the next free ID.
ULONG smpAddMirrors(CWorld *pwo, ULONG ulFirstID);
