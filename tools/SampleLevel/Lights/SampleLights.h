#pragma once
// The sample level's placed lights, built in code: the sun, a spot light
// looking down on the crate and an omni light beside the switch.

#include "Engine/Base/Types.h"

class CWorld;

// The sample's late-afternoon sun from the south-west, in the units of its
// sky, with the ID: it stands the distance back from the world's middle
// along its direction, its shadows in a box of the width across and twice
// the distance deep.
void smpAddSun(CWorld *pwo, ULONG ulID, FLOAT fWidth, FLOAT fDistance);
// The three lights, from the entity ID on (three IDs); gives the next free ID.
ULONG smpAddLights(CWorld *pwo, ULONG ulFirstID);
