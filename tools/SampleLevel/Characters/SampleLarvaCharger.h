#pragma once
// The sample level's larva charger, built in code: a block in a far corner
// of the floor with one wall battery on its top, full of charge.

#include "Engine/Base/Types.h"

class CWorld;

// The charger and its battery, from the entity ID on (two IDs); gives the
// next free ID.
ULONG smpAddLarvaCharger(CWorld *pwo, ULONG ulFirstID);
