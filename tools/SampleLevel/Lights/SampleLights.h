#pragma once
// The sample level's placed lights, built in code: the sun, a spot light
// looking down on the crate and an omni light beside the switch.

#include "Engine/Base/Types.h"

class CWorld;

// The three lights, from the entity ID on (three IDs); gives the next free ID.
ULONG smpAddLights(CWorld *pwo, ULONG ulFirstID);
