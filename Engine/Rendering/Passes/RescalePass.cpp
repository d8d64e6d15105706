#include "Engine/Rendering/Passes/RescalePass.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>

BOOL renRescaleDrawPort(CDrawPort *pdpScaled, CDrawPort *pdpTarget, INDEX iFilter) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return FALSE;
  iFilter = std::clamp<INDEX>(iFilter, 0, 5);
  // Filters 2..5 need the rescale programs; until they exist (and on devices
  // without model 3.0 programs) they take the point copy.
  return pgd->CopyDrawPort(pdpScaled, pdpTarget, iFilter == 1);
}
