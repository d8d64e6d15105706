#include "Game/Rules/DebrisSettings.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Reflection/Declare/Declare.h"

INDEX prj_ctMaxDebris = 50;
INDEX prj_ctMaxDebrisCoop = 20;
FLOAT prj_fDebrisScreenSizeRatioCull = 0.01f;
FLOAT prj_fDebrisScreenSizeRatioCullCoop = 0.015f;

INDEX prjGetMaxDebris(void) { return prjIsCooperative() ? prj_ctMaxDebrisCoop : prj_ctMaxDebris; }

FLOAT prjGetDebrisScreenSizeRatioCull(void) {
  return prjIsCooperative() ? prj_fDebrisScreenSizeRatioCullCoop : prj_fDebrisScreenSizeRatioCull;
}

static constexpr ULONG ulSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr SDeclHint _adhVersion1[] = {{"version", "1"}};
static constexpr SDeclHint _adhVersion2[] = {{"version", "2"}};
static constexpr SDeclRecord _adrDebrisSettings[] = {
  MD_GLOBAL(prj_ctMaxDebris, "INDEX").Alias("Max count of debris").Flags(ulSavedCvar).Hints(_adhVersion2),
  MD_GLOBAL(prj_ctMaxDebrisCoop, "INDEX").Alias("Max count of debris coop").Flags(ulSavedCvar).Hints(_adhVersion1),
  MD_GLOBAL(prj_fDebrisScreenSizeRatioCull, "FLOAT").Alias("Debris screen size ratio cull").Flags(ulSavedCvar)
    .Hints(_adhVersion2),
  MD_GLOBAL(prj_fDebrisScreenSizeRatioCullCoop, "FLOAT").Alias("Debris screen size ratio cull").Flags(ulSavedCvar)
    .Hints(_adhVersion1),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/DebrisSettings", _adrDebrisSettings);
