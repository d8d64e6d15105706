#pragma once
// The sample level's sky: one active cube background around the level,
// its faces baked by a skylight generator that the level's file keeps.

#include "Engine/Base/Types.h"

class CWorld;

// The cube background, from the entity ID on (one ID); gives the next free ID.
ULONG smpAddBackgrounds(CWorld *pwo, ULONG ulFirstID);
