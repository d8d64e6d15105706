#pragma once
// The sample level's atmosphere, built in code: a haze over the level whose
// colour and distances turn with the viewing direction. The level carries
// no visibility sectors, so it has no fog volume to fill one.

#include "Engine/Base/Types.h"

class CWorld;

// The haze, with the entity ID; gives the next free ID.
ULONG smpAddAtmosphere(CWorld *pwo, ULONG ulFirstID);
