#pragma once
// The sample level's first-episode camera, built in code: a ring of three
// camera markers circling the level's centre high above the floor, the
// last looking at the first, and a camera on the ring, still until a
// trigger starts it for a player.

#include "Engine/Base/Types.h"

class CWorld;

// The three markers and the camera, from the entity ID on (four IDs);
// gives the next free ID.
ULONG smpAddVQ1Cameras(CWorld *pwo, ULONG ulFirstID);
