#pragma once
// The sample level's speed controller, built in code: a box of slow going
// far ahead and right of the start, away from the player's way and the
// other set pieces, in which a player walks at 4 m/s.

#include "Engine/Base/Types.h"

class CWorld;

// The controller, at the entity ID (one ID); gives the next free ID.
ULONG smpAddSpeedControllers(CWorld *pwo, ULONG ulFirstID);
