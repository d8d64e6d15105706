/*
 * Creates the global graphics device on first startup, raises two service groups to run level 10,
 * and on shutdown lowers both before deleting the device.
 */
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Base/MemoryObjects.h"
#include "Engine/Base/Ident.h"
#include "Engine/Core/ServiceGroup.h"
#include "Engine/Graphics/NullGfxDevice.h"

CGfxDevice *gfx_pGfxDevice = nullptr;

// Only the null device exists so far.
BOOL gfxStartup(void) {
  if (gfx_pGfxDevice == nullptr) gfx_pGfxDevice = new CNullGfxDevice;
  svcSetGroupRunLevel(IDENT::FromString("Group.GFX"), 10);
  svcSetGroupRunLevel(IDENT::FromString("Group.Shaders"), 10);
  return TRUE;
}

void gfxShutdownWindow(void) {
  if (gfx_pGfxDevice == nullptr) return;
  // The groups go down in the reverse of their startup order, while the device still exists.
  svcSetGroupRunLevel(IDENT::FromString("Group.Shaders"), -1);
  svcSetGroupRunLevel(IDENT::FromString("Group.GFX"), -1);
  memDeleteObject(gfx_pGfxDevice);
  gfx_pGfxDevice = nullptr;
}

void gfxRestartDevice(void) {
  gfxShutdownWindow();
  gfxStartup();
}
