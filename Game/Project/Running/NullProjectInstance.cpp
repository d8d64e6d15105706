/*
 * Runs one idle frame; after a quit request it returns FALSE without polling.
 */
#include "Game/Project/Running/NullProjectInstance.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Input/Devices/InputDevices.h"

BOOL CNullProjectInstance::SimulationStep(void) {
  if (!npi_bRunning) return FALSE;
  inpPollDevices();
  gfxUpdateFrameRateLimit(0);
  return TRUE;
}
