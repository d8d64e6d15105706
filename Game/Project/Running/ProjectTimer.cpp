/*
 * The timer comes from the simulation module's current simulation, while the name comes from the
 * main loop's current instance, so the two can refer to different simulations.
 */
#include "Game/Project/Running/ProjectTimer.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Base/Log/CodeGuard.h"

CSimulation *prjGetCurrentTimer(void) { return simGetCurrentSimulation(); }

CString prjGetTimerName(void) {
  IProjectInstance *ppi = sysGetCurrentInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return CString();
  CSimulation *psim = ppi->GetSimulation();
  return psim != nullptr ? psim->GetName() : CString();
}
