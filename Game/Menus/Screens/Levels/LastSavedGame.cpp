/*
 * Lets world scripts call LoadLastSavedGame by declaring a plain wrapper function for it, whose
 * result is passed on unchanged.
 */
#include "Game/Menus/Screens/Levels/LastSavedGame.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL jorrLoadLastSavedGame(void) { return LoadLastSavedGame(); }

static constexpr SDeclRecord _adrLastSavedGame[] = {
  MD_WORLD_FUNCTION(0, jorrLoadLastSavedGame, "BOOL"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Levels/LastSavedGame", _adrLastSavedGame);
