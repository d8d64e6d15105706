#include "Game/Menus/Screens/WorldLoadingStep.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Network/Interfaces/NetworkInterface.h"

// The game's simulation: a menu's background world may be the current one
// while the screens step.
static CSimulation *LoadingSimulation(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr ? ppi->GetSimulation() : simGetCurrentSimulation();
}

INDEX menStepWorldLoading(FLOAT &fProgress) {
  fProgress = 0.0f;
  CSimulation *psim = LoadingSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return WLS_FAILED;
  if (psim->GetWorld() != nullptr) return WLS_DONE;
  CWorldLoader *pwl = psim->sim_pwlLoader;
  if (pwl == nullptr || !pwl->IsRequested()) return WLS_DONE;
  // The simulation's step starts the load; the loader's thread and the main
  // loop's resource tasks carry it on.
  if (!pwl->IsStarted()) return WLS_LOADING;
  fProgress = pwl->GetLoadProgress();
  if (!pwl->HasFinished()) return WLS_LOADING;
  if (!pwl->IsResultRecorded()) pwl->RecordResult();
  if (dynamic_cast<CWorld *>(pwl->GetLoadedResource()) != nullptr) {
    fProgress = 1.0f;
    if (netIsLocalGame()) return WLS_LOCAL_WORLD_LOADED;
    psim->SetHolding(FALSE);
    return WLS_DONE;
  }
  psim->ReportFailedLoad();
  psim->SetHolding(FALSE);
  return WLS_FAILED;
}
