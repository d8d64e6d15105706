#pragma once
// The sample level's logic entities, built in code: a detector area across
// the walker's line that tells the level's script when the walker first
// walks through it, and a mission objective the script gives and then
// marks done.

#include "Engine/Base/Types.h"

class CDetectorAreaEntity;
class CMissionObjectiveEntity;
class CWorld;

// The detector area on the walker's line at x, which bodies of any kind
// set off, made as the level's placed properties make it, with that ID.
CDetectorAreaEntity *smpAddWalkerDetector(CWorld *pwo, ULONG ulEntityID, FLOAT fLineX, FLOAT fLineZ);
// The level's one mission objective, with that entity ID.
CMissionObjectiveEntity *smpAddMissionObjective(CWorld *pwo, ULONG ulEntityID);
