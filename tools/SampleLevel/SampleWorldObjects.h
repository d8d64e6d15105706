#pragma once
// The sample level's world objects, built in code: a lever (a static model
// controlled by macro) that idles from its boot, swings when the level's
// script plays its animation and waits for it, and is then hidden.

#include "Engine/Base/Types.h"

class CStaticModelEntity;
class CWorld;

// The lever 4 m ahead and 3 m right of the start, with that entity ID.
CStaticModelEntity *smpAddLever(CWorld *pwo, ULONG ulEntityID);
