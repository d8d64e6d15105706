#pragma once
// The sample level's first-episode door, built in code: two wings high up
// behind the player's start, each sliding a metre aside, waiting two
// seconds and sliding back, and the
// locked door controller around the Ra key ahead of the start that opens
// them once its key is picked: a player walking to the key steps into the
// controller's box, takes the key and the wings open. The level's switch
// turns the same wings over from afar when it is switched on.

#include "Engine/Base/Types.h"

class CVQ1DoorControllerEntity;
class CVQ1MovingBrushEntity;
class CVQ1SwitchEntity;
class CWorld;

// The wings' markers and the wings, and the controller, made as the level's
// placed properties make them, with the next entity IDs from the first; the
// switch (when given) targets the left wing. The left wing, for the level's
// script.
CVQ1MovingBrushEntity *smpAddDoorControllers(CWorld *pwo, ULONG ulFirstID, CVQ1SwitchEntity *penSwitch);
