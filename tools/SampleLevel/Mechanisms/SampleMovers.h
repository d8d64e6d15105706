#pragma once
// The sample level's movers, built in code: a red platform shuttling high
// over the level, and beside it an animated mover with a configuration of
// its own ("Slide", out 4 m and back), which the level's script loops.

#include "Engine/Base/Types.h"

class CAnimatedMoverEntity;
class CWorld;

// The name of the mover's one animation.
#define SMP_SLIDE_ANIMATION "Slide"

// The platform and the mover, from the entity ID on (two IDs); gives the
// mover.
CAnimatedMoverEntity *smpAddMovers(CWorld *pwo, ULONG ulFirstID);
