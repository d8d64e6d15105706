#pragma once
// Look-ups of one level's information in the loaded level list by its world
// file name (exact letter case). Each waits for the list and reads it under
// the level-list lock.

#include "Engine/Base/Text/String.h"

// The level's name; empty when the list has no such level.
CString lvlGetLevelName(const char *strWorldFileName);
// The level's estimated time as written ("00:45:00"); "00:00:00" when none.
CString lvlGetLevelTime(const char *strWorldFileName);
CString lvlGetEstimatedTime(const char *strWorldFileName);
// The level's time bonus multiplier, limited to 1..10; 1 when none.
INDEX lvlGetTimeBonusMultiplier(const char *strWorldFileName);
