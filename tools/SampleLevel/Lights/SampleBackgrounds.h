#pragma once
// The sample level's sky: one active cube background, far outside the
// level, that views of the level show from its own viewer; its faces baked
// by a skylight generator that the level's file keeps. And the sky's light
// on the level: a probe light of the same sky over all of it, so that what
// the sun does not reach is lit dimly, never black.

#include "Engine/Base/Types.h"

class CWorld;

// The cube background and the sky light, from the entity ID on (two IDs);
// gives the next free ID.
ULONG smpAddBackgrounds(CWorld *pwo, ULONG ulFirstID);
