#pragma once
// The sample level's pick-ups, built in code: a trigger that starts by
// itself a second into the level starts a spawner whose template is an
// item floating behind and left of the player's start; the three items it
// spawns half a second apart appear there. Ahead of the start float a small
// treasure (a gold chest) and a Ra key (a turquoise key), which the locked
// door controller around it waits for (SampleDoorControllers.h).

#include "Engine/Base/Types.h"

class CMesh;
class CModelConfiguration;
class CResourceFile;
class CSpawnerEntity;
class CVQ1KeyItemEntity;
class CWorld;

// Where the sample archive keeps the item parameters: a file per item
// class, named as the class's parameters are looked up.
#define SMP_ITEM_PARAMS_FOLDER "Content/BrovikVimo/Databases/EntityParams/"
// The item classes the level holds: the plain item, the treasure, the key
// and the generic item the spawner spawns.
#define SMP_ITEM_CLASS_COUNT 4
// The items' model: a box of 0.3 m whose mechanism "Default", the one items
// rest on, is the box's hull without a body: the items stay where they are
// put.
#define SMP_ITEM_MODEL_FILE "Content/BrovikVimo/Models/Items/SampleItem.mdl"

// The items' model's file.
CResourceFile *smpNewItemModelFile(void);

// The parameters' file of the level's item class (0 the plain item, 1 the
// treasure, 2 the key, 3 the generic item): their defaults.
CResourceFile *smpNewItemParamsFile(INDEX iClass);
// The template item with its spawner and the trigger that starts it, made
// as the level's placed properties make them, with the next entity IDs;
// the spawner, for the level's script.
CSpawnerEntity *smpAddItemSpawner(CWorld *pwo, ULONG ulFirstEntityID);
// The treasure's and the key's meshes, within a box of 0.3 m centred on the
// origin, made in the file.
CMesh *smpNewTreasureMesh(CResourceFile *prf);
CMesh *smpNewRaKeyMesh(CResourceFile *prf);
// The treasure and the key, each showing its model (one of the level's
// own), with the next entity IDs; the key.
CVQ1KeyItemEntity *smpAddTreasureAndKey(CWorld *pwo, ULONG ulFirstEntityID, CModelConfiguration *pmcTreasure,
                                        CModelConfiguration *pmcKey);
