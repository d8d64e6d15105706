#pragma once
// The sample level's screen effects, built in code: a lens flare at the
// omni light beside the switch, drawn from a configuration of two glowing
// dots kept in the level's file, and a box ahead and left of the start in
// which the frame loses half its colour, fading in over its outer 1.5 m;
// and the level's exposure, which adapts half way to what a view takes in.

#include "Engine/Base/Types.h"

class CWorld;

// The flare, the post-processing box and the exposure, from the entity ID
// on (three IDs);
// gives the next free ID.
ULONG smpAddScreenEffects(CWorld *pwo, ULONG ulFirstID);
