#pragma once
// The sample level's jump pad: a flat pad on the floor behind and right of
// the start that throws whoever steps on it up and forward; beside it a
// box held high up by an external joint, with another hanging from it by a
// second one and swinging.

#include "Engine/Base/Types.h"

class CWorld;

// The pad, the two boxes and their two joints, from the entity ID on (five
// IDs); gives the next free ID.
ULONG smpAddBouncers(CWorld *pwo, ULONG ulFirstID);
