// The services of the group "Game": raised to 10 at the end of the
// application's start-up, lowered to -1 when the application ends.
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/Databases/DatabaseServices.h"
#include "Game/Project/Databases/GlobalParamsService.h"
#include "Game/Project/Startup/ProjectService.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/States/AppStates.h"

// Level 0.
static SVC_REGISTER(ProjectInitialInteractionSteps, "BrovikVimo_Project", "Game", 0,  0,   SST_AUTOMATIC, prjStartInteractionSteps, prjStopInteractionSteps);
static SVC_REGISTER(GameDataJobs,                   "Engine",             "Game", 0,  10,  SST_AUTOMATIC, svcStartGameDataJobs, svcStopGameDataJobs);
static SVC_REGISTER(JorrProject,                    "BrovikVimo_Project", "Game", 0,  100, SST_AUTOMATIC, svcStartJorrProject, svcStopJorrProject);

// Level 1.
static SVC_REGISTER(AppInputDeviceRouter,           "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, inpStartDeviceRouter, inpStopDeviceRouter);
static SVC_REGISTER(CameraDatabase,                 "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, envStartCameraDatabaseSvc, envStopCameraDatabaseSvc);
static SVC_REGISTER(ConnectionQualityParams,        "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, netStartConnectionQualitySvc, netStopConnectionQualitySvc);
static SVC_REGISTER(GamepadPresets,                 "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(GlobalGameJorrParams,           "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, gamStartGlobalParamsSvc, gamStopGlobalParamsSvc);
static SVC_REGISTER(HudElementParameters,           "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, hudStartElementParamsSvc, hudStopElementParamsSvc);
static SVC_REGISTER(MenuPalette,                    "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(MenuSystem,                     "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, menStartMenuSystem, menStopMenuSystem);
static SVC_REGISTER(PauseAppState,                  "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, prjStartPauseAppState, prjStopPauseAppState);
static SVC_REGISTER(PlayerProfiles,                 "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, prjStartPlayerProfiles, prjStopPlayerProfiles);
static SVC_REGISTER(PowerUpManager,                 "BrovikVimo_Project", "Game", 1,  10,  SST_AUTOMATIC, gamStartPowerUpManagerSvc, gamStopPowerUpManagerSvc);
