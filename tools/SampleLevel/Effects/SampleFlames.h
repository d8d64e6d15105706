#pragma once
// The sample level's first-episode effect marker, built in code: a small
// beacon cube floating high behind and left of the start, and a door
// controller box below it that, when a player walks in, triggers an effect
// marker that hides the beacon.

#include "Engine/Base/Types.h"

class CWorld;

// The beacon, the marker and the controller, from the entity ID on (three
// IDs); gives the next free ID.
ULONG smpAddFlames(CWorld *pwo, ULONG ulFirstID);
