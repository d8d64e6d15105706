/*
 * Holds the debris and corpse limits as global console variables and answers which of them apply
 * now. Each setting exists twice, once for cooperative games and once for all others. The getters
 * ask prjIsCooperative on every call, so a changed variable or kind of game shows at the next
 * call. The table at the end declares the variables to the reflection.
 */
#include "Game/Rules/DebrisSettings.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

INDEX prj_ctMaxDebris = 50;
INDEX prj_ctMaxMovingDebris = 50;
INDEX prj_ctMaxCorpses = 20;
INDEX prj_ctMaxMovingCorpses = 4;
// A larger ratio demands a larger piece, so the cooperative 0.015 below drops more debris than
// this 0.01.
FLOAT prj_fDebrisScreenSizeRatioCull = 0.01f;
INDEX prj_ctMaxDebrisCoop = 20;
INDEX prj_ctMaxMovingDebrisCoop = 20;
INDEX prj_ctMaxCorpsesCoop = 8;
INDEX prj_ctMaxMovingCorpsesCoop = 2;
FLOAT prj_fDebrisScreenSizeRatioCullCoop = 0.015f;

// The setting of the running game's kind; a negative one is taken as 0.
static INDEX LimitOf(INDEX ctOther, INDEX ctCooperative) {
  // The pair is chosen first and then clamped: 50 and 20 give 20 in a cooperative game, and a
  // chosen -5 gives 0 without falling back to the other value.
  return std::max<INDEX>(prjIsCooperative() ? ctCooperative : ctOther, 0);
}

INDEX prjGetMaxDebris(void) { return LimitOf(prj_ctMaxDebris, prj_ctMaxDebrisCoop); }
INDEX prjGetMaxMovingDebris(void) { return LimitOf(prj_ctMaxMovingDebris, prj_ctMaxMovingDebrisCoop); }
INDEX prjGetMaxCorpses(void) { return LimitOf(prj_ctMaxCorpses, prj_ctMaxCorpsesCoop); }
INDEX prjGetMaxMovingCorpses(void) { return LimitOf(prj_ctMaxMovingCorpses, prj_ctMaxMovingCorpsesCoop); }

FLOAT prjGetDebrisScreenSizeRatioCull(void) {
  // The ratio is returned as it stands, without the clamp that the counts get.
  return prjIsCooperative() ? prj_fDebrisScreenSizeRatioCullCoop : prj_fDebrisScreenSizeRatioCull;
}

static constexpr ULONG ulSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr SDeclHint _adhVersion1[] = {{"version", "1"}};
static constexpr SDeclHint _adhVersion2[] = {{"version", "2"}};
// The type is given as text, so it must be changed along with the variable's C++ type.
static constexpr SDeclRecord _adrDebrisSettings[] = {
  MD_GLOBAL(prj_ctMaxDebris, "INDEX").Alias("Max count of debris").Flags(ulSavedCvar).Hints(_adhVersion2),
  MD_GLOBAL(prj_ctMaxMovingDebris, "INDEX").Alias("Max count of moving debris").Flags(ulSavedCvar)
    .Hints(_adhVersion2),
  MD_GLOBAL(prj_ctMaxCorpses, "INDEX").Alias("Max count of corpses").Flags(ulSavedCvar).Hints(_adhVersion1),
  MD_GLOBAL(prj_ctMaxMovingCorpses, "INDEX").Alias("Max count of moving corpses").Flags(ulSavedCvar)
    .Hints(_adhVersion1),
  MD_GLOBAL(prj_fDebrisScreenSizeRatioCull, "FLOAT").Alias("Debris screen size ratio cull").Flags(ulSavedCvar)
    .Hints(_adhVersion2),
  MD_GLOBAL(prj_ctMaxDebrisCoop, "INDEX").Alias("Max count of debris coop").Flags(ulSavedCvar).Hints(_adhVersion1),
  MD_GLOBAL(prj_ctMaxMovingDebrisCoop, "INDEX").Alias("Max count of moving debris coop").Flags(ulSavedCvar)
    .Hints(_adhVersion1),
  MD_GLOBAL(prj_ctMaxCorpsesCoop, "INDEX").Alias("Max count of corpses coop").Flags(ulSavedCvar)
    .Hints(_adhVersion1),
  MD_GLOBAL(prj_ctMaxMovingCorpsesCoop, "INDEX").Alias("Max count of moving corpses coop").Flags(ulSavedCvar)
    .Hints(_adhVersion1),
  MD_GLOBAL(prj_fDebrisScreenSizeRatioCullCoop, "FLOAT").Alias("Debris screen size ratio cull").Flags(ulSavedCvar)
    .Hints(_adhVersion1),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/DebrisSettings", _adrDebrisSettings);
