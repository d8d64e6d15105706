#include "Game/Menus/LoadingScreen.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Loading/WorldLoader.h"
#include "Engine/World/Simulation/Simulation.h"

void CMSLoading2::Step(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  // Without a simulation there is nothing to wait for.
  if (psim == nullptr) {
    Close();
    return;
  }
  CWorldLoader *pwl = psim->sim_pwlLoader;
  if (pwl != nullptr && pwl->IsRequested() && !pwl->HasFinished()) return;
  psim->SetHolding(FALSE);
  Close();
}
