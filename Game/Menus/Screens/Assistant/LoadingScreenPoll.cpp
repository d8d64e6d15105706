// The loading screen's default progress function: how the running game's
// world load stands.

#include "Game/Menus/Screens/Assistant/LoadingScreen.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Loading/WorldLoader.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Network/Interfaces/NetworkInterface.h"

namespace {

// The pace of the screen while the loader thread works.
constexpr FLOAT _fLoadingPollSleep = 0.01f;

// The game's simulation: a menu's background world may be the current one
// while the screens step.
CSimulation *LoadingPollSimulation(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr ? ppi->GetSimulation() : simGetCurrentSimulation();
}

}  // namespace

EProgressFuncResult menPollWorldLoading(CString &strText, FLOAT &fProgress) {
  (void)strText;
  CSimulation *psim = LoadingPollSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return PFR_FAILED;
  if (psim->GetWorld() != nullptr) return PFR_SUCCESS;
  CWorldLoader *pwl = psim->sim_pwlLoader;
  if (pwl == nullptr || !pwl->IsRequested()) return PFR_SUCCESS;
  // The simulation's step starts the load; the loader's thread and the main
  // loop's resource tasks carry it on. Asking moves a finished preload on.
  const BOOL bFinished = pwl->HasFinished();
  if (pwl->IsStarted()) fProgress = pwl->GetLoadProgress();
  if (!bFinished) {
    thrSleep(_fLoadingPollSleep);
    return PFR_RUNNING;
  }
  if (!pwl->IsResultRecorded()) pwl->RecordResult();
  if (dynamic_cast<CWorld *>(pwl->GetLoadedResource()) != nullptr) {
    fProgress = 1.0f;
    // A local game's world waits for the player (and the automatic save).
    if (netIsLocalGame()) return PFR_SUCCESS_EVENTONLY;
    psim->SetHolding(FALSE);
    return PFR_SUCCESS;
  }
  // Told once per load, whoever asks; the simulation may let it go.
  psim->ReportFailedLoad();
  psim->SetHolding(FALSE);
  return PFR_FAILED;
}
