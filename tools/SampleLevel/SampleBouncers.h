#pragma once
// The sample level's jump pad: a flat pad on the floor behind and right of
// the start that throws whoever steps on it up and forward.

#include "Engine/Base/Types.h"

class CWorld;

// The pad, from the entity ID on (one ID); gives the next free ID.
ULONG smpAddBouncers(CWorld *pwo, ULONG ulFirstID);
