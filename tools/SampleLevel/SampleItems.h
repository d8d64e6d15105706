#pragma once
// The sample level's pick-ups, built in code: a trigger that starts by
// itself a second into the level starts a spawner whose template is an
// item floating behind and left of the player's start; the three items it
// spawns half a second apart appear there. Ahead of the start float a small
// treasure and a Ra key beside the locked door controller waiting for it.

#include "Engine/Base/Types.h"

class CModelConfiguration;
class CResourceFile;
class CSpawnerEntity;
class CVQ1DoorControllerEntity;
class CWorld;

// Where the sample archive keeps the item parameters of the plain item.
#define SMP_BASE_ITEM_PARAMS_FILE "Content/BrovikVimo/Databases/EntityParams/BaseItem.ep"

// The plain item's parameters' file: their defaults.
CResourceFile *smpNewBaseItemParamsFile(void);
// The template item with its spawner and the trigger that starts it, made
// as the level's placed properties make them, with the next entity IDs;
// the spawner, for the level's script.
CSpawnerEntity *smpAddItemSpawner(CWorld *pwo, ULONG ulFirstEntityID);
// The treasure and the key, both showing the model (one of the level's
// own), and the key's door controller, with the next entity IDs; the
// controller.
CVQ1DoorControllerEntity *smpAddTreasureAndKey(CWorld *pwo, ULONG ulFirstEntityID, CModelConfiguration *pmcBox);
