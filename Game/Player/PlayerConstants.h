#pragma once
// Constants and debug categories of the player character.

#include "Engine/Core/Startup/StaticRegistration.h"

// Folder of the player's models, and the default model within it.
STRING_CONSTANT(plr_strModelFolder, "Content/BrovikVimo/Models/Player/");
STRING_CONSTANT(plr_strDefaultModel, "BrovikJorr/BrovikJorr.mdl");
// The player's parameters, taken when the properties name none.
STRING_CONSTANT(plr_strParamsFile, "Content/BrovikVimo/Databases/EntityParams/PlayerPuppet.ep");
// Whether the file is there under the name the stock opens it by (after the
// replace history): content may ship without the player's files.
BOOL plrIsContentFileAvailable(const char *strFile);

DEBUG_CATEGORY(dbg_idPlayerFlashlight, "Player flashlight");
DEBUG_CATEGORY(dbg_idPlayerMeleeAttack, "Player melee attack");
DEBUG_CATEGORY(dbg_idPlayersInventory, "Players inventory");

#include "Engine/Base/Math/Algebra/Quaternion.h"
// Where a started test run puts the player: the start placement that the
// parameters of a run hand over (all zero when none was given).
extern QuatVect plr_qvStartPlacement;
