/*
 * Turns a difficulty number into its translated name by table lookup.
 */
#include "Game/Menus/DifficultyNames.h"
#include "Engine/Core/Translation/Translation.h"

const char *GetDifficultyName(INDEX iDifficulty) {
  static const char *const astrNames[] = {
    "RORUPlayerProfile.Difficulty.Casual=Casual", "RORUPlayerProfile.Difficulty.Easy=Easy",
    "RORUPlayerProfile.Difficulty.Normal=Normal", "RORUPlayerProfile.Difficulty.Hard=Hard",
    "RORUPlayerProfile.Difficulty.Brovik=Brovik", "RORUPlayerProfile.Difficulty.Frantic=Frantic",
  };
  // Numbers start at 1, so 4 reads entry 3, Hard. The upper limit must match the table's length.
  if (iDifficulty < 1 || iDifficulty > 6) return "";
  return strTranslate(astrNames[iDifficulty - 1]);
}
