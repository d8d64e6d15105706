/*
 * Answers the engine's questions about the running game, looking up the source again at each call
 * instead of keeping a pointer. Time, step and pause come from a simulation found by
 * prjGetRunningSimulation, while game type, chat line, test bot and view come from the project
 * instance. A missing simulation raises the code guard in most of the simulation functions,
 * whereas the chat, test and view functions quietly do nothing or report none.
 */
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/SyncLists.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"

FLOAT simRealTimeFactor = 1.0f;

// The simulation the queries read: the current one, else the running
// instance's.
CSimulation *prjGetRunningSimulation(void) {
  // A current simulation wins even when the instance has a different one, so code working inside a
  // simulation gets that simulation's time and pause.
  if (CSimulation *psim = simGetCurrentSimulation()) return psim;
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr ? ppi->GetSimulation() : nullptr;
}

static INDEX RunningGameType(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr ? (INDEX)ppi->pi_pppParams->sgp_gtGameType : (INDEX)GT_NONE;
}

// Asks the network state alone, so the answer does not depend on a project instance or its game
// type.
BOOL prjIsNetworkGame(void) { return !netIsLocalGame(); }
BOOL prjIsDeathmatch(void) {
  const INDEX iType = RunningGameType();
  // Relies on the order of the game types: whatever lies between these two counts as deathmatch,
  // including a type added there later.
  return iType >= GT_DEATHMATCH && iType <= GT_CAPTURETHEFLAG;
}
BOOL prjIsSinglePlayer(void) { return RunningGameType() == GT_SINGLEPLAYER; }
BOOL prjIsCooperative(void) { return RunningGameType() == GT_COOPERATIVE; }

BOOL prjIsGameRunning(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr && ppi->IsGameRunning();
}

FLOAT prjGetTimeStep(void) {
  CSimulation *psim = prjGetRunningSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return 0.0f;
  return psim->GetLastTickLength();
}

Time prjGetCurrentTime(void) {
  CSimulation *psim = prjGetRunningSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return Time{0};
  return psim->GetCurrentTime();
}

BOOL simIsPaused(void) {
  CSimulation *psim = prjGetRunningSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return TRUE;
  return psim->sim_bPaused;
}

void simPause(void) {
  CSimulation *psim = prjGetRunningSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return;
  psim->sim_bPaused = TRUE;
  wldStopSyncLists();
  // The profile is frozen only while profiling is active, so an ordinary pause leaves the flag as
  // it was.
  if (prfIsProfilingActive()) prf_bProfileFrozen = TRUE;
}

void simUnpause(void) {
  CSimulation *psim = prjGetRunningSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return;
  // A connected client stays paused while the network holds its world back
  // (until the server's state arrived).
  if (!netIsConnectedClient() || psim->sim_bWorldReady) psim->sim_bPaused = FALSE;
  // Independent of the test above: the profile thaws even when a waiting client stays paused.
  if (prf_bProfileFrozen && prfIsProfilingActive()) prf_bProfileFrozen = FALSE;
}

void simAdvanceTime(FLOAT fSeconds) {
  CSimulation *psim = prjGetRunningSimulation();
  // Written as a negated comparison so that NaN is refused too; a test for fSeconds <= 0 would let
  // it through.
  if (psim == nullptr || !(fSeconds > 0.0f)) return;
  // Only the target time moves here. Steps add up: two calls with 0.5 put the target one second
  // further on.
  psim->sim_tmTarget = psim->sim_tmTarget + simSecondsToTime(fSeconds);
}

BOOL simHasWorld(void) {
  // Looks at the current simulation only; unlike the time and pause queries, it does not fall back
  // to the instance's.
  CSimulation *psim = simGetCurrentSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return FALSE;
  return psim->HasWorld();
}

BOOL LoadLastSavedGame(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return FALSE;
  return ppi->LoadLastSavedGame();
}

BOOL prjIsChatLineOpen(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr && ppi->pi_ccChat.IsOpen();
}
void prjOpenChatLine(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ppi->pi_ccChat.Show();
}
void prjCloseChatLine(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ppi->pi_ccChat.Close();
}

CAutoTestBotEntity *prjGetAutoTestBot(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  // The cast gives null both for a missing controller and for one of another kind, and either then
  // means no bot.
  CPlayerController *ppc = ppi != nullptr ? dynamic_cast<CPlayerController *>(ppi->pi_picController) : nullptr;
  return ppc != nullptr ? ppc->plc_penBot : nullptr;
}
static CAutoTestBotEntity *RunningTestBot(void) {
  CAutoTestBotEntity *pbot = prjGetAutoTestBot();
  // A bot that exists but is not running counts as none, so prjEndTest calls Stop only on a
  // running test.
  return pbot != nullptr && pbot->IsRunning() ? pbot : nullptr;
}
BOOL prjIsRunningTest(void) { return RunningTestBot() != nullptr; }
void prjEndTest(void) {
  if (CAutoTestBotEntity *pbot = RunningTestBot()) pbot->Stop();
}

BOOL prjGetViewPlacement(Vector3f &vPosition, Vector3f &vAngles) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CPlayerPuppetEntity *ppup = ppi != nullptr ? ppi->GetPlayerPuppet() : nullptr;
  // On FALSE both output vectors keep what the caller had in them.
  if (ppup == nullptr) return FALSE;
  // Copied once, so the position and the angles belong to the same placement.
  const QuatVect qv = ppup->GetPlacement();
  vPosition = qv.v;
  vAngles = mthQuaternionToAngles(qv.q);
  return TRUE;
}
