/*
 * Answers free-function questions about time, pause and game mode from two possible sources. Time
 * step, time and pause try the current simulation first and fall back to the one registered game;
 * the mode tests and the menu and saving requests use the registered game alone. The game pointer
 * is only stored here, never deleted, so whoever registers a game must set it back to null before
 * the game goes away, or later calls reach a deleted object.
 */
#include "Game/Project/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/SyncLists.h"

FLOAT simRealTimeFactor = 1.0f;

static CProjectGame *prj_ppgCurrent = nullptr;

CProjectGame *prjGetCurrentGame(void) { return prj_ppgCurrent; }
void prjSetCurrentGame(CProjectGame *ppg) { prj_ppgCurrent = ppg; }

BOOL prjIsNetworkGame(void) { return prj_ppgCurrent != nullptr && prj_ppgCurrent->IsNetworkGame(); }
BOOL prjIsDeathmatch(void) { return prj_ppgCurrent != nullptr && prj_ppgCurrent->IsDeathmatch(); }
BOOL prjIsSinglePlayer(void) { return prj_ppgCurrent != nullptr && prj_ppgCurrent->IsSinglePlayer(); }
FLOAT prjGetTimeStep(void) {
  if (CSimulation *psim = simGetCurrentSimulation()) return psim->GetLastTickLength();
  if (CODEGUARD_CHECK(prj_ppgCurrent == nullptr)) return 0.0f;
  return prj_ppgCurrent->GetTimeStep();
}

Time prjGetCurrentTime(void) {
  if (CSimulation *psim = simGetCurrentSimulation()) return psim->GetCurrentTime();
  if (CODEGUARD_CHECK(prj_ppgCurrent == nullptr)) return Time{0};
  return prj_ppgCurrent->GetCurrentTime();
}

BOOL simIsPaused(void) {
  if (CSimulation *psim = simGetCurrentSimulation()) return psim->sim_bPaused;
  // With no source to ask, the answer is paused, so a caller that steps only while unpaused stands
  // still.
  if (CODEGUARD_CHECK(prj_ppgCurrent == nullptr)) return TRUE;
  return prj_ppgCurrent->IsPaused();
}

void simPause(void) {
  // A current simulation takes the whole request: the return below keeps the registered game's
  // SetPaused from running as well.
  if (CSimulation *psim = simGetCurrentSimulation()) {
    psim->sim_bPaused = TRUE;
    wldStopSyncLists();
    return;
  }
  if (CODEGUARD_CHECK(prj_ppgCurrent == nullptr)) return;
  prj_ppgCurrent->SetPaused(TRUE);
}

void simResume(void) {
  if (CSimulation *psim = simGetCurrentSimulation()) {
    psim->sim_bPaused = FALSE;
    return;
  }
  if (prj_ppgCurrent != nullptr) prj_ppgCurrent->SetPaused(FALSE);
}

void prjOpenMenu(const char *strScreen, FLOAT fValue, void *pvData) {
  // A null name is replaced before the call, so OpenMenu is never handed a null string.
  if (prj_ppgCurrent != nullptr) prj_ppgCurrent->OpenMenu(strScreen != nullptr ? strScreen : "", fValue, pvData);
}

void prjQueueGameSaving(const char *strName, ULONG ulOptions) {
  if (prj_ppgCurrent != nullptr) prj_ppgCurrent->QueueGameSaving(strName != nullptr ? strName : "", ulOptions);
}

void LoadLastSavedGame(void) {
  if (prj_ppgCurrent != nullptr) prj_ppgCurrent->LoadLastSavedGame();
}
