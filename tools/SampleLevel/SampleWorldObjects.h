#pragma once
// The sample level's world objects, built in code: a lever (a static model
// controlled by macro) that idles from its boot, swings when the level's
// script plays its animation and waits for it, and is then hidden; and a
// crate of two destruction phases, each throwing stones, that the script
// breaks with one cascading destruction.

#include "Engine/Base/Types.h"

class CStaticModelEntity;
class CWorld;

// The lever 4 m ahead and 3 m right of the start, with that entity ID.
CStaticModelEntity *smpAddLever(CWorld *pwo, ULONG ulEntityID);
// The crate 5 m ahead and 3 m left of the start, with that entity ID: a
// wooden crate on a box of 1 m, then a heap of stones and boards on a box of
// 0.6 m, then nothing; eight stones fly from each phase and stay on the
// floor for a while.
CStaticModelEntity *smpAddCrate(CWorld *pwo, ULONG ulEntityID);
