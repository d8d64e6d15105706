// The parts of the running game's simulation step: the timed and
// menu-gated stops, the release of a finished world load, the interface
// pause, demo mode and the dedicated server's watch for players.

#include "Game/Menus/Screens/Start/Returning.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/DemoContext.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Input/Devices/InputDevice.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Devices/InputDeviceRouter.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <limits>

void CProjectInstance::BeginLeaving(void) {
  pi_bLeaving = TRUE;
  CNetworkInterface *pni = pi_pniNetwork;
  if (pni != nullptr && !pni->IsLocal() && pni->HasActiveSession()) {
    // The clients hear that the server shuts down; the stop follows once
    // the session is gone.
    pni->ShutDownSession();
    return;
  }
  genvGetCurrent()->LeaveLobby();
  StopGame();
}

BOOL CProjectInstance::StepStopMode(void) {
  if (pi_iStopMode == PSM_ATTIME && timGetRealTime() > pi_tmStopTime) {
    pi_tmStopTime = Time{std::numeric_limits<SQUAD>::max()};
    BeginLeaving();
    pi_iStopMode = PSM_STOPPING;
  }
  if (pi_iStopMode == PSM_STOPPING && !pi_bLeaving) pi_iStopMode = PSM_NOMENUS;
  if (pi_iStopMode != PSM_NOMENUS || menIsAnyScreenOpen()) return FALSE;
  StopGame();
  pi_iStopMode = PSM_NONE;
  menReturnToMainMenuAfterGame();
  ReleaseCurrent();
  return TRUE;
}

void CProjectInstance::ReleaseFinishedLoad(void) {
  CSimulation *psim = pi_psimSimulation;
  CWorldLoader *pwl = psim != nullptr ? psim->sim_pwlLoader : nullptr;
  if (pwl == nullptr || !pwl->IsRequested()) return;
  // The loading screen releases the load when the player continues; without
  // one (a server, no menus, started from parameters, a quick load, or a
  // load that began while the application was in the background, which
  // opens no screen) the load is taken as soon as it is there. The loader's
  // work that is left for the main thread runs in the main loop, so nothing
  // here waits.
  const BOOL bNoLoadingScreen = pi_bDedicatedServer || men_bDisableMenuSystem ||
                                (pi_bStartedFromParams && psim->IsRunning()) || pi_bQuickLoading ||
                                !pi_bLoadingScreenReleases;
  if (!bNoLoadingScreen || !pwl->HasFinished()) return;
  psim->SetHolding(FALSE);
  psim->ReportFailedLoad();
}

BOOL CProjectInstance::IsHeldByInterface(BOOL bStateCovers, BOOL bSaving) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pi_iStopMode != PSM_NONE || pgei->IsOverlayActive() || bStateCovers || pi_gchConsole.IsOpen() || bSaving) {
    return TRUE;
  }
  const INDEX iUser = genvGetActiveUserIndex();
  return iUser >= 0 && !pgei->IsUserSignedIn(iUser);
}

BOOL CProjectInstance::StepDemoMode(void) {
  CDemoContext *pdc = pi_pdcDemo;
  if (pdc == nullptr) return TRUE;
  // A missing name gives the device at index 0 (the null device).
  CInputDevice *pid = inpGetDevice(inpFindDevice(INP_GAMEPAD_ROUTER));
  if (pid != nullptr && pid->GetName() == INP_GAMEPAD_ROUTER) {
    // Watching for activity must not pick the player's pad: the router
    // chooses its target only while auto-selection is on.
    CInputDeviceRouter *pidr = dynamic_cast<CInputDeviceRouter *>(pid);
    const BOOL bWasAutoSelect = pidr != nullptr ? pidr->GetAutoSelect() : FALSE;
    if (pidr != nullptr) pidr->SetAutoSelect(FALSE);
    FLOAT fMax = 0.0f;
    for (INDEX i = 0; i < pid->GetControlCount(); i++) fMax = std::max(fMax, pid->GetControlValue(i));
    if (pidr != nullptr) pidr->SetAutoSelect(bWasAutoSelect);
    if (fMax > 0.0f) {
      pdc->ResetIdleTimer();
      pdc->SetMode(FALSE);
    }
  }
  return !pdc->HasTimedOut();
}

void CProjectInstance::WatchServerPlayers(void) {
  CNetworkInterface *pni = pi_pniNetwork;
  if (pni == nullptr) return;
  const BOOL bPresent = pni->HasPeers();
  if (pi_bPlayersPresent && !bPresent) {
    conLog("\nResetting server - all players left.\n");
    const CString strOptions = pi_strStartOptions;
    StopGame();
    StartGame(strOptions);
  } else if (!pi_bPlayersPresent && !bPresent && !simIsPaused()) {
    conLog("\nPausing server - no players.\n");
    simPause();
  } else if (!pi_bPlayersPresent && bPresent && simIsPaused()) {
    conLog("\nUnpausing server - player joining.\n");
    simUnpause();
  }
  pi_bPlayersPresent = bPresent;
}
