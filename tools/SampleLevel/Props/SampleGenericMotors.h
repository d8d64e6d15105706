#pragma once
// The sample level's generic motor, built in code: a small box hovering
// ahead of the start, held in place by a generic motor on X, Y and Z and
// turned by it about the heading at a steady 90 degrees a second, its pitch
// held level.

#include "Engine/Base/Types.h"

class CWorld;

// The box (a prop) and its motor, from the entity ID on (two IDs); gives
// the next free ID.
ULONG smpAddGenericMotors(CWorld *pwo, ULONG ulFirstID);
