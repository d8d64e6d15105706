#pragma once
// The menu scale: screen pixels per menu unit. Widgets take it for the
// height of the screen they belong to (the screen keeps it in ms_fScale
// from its last layout).

#include "Engine/Base/Types.h"

// men_fScaleOverride when it is above 0, else the global game parameters'
// menu scaling graph at the height (1 without the parameters). A scale that
// is not finite or not above 0 gives 1.
FLOAT menGetScale(INDEX pixScreenHeight);
// A size, stretch or scale: itself when it is finite and above 0, else 1.
FLOAT menPositiveOrOne(FLOAT f);
