#pragma once
// The sample level's fast light and ambient modulator, built in code: a
// flickering warm glow beside the crate and a modulator that dims the
// ambient light around the moving brush.

#include "Engine/Base/Types.h"

class CWorld;

// The fast light and the modulator, from the entity ID on (two IDs); gives
// the next free ID.
ULONG smpAddFastLights(CWorld *pwo, ULONG ulFirstID);
