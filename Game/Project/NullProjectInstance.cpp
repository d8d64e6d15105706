/*
 * Makes the project instance through an installed factory, falling back to the instance that runs
 * no game.
 */
#include "Game/Project/NullProjectInstance.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Input/Devices/InputDevices.h"

static FCreateProjectInstance prj_pfCreateInstance = nullptr;

CProjectInstance *prjCreateProjectInstance(void) {
  if (prj_pfCreateInstance != nullptr) return prj_pfCreateInstance();
  return new CNullProjectInstance;
}

void prjSetProjectInstanceFactory(FCreateProjectInstance pfCreate) { prj_pfCreateInstance = pfCreate; }

BOOL CNullProjectInstance::SimulationStep(void) {
  // After a quit request the step does no work, and FALSE tells the caller so.
  if (!npi_bRunning) return FALSE;
  pi_asqStates.Step();
  inpPollDevices();
  gfxUpdateFrameRateLimit(0);
  return TRUE;
}
