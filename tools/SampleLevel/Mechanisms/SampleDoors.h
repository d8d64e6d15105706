#pragma once
// The sample level's door, built in code: a slab of 2 x 2.5 m that opens by
// its "Open" animation when a player comes within its detection box in
// front or behind, and closes again a second after the last one left.

#include "Engine/Base/Types.h"

class CDoorEntity;
class CWorld;

// The door 10 m right of and 10 m behind the start, with that entity ID.
CDoorEntity *smpAddDoor(CWorld *pwo, ULONG ulEntityID);
