#pragma once
// The difficulties as the player reads them.

#include "Engine/Base/Types.h"

// The translated name of a difficulty (1 casual to 6 frantic); empty for
// any other value.
const char *GetDifficultyName(INDEX iDifficulty);
