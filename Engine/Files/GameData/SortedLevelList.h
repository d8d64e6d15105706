#pragma once
// A sorted copy of the game's level list, for the menus and the profile.

#include "Engine/Files/GameData/LevelList.h"

// How long the menus wait for the level list before they answer without it:
// an endless wait would freeze the menu on the main thread.
#define GDM_LEVEL_LIST_WAIT_MS 10000UL

// Waits for the level list at most the given time. FALSE at once when no
// level-list loading is active; FALSE with one warning when the list is
// still not complete then.
BOOL gdmAwaitLevelList(ULONG ulMilliseconds);
// Copies the complete level list (waiting for it at most
// GDM_LEVEL_LIST_WAIT_MS; empty when it is not complete by then) sorted by
// world file name, byte for byte ("B.wld" before "a.wld").
void GetSortedLevelList(CStaticStackArray<SLevelInfo> &ali);
