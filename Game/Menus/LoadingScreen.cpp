#include "Game/Menus/LoadingScreen.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Loading/WorldLoader.h"
#include "Engine/World/Simulation/Simulation.h"

CMSLoading2::~CMSLoading2() {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr && ppi->pi_iLoadNumber == ms_iLoadNumber) ppi->pi_bLoadingScreenReleases = FALSE;
}

void CMSLoading2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  CMenuScreen::BuildWidgets(strClassName, pmph);
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ms_iLoadNumber = ppi->pi_iLoadNumber;
}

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
  // A load without a world is told (the notification leads back to the
  // menus); either way the simulation takes the finished load over.
  psim->ReportFailedLoad();
  ppi->pi_bLoadingScreenReleases = FALSE;
  psim->SetHolding(FALSE);
  Close();
}
