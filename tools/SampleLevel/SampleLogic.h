#pragma once
// The sample level's logic entities, built in code: a detector area across
// the walker's line that tells the level's script when the walker first
// walks through it, an eruptor behind "Start" that a trigger starts a
// second into the level and that spits cannonballs into the sky, and a
// mission objective the script gives and then marks done.

#include "Engine/Base/Types.h"

class CDetectorAreaEntity;
class CEntityParams;
class CMissionObjectiveEntity;
class CModelConfiguration;
class CWorld;

// The detector area on the walker's line at x, which bodies of any kind
// set off, made as the level's placed properties make it, with that ID.
CDetectorAreaEntity *smpAddWalkerDetector(CWorld *pwo, ULONG ulEntityID, FLOAT fLineX, FLOAT fLineZ);
// The eruptor (showing the model) and the trigger that starts it, with the
// next entity IDs; it spits the projectiles of the parameters.
void smpAddEruptor(CWorld *pwo, ULONG ulFirstEntityID, CModelConfiguration *pmcModel, CEntityParams *pepProjectile);
// The level's one mission objective, with that entity ID.
CMissionObjectiveEntity *smpAddMissionObjective(CWorld *pwo, ULONG ulEntityID);
