#pragma once
// The sample level's cloth and rope: a banner hanging from its top edge
// over the crates, and a rope held at its top inside the whirlwind, which
// blows it. Without shader presets they show their nodes and springs.

#include "Engine/Base/Types.h"

class CWorld;

// The banner and the rope, from the entity ID on (two IDs); gives the next
// free ID.
ULONG smpAddSoftBodies(CWorld *pwo, ULONG ulFirstID);
