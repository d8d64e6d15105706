#pragma once
// The level list as the menu screens read it: sorted copies and single
// records, each after a wait for the list of at most
// GDM_LEVEL_LIST_WAIT_MS.

#include "Engine/Files/GameData/SortedLevelList.h"

// Copies the record of the world file (the file system's comparison: case
// ignored) into the record given; FALSE, leaving it as it was, when the
// list has no such level or is not complete in time.
BOOL FindLevelInfo(const char *strWorldFileName, SLevelInfo &li);
