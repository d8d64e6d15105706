#pragma once
// The sample level's road: a short strip of three markers laid on the floor
// right of "Start", its decal configuration kept in the level's file.

#include "Engine/Base/Types.h"

class CWorld;

// The road and its markers, from the entity ID on (four IDs), on the floor
// (the widest static model); gives the next free ID. Nothing without a floor.
ULONG smpAddRoad(CWorld *pwo, ULONG ulFirstID);
