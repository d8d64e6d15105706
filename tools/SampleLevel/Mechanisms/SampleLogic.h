#pragma once
// The sample level's logic entities, built in code: a detector area across
// the walker's line that tells the level's script when the walker first
// walks through it, a mission objective the script gives and then marks
// done, a watcher of players at the start, a locator on the walker's line
// and an alarm the script sounds.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CAlarmEntity;
class CDetectorAreaEntity;
class CLocatorEntity;
class CVQ1TriggerEntity;
class CMissionObjectiveEntity;
class CWorld;

// The detector area on the walker's line at x, which bodies of any kind
// set off, made as the level's placed properties make it, with that ID.
CDetectorAreaEntity *smpAddWalkerDetector(CWorld *pwo, ULONG ulEntityID, FLOAT fLineX, FLOAT fLineZ);
// The level's one mission objective, with that entity ID.
CMissionObjectiveEntity *smpAddMissionObjective(CWorld *pwo, ULONG ulEntityID);
// A watcher of players 3 m round the start that triggers the returned
// trigger (the next ID) when a player comes that close; IDs from the first.
CVQ1TriggerEntity *smpAddStartWatcher(CWorld *pwo, ULONG ulFirstEntityID, const Vector3f &vStart);
// A box locator on the walker's line at x.
CLocatorEntity *smpAddWalkerLocator(CWorld *pwo, ULONG ulEntityID, FLOAT fLineX, FLOAT fLineZ);
// An alarm at the place, heard by no brain.
CAlarmEntity *smpAddAlarm(CWorld *pwo, ULONG ulEntityID, const Vector3f &vAt);
