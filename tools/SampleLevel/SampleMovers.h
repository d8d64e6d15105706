#pragma once
// The sample level's movers, built in code: a red platform shuttling high
// over the level, and beside it an animated mover with a configuration of
// its own ("Slide", out 4 m and back), which waits for a script to play it.

#include "Engine/Base/Types.h"

class CWorld;

// The platform and the mover, from the entity ID on (two IDs); gives the
// next free ID.
ULONG smpAddMovers(CWorld *pwo, ULONG ulFirstID);
