// One frame of the running game: its simulation step.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/Notifications/Notificator.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/Input/ProjectInputStep.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderPrecompile.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Input/Controllers/InputController.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"

// An invitation the platform hands over (once) becomes the automatic
// start's join. The step is reset first so that the handler runs it again;
// its reset never signs the player out.
static void StepTakeInvitation(void) {
  CString strConnect;
  if (!genvGetCurrent()->TakePendingInvitation(strConnect)) return;
  CInteractionHandler *pih = prjGetInteractionHandler();
  CAutoStartInteractionStep *pas = pih != nullptr ? pih->FindAutoStartStep() : nullptr;
  if (CODEGUARD_CHECK(pas == nullptr)) return;
  pas->Reset();
  pas->Request(AST_CLIENT, strConnect);
}

BOOL prjIsGameInProgress(const CProjectInstance *ppi) {
  return ppi != nullptr && ppi->pi_psimSimulation != nullptr && ppi->pi_psimSimulation->IsRunning();
}

void prjClearOptionIndex(void) {
  if (CProjectInstance *ppi = prjGetProjectInstance()) ppi->pi_iOptionIndex = -1;
}

BOOL CProjectInstance::SimulationStep(void) {
  if (!pi_bRunning) return FALSE;
  StepStartSequence();
  if (pi_psimSimulation == nullptr) {
    netSetNetworkInterface(nullptr);
    return TRUE;
  }
  prfSetFrameSection(0);
  gfxUpdateFrameRateLimit(0);
  MakeCurrent();
  if (StepStopMode()) return TRUE;
  if (pi_iOptionIndex < 0) {
    pi_iOptionIndex = 0;
    ApplyProfileSettingsToPlayer();
  }
  UpdatePresence();
  // A hosted game keeps its advertised properties current (a world change
  // changes its level).
  if (netIsServer()) PublishSessionProperties();
  MakeCurrent();
  ReleaseFinishedLoad();
  // The game reads no input while the world is being captured.
  const BOOL bSaving = pi_siSaving.PollJobs();
  UpdateInputCapture(pi_bAppActive);
  // Input is read only from devices the game holds captured.
  const BOOL bReadInput = pi_bAppActive && prjIsInputCaptured() && !bSaving;

  CheckServerOffline();
  StepTakeInvitation();
  pi_jsqStates.ProcessFrame();
  CJorrState *pjsCurrent = pi_jsqStates.ssq_pssCurrent;
  const BOOL bStateCovers = pjsCurrent != nullptr && pjsCurrent->GetFrameResult();
  pi_pntNotificator->Step();

  if (bReadInput && pi_pibSystemBindings != nullptr && pi_pscSystem != nullptr) {
    const BOOL bGameHasInput = !bStateCovers && !pi_gchConsole.IsOpen() && !pi_ccChat.IsOpen();
    prjRunInputStep(*pi_pibSystemBindings, *pi_pscSystem, pi_picController, bGameHasInput);
  } else {
    // Without the system map the devices are still polled, so that the
    // injected buttons leave once released.
    if (bReadInput) inpPollDevices();
    if (pi_picController != nullptr) pi_picController->IdleUpdate();
  }
  MakeCurrent();

  // The states and the controllers may have stopped the game.
  CSimulation *psim = pi_psimSimulation;
  if (psim != nullptr) {
    if (IsHeldByInterface(bStateCovers, pi_siSaving.IsStillShowing())) psim->PauseForInterface();
    else psim->ResumeFromInterface();
    // A client runs neither network phase nor the world step before its
    // world is ready.
    const BOOL bNetworkRuns = !netIsClient() || psim->sim_bWorldReady;
    if (bNetworkRuns) netUpdate(0);
    // The network may have ended the game (a demo played to its end): the
    // simulation went with it.
    if (psim != pi_psimSimulation) {
      ReleaseCurrent();
      return pi_bRunning;
    }
    // The step also drives a requested world's load.
    const BOOL bWorldSteps = psim->IsRunning() || psim->IsLoadingWorld();
    if (pi_ctSimulationBlocks == 0 && bWorldSteps && bNetworkRuns) psim->Step();
    RunStopAfterStep();
    prfSetFrameSection(0);
    // A stop in the step took the network interface with the simulation.
    if (bNetworkRuns && pi_psimSimulation != nullptr) netUpdate(1);
  }
  if (pi_jsqStates.ssq_pssCurrent == nullptr && pi_jsqStates.ssq_cssQueue.Count() > 0) pi_jsqStates.ProcessFrame();
  if (pi_bLeaving && (pi_pniNetwork == nullptr || !pi_pniNetwork->IsConnected())) {
    pi_bLeaving = FALSE;
    genvGetCurrent()->LeaveLobby();
  }
  if (!StepDemoMode()) return FALSE;
  CSimulation *psimCurrent = simGetCurrentSimulation();
  if (pi_pniNetwork != nullptr && pi_bDedicatedServer && psimCurrent != nullptr && !psimCurrent->IsLoadingWorld()) {
    WatchServerPlayers();
  }
  ReleaseCurrent();
  return pi_bRunning;
}
