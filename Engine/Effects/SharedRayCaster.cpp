/*
 * Defines the shared ray; clean-ups run before its reset.
 */
#include "Engine/Effects/SharedRayCaster.h"
#include "Engine/Physics/Rays/RayCleanup.h"

CRayCaster pfx_rcSharedRayCaster;

void ResetSharedRayCaster(void) {
  phyRunRayCleanups();
  pfx_rcSharedRayCaster.Reset();
}
