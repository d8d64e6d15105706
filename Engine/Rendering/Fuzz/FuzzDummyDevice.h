#pragma once
// A fuzz entry's graphics device for the length of a scope: a device that
// draws nothing, current with a 1280 x 720 draw port, so that HUD and menu
// drawing runs its whole path; the device before comes back at the end.
//
//   { SFuzzDummyDevice fdd; hud.Render(); }

#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"

struct SFuzzDummyDevice {
  CGfxDevice *fdd_pgdBefore = gfx_pGfxDevice;
  CGfxDevice *fdd_pgd = new CGfxDevice;
  CDrawPort fdd_dp;

  SFuzzDummyDevice() {
    fdd_dp.dp_slFullRight = 1280;
    fdd_dp.dp_slFullBottom = 720;
    fdd_pgd->gd_pdpCurrent = &fdd_dp;
    gfx_pGfxDevice = fdd_pgd;
  }
  ~SFuzzDummyDevice() {
    fdd_pgd->gd_pdpCurrent = nullptr;
    gfx_pGfxDevice = fdd_pgdBefore;
    delete fdd_pgd;
  }
  SFuzzDummyDevice(const SFuzzDummyDevice &) = delete;
  SFuzzDummyDevice &operator=(const SFuzzDummyDevice &) = delete;
};
