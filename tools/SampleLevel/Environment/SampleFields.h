#pragma once
// The sample level's fields, built in code: a force field that lifts the
// first crate and holds it bobbing at its top, and a barrier wall behind
// the crates that blocks characters only.

#include "Engine/Base/Types.h"

class CWorld;

// The force field and the barrier, from the entity ID on (two IDs); gives
// the next free ID.
ULONG smpAddFields(CWorld *pwo, ULONG ulFirstID);
