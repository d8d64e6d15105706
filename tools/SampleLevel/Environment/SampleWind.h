#pragma once
// The sample level's wind, built in code: a vortex turning over the floor
// left of the start, whose arrows show in the editor and whose field blows
// any cloth or rope hung in it.

#include "Engine/Base/Types.h"

class CWorld;

// The wind, from the entity ID on (one ID); gives the next free ID.
ULONG smpAddWind(CWorld *pwo, ULONG ulFirstID);
