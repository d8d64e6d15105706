#pragma once
// Console functions of a running server (never open to level content).

#include "Engine/Base/Types.h"

// Disconnects the client of the index (0..15) as kicked; another index logs
// "Invalid client index.\n". Nothing unless a server runs.
void jorrKickClient(INDEX iClient);
