#pragma once
// The sample level's security screen, built in code: a remote camera high
// in front of the start looking back at it, and a monitor beside the start
// showing what the camera sees.

#include "Engine/Base/Types.h"

class CWorld;

// The remote camera and the monitor, from the entity ID on (two IDs);
// gives the next free ID.
ULONG smpAddRemoteCameras(CWorld *pwo, ULONG ulFirstID);
