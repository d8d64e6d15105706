#pragma once
// The sample level's fluids, built in code: a shallow pool of water on the
// floor behind and left of the start, whose surface ripples where things
// cross it and under which sounds are heard underwater.

#include "Engine/Base/Types.h"

class CWorld;

// The pool, from the entity ID on (one ID); gives the next free ID.
ULONG smpAddFluids(CWorld *pwo, ULONG ulFirstID);
