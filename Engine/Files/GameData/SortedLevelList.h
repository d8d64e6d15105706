#pragma once
// A sorted copy of the game's level list, for the menus and the profile.

#include "Engine/Files/GameData/LevelList.h"

// Copies the complete level list (waiting for it; empty when no level-list
// loading is active) sorted by world file name, ASCII case ignored.
void GetSortedLevelList(CStaticStackArray<SLevelInfo> &ali);
