#pragma once
// Constants and debug categories of the player character.

#include "Engine/Core/Startup/StaticRegistration.h"

// Folder of the player's models, and the default model within it.
STRING_CONSTANT(plr_strModelFolder, "Content/BrovikVimo/Models/Player/");
STRING_CONSTANT(plr_strDefaultModel, "BrovikJorr/BrovikJorr.mdl");

DEBUG_CATEGORY(dbg_idPlayerFlashlight, "Player flashlight");
DEBUG_CATEGORY(dbg_idPlayerMeleeAttack, "Player melee attack");
DEBUG_CATEGORY(dbg_idPlayersInventory, "Players inventory");

#include "Engine/Base/Math/Quaternion.h"
// Where a started test run puts the player: the start placement that the
// parameters of a run hand over (all zero when none was given).
extern QuatVect plr_qvStartPlacement;
