#pragma once
// The sample level's world objects, built in code: a lever (a static model
// controlled by macro) that idles from its boot, swings when the level's
// script plays its animation and waits for it, and is then hidden; and a
// crate that the script breaks into a heap of stones and boards, which
// stays, throwing stones.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CStaticModelEntity;
class CWorld;

// The lever 4 m ahead and 3 m right of the start, with that entity ID.
CStaticModelEntity *smpAddLever(CWorld *pwo, ULONG ulEntityID);
// The crate 5 m ahead and 3 m left of the start, with that entity ID: a
// wooden crate on a box of 1 m, then for good a heap of stones and boards
// on a box of 0.6 m; eight stones fly from it as it breaks and stay on the
// floor for a while.
CStaticModelEntity *smpAddCrate(CWorld *pwo, ULONG ulEntityID);
// Where the crate in the sun stands (its middle): on open floor behind and
// left of the start, 10 m and more from every light but the sun.
#define SMP_SUN_CRATE Vector3f(-12.0f, 0.5f, 20.0f)
// A wooden crate of 1 m alone on the floor there, with that entity ID,
// that never breaks: the sun lays its shadow on the floor beside it.
CStaticModelEntity *smpAddSunCrate(CWorld *pwo, ULONG ulEntityID);
