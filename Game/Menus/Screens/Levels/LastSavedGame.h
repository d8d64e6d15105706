#pragma once
// What a level's script may call to go back to the newest saved game (the
// "load last save" of a death screen built in content).

#include "Engine/Base/Types.h"

// Loads the newest saved game; FALSE when there is none or it was refused.
BOOL jorrLoadLastSavedGame(void);
