#include "Game/Project/Startup/ProjectService.h"
#include "Game/Loading/LevelInfoFiles.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Project.h"
#include "Game/Project/ProjectPostProcessing.h"
#include "Game/Project/ProjectScriptFunctions.h"
#include "Game/Project/Databases/ToolDatabases.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Game/Stats/SavedGameInfo.h"

void svcStartJorrProject(void) {
  // Fonts, atlas, icons and the database registries first: what follows may use them.
  gdStartGameData();
  prjListToolDatabases();
  // Installed before the first loading is queued, and kept afterwards: a
  // loading still queued at the stop may run them.
  gdmSetLevelListFiller(lvlFillLevelList);
  gdmSetPlayerModelListFiller(lvlFillPlayerModelList);
  svgSetInfoComposer(FormatSavedGameInfo);
  // Follows the game environment's changes of downloadable content, and
  // loads the list now unless the environment says not to.
  StartLevelListLoading();
  StartPlayerModelListLoading();
  prjAttachPostProcessHandler(prjGetMainResourceFile());
}

void svcStopJorrProject(void) {
  StopPlayerModelListLoading();
  StopLevelListLoading();
  svgSetInfoComposer(nullptr);
  prjSetCurrentProject(nullptr);
  // The decal groups, trail looks and health-bar textures are released.
  prjSetGlobalGameJorrParams(nullptr);
  prjClearToolDatabases();
  gdStopGameData();
}
