#pragma once
// The sample level's physics test objects: a test body resting on the floor
// far behind and left of the start, asleep until something touches it.

#include "Engine/Base/Types.h"

class CWorld;

// The test body, from the entity ID on (one ID); gives the next free ID.
ULONG smpAddTestBodies(CWorld *pwo, ULONG ulFirstID);
