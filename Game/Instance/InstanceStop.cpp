// Stopping and ending games: the stop, the end of the run, the quit, the
// player leaving and the restart of the running world.

#include "Game/Instance/ProjectInstance.h"
#include "Debug/Objects/DebugValues.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Screens/Start/Returning.h"
#include "Game/States/MenuState.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Controllers/InputController.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Entities/Entity.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"

BOOL CProjectInstance::IsSimulationInStep(void) const {
  return pi_psimSimulation != nullptr && pi_psimSimulation->IsInStep();
}

void CProjectInstance::StopGame(void) {
  // The step still runs on the simulation and its world: the stop follows it.
  if (IsSimulationInStep()) {
    pi_bStopAfterStep = TRUE;
    return;
  }
  pi_bStopAfterStep = FALSE;
  pi_presQuickLoadWorld = nullptr;
  pi_ccChat.Reset();
  // The boxes' screens stay; their answers are no longer awaited.
  pi_pmbrMessageBox.reset();
  pi_pcbrChoiceBox.reset();
  CSimulation *psim = pi_psimSimulation;
  if (psim != nullptr) {
    if (pi_pniNetwork != nullptr && pi_pniNetwork->IsConnected()) pi_pniNetwork->Disconnect();
    const BOOL bQuitAfterDemo = netIsPlayingDemo() && bmk_bBenchmarkDemos && bmk_bAutoQuit;
    // The network's replicas hold references into the world's resources:
    // they go before the world does.
    if (netGetNetworkInterface() == pi_pniNetwork) netSetNetworkInterface(nullptr);
    delete pi_pniNetwork;
    pi_pniNetwork = nullptr;
    if (psim->HasWorld()) psim->Stop();
    if (bQuitAfterDemo) RequestQuit();
    // The instance lets its simulation go; the world it made current goes
    // with it.
    pi_psimSimulation = nullptr;
    if (simGetCurrentSimulation() == psim) simSetCurrentSimulation(nullptr);
    prjDeleteSimulation(psim);
  }
  delete pi_picController;
  pi_picController = nullptr;
  pi_bLeaving = FALSE;
  pi_bQuickLoading = FALSE;
}

void CProjectInstance::EndGame(void) {
  if (IsSimulationInStep()) {
    pi_bEndAfterStep = TRUE;
    return;
  }
  pi_bEndAfterStep = FALSE;
  appSetCurrentState(this);
  if (menIsAnyScreenOpen()) menCloseAllScreens();
  menDeleteClosedScreens();
  if (pi_bAppActive) UpdateInputCapture(FALSE);
  StopGame();
  // The game's debug objects go with it.
  dbgRemoveAllDebugObjects();
  delete pi_pibSystemBindings;
  pi_pibSystemBindings = nullptr;
  delete pi_pscSystem;
  pi_pscSystem = nullptr;
  delete pi_pibMenuBindings;
  pi_pibMenuBindings = nullptr;
  appSetCurrentState(nullptr);
}

void CProjectInstance::RunStopAfterStep(void) {
  // The end stops the game too.
  if (pi_bEndAfterStep) EndGame();
  else if (pi_bStopAfterStep) StopGame();
}

void CProjectInstance::RequestQuit(void) {
  // A saved game or profile being written is finished first.
  gdmWaitForJobs();
  pi_bRunning = FALSE;
}

void prjLeaveGame(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->BeginLeaving();
  menReturnToMainMenuAfterGame();
}

void prjRequestStopGame(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->pi_iStopMode = 1;
  CNetworkInterface *pni = ppi->pi_pniNetwork;
  if (pni != nullptr && !pni->IsLocal() && pni->IsConnected()) {
    pni->ShutDownSession();
    return;
  }
  genvGetCurrent()->OnSessionEnded();
  ppi->StopGame();
  ppi->pi_iStopMode = PSM_NONE;
}

void CProjectInstance::RestartWorld(void) {
  CSimulation *psim = pi_psimSimulation;
  if (CODEGUARD_CHECK(psim == nullptr)) return;
  if (psim->GetWorld() == nullptr) return;
  MakeCurrent();
  CWorld *pwo = wldGetCurrentWorld();
  CWorldInfoEntity *pwie = pwo != nullptr ? dynamic_cast<CWorldInfoEntity *>(pwo->wo_penWorldInfo) : nullptr;
  if (pwie != nullptr && !netIsClient()) {
    pwie->StartWorld();
    timSetCurrentTime(psim->GetCurrentTime());
  }
  ReleaseCurrent();
}
