#pragma once
// Constants and debug categories of the entity framework and the world.

#include "Engine/Core/Startup/StaticRegistration.h"

// Folder of the multiplayer levels.
STRING_CONSTANT(wld_strMultiplayerLevels, "Content/BrovikVimo/Levels/Multiplayer");

DEBUG_CATEGORY(dbg_idCurrentMover, "Current mover");
DEBUG_CATEGORY(dbg_idCurrentMoverVisualisation, "Current mover visualisation");
DEBUG_CATEGORY(dbg_idWorldInfo, "World info");
