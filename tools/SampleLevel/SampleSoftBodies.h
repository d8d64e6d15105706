#pragma once
// The sample level's cloth and rope: a banner hanging from its top edge
// behind and right of the start, and a rope fixed at its top beside the
// whirlwind, which blows it.

#include "Engine/Base/Types.h"

class CWorld;

// The banner and the rope, from the entity ID on (two IDs); gives the next
// free ID.
ULONG smpAddSoftBodies(CWorld *pwo, ULONG ulFirstID);
