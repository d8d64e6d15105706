#pragma once
// The sample level's screen effects, built in code: a lens flare at the
// omni light beside the switch, drawn from a configuration of two glowing
// dots kept in the level's file, and a box ahead and left of the start in
// which the frame loses half its colour, fading in over its outer 1.5 m.

#include "Engine/Base/Types.h"

class CWorld;

// The flare and the post-processing box, from the entity ID on (two IDs);
// gives the next free ID.
ULONG smpAddScreenEffects(CWorld *pwo, ULONG ulFirstID);
