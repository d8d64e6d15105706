/*
 * Keeps three pieces of process-wide state for running games: the list of simulations, an optional
 * instance factory and the current application object. A simulation is listed when made and
 * unlisted when deleted, and an instance's destructor passes its own one through that path. Load
 * failures travel as a message with its values to whichever instance is current. The list and both
 * pointers are used without a lock here.
 */
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Game/Project/Project.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Simulation/Simulation.h"

// ---- The simulations of the process ----

static CStaticStackArray<CSimulation *> &SimulationList(void) {
  // A function-local static is built on first use, so static initialisers in other files can
  // already create simulations.
  static CStaticStackArray<CSimulation *> apsim;
  return apsim;
}

CSimulation *prjCreateSimulation(void) {
  CSimulation *psim = memNewObject<CSimulation>();
  SimulationList().Push() = psim;
  return psim;
}

void prjDeleteSimulation(CSimulation *psim) {
  if (psim == nullptr) return;
  CStaticStackArray<CSimulation *> &apsim = SimulationList();
  if (CODEGUARD_CHECK(simGetCurrentSimulation() == psim)) {
    // Still current: it stays listed and alive, only the caller lets go.
    return;
  }
  for (INDEX i = 0; i < apsim.Count(); i++) {
    if (apsim[i] != psim) continue;
    // Shifts the later entries down, so the remaining simulations keep their creation order.
    apsim.RemoveAtKeepOrder(i);
    break;
  }
  memDeleteObject(psim);
}

IProjectInstance::~IProjectInstance() {
  CSimulation *psim = pi_psimSimulation;
  // Cleared before stopping, so GetSimulation() already gives null to code that asks during the
  // teardown.
  pi_psimSimulation = nullptr;
  if (psim == nullptr) return;
  if (psim->HasWorld()) psim->Stop();
  // Must come before the delete, because prjDeleteSimulation refuses a simulation that is still
  // current and would leave it alive.
  if (simGetCurrentSimulation() == psim) simSetCurrentSimulation(nullptr);
  prjDeleteSimulation(psim);
}

// ---- The remembered saved game ----

void IProjectInstance::SetRememberedSavedGame(CSavedGame *psg) {
  pi_ulRememberedSave = Handle<CSavedGame>(psg).GetValue();
}

CSavedGame *IProjectInstance::GetRememberedSavedGame(void) const {
  return Handle<CSavedGame>::FromValue(pi_ulRememberedSave).Get();
}

// ---- Creating the instance ----

static FCreateProjectInstance prj_pfCreateInstance = nullptr;

IProjectInstance *prjCreateProjectInstance(void) {
  // An installed factory wins over the project and its result is final: even a null from it is
  // returned without trying the project or the null instance.
  if (prj_pfCreateInstance != nullptr) return prj_pfCreateInstance();
  CProject *pprj = prjGetCurrentProject();
  if (pprj != nullptr) {
    IProjectInstance *ppi = pprj->CreateProjectInstance();
    if (ppi != nullptr) return ppi;
  }
  return memNewObject<CNullProjectInstance>();
}

void prjSetProjectInstanceFactory(FCreateProjectInstance pfCreate) { prj_pfCreateInstance = pfCreate; }

// ---- The current application object ----

static IProjectInstance *app_ppiCurrent = nullptr;

IProjectInstance *appGetCurrentState(void) { return app_ppiCurrent; }

BOOL appSetCurrentState(IProjectInstance *ppi) {
  IProjectInstance *ppiOld = app_ppiCurrent;
  BOOL bResult = TRUE;
  // Runs while the old instance is still the current one; setting the same instance again skips
  // this and only repeats Activate(). With a new instance given, this result is overwritten below.
  if (ppiOld != nullptr && ppiOld != ppi) bResult = ppiOld->Deactivate();
  app_ppiCurrent = ppi;
  if (ppi != nullptr) bResult = ppi->Activate();
  return bResult;
}

CVariantList prjWorldLoadFailureArguments(CSavedGame *psg, const CString &strWorld) {
  CVariantList vl;
  vl.vl_avnt.Push() = CVariant::FromString(strWorld);
  // The second value exists only with a saved game, so receivers must check the count before
  // reading it.
  if (psg != nullptr) vl.vl_avnt.Push() = CVariant::FromMetaPointer(CMetaPointer(psg->mdGetDataType(), psg));
  return vl;
}

void prjReportWorldLoadFailure(const char *strMessage, CSavedGame *psg, const CString &strWorld) {
  IProjectInstance *ppi = appGetCurrentState();
  if (ppi == nullptr) return;
  ppi->OnMessage(strMessage, prjWorldLoadFailureArguments(psg, strWorld));
}
