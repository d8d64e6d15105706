#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Exception.h"
#include "Engine/Core/MainLoop.h"
#include "Game/ProjectInstance.h"

void CSimulation::SaveState_t(CExceptionContext &ec, CStream &) {
  ec.SetErrorF("Cannot save simulation state - not within a valid simulation.");
}

CString prjGetWorldFileName(void) {
  CProjectInstance *ppi = sysGetCurrentInstance();
  CSimulation *psim = ppi != nullptr ? ppi->GetSimulation() : nullptr;
  if (psim == nullptr || !psim->IsRunning()) return CString();
  return psim->GetWorldFileName();
}
