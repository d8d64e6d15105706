#pragma once
// The sample level's moving brush, built in code: a slab that slides to
// and fro between two markers left of the player's start, well above the
// floor, waiting a second at each end; it starts by itself.

#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"

class CWorld;

// The two markers and the brush, made as the level's placed properties make
// them, with the next entity IDs from the first; the brush.
CVQ1MovingBrushEntity *smpAddMovingBrush(CWorld *pwo, ULONG ulFirstEntityID);
