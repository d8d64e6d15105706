// What the device does around a world stop.
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"

// Finishes the device's work before freeing all leases when a world goes, evicts managed resources
// afterwards, and does nothing while no device exists.
void CGfxDevice::OnBeforeWorldChange(void) {
  Finish(FALSE);
  gfxFreeAllLeases();
}

void CGfxDevice::OnAfterWorldChange(void) { EvictManagedResources(); }

void gfxNotifyBeforeWorldChange(void) {
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->OnBeforeWorldChange();
}

void gfxNotifyAfterWorldChange(void) {
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->OnAfterWorldChange();
}
