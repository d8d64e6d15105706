#pragma once
// The sample level's props, built in code: four wooden crates standing on
// the floor ahead and right of the start, clear of the walker's and the
// hunter's ways and of the switch. They fall, roll and can be pushed on a
// mechanism "Default" of one dynamic box body; the largest breaks in two
// phases (whole, broken, gone) when it is kicked or shot.

#include "Engine/Base/Types.h"

class CPropEntity;
class CWorld;

// The crates, made as the level's placed properties make them, with the
// next entity IDs from the first; the one that breaks.
CPropEntity *smpAddProps(CWorld *pwo, ULONG ulFirstEntityID);
