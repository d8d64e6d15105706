/*
 * Gives full-screen passes their common device states, which are set without saving the old ones,
 * and the scale and offset for sampling a draw port's part of its canvas.
 */
#include "Engine/Rendering/Passes/FullScreenPass.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"

void renSetFullScreenPassStates(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->DisableDepthTest();
  pgd->DisableDepthWrite();
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableAlphaBlend();
}

Vector4f renGetDrawPortTexMapping(const CDrawPort *pdp) {
  if (pdp == nullptr || pdp->dp_pcvCanvas == nullptr) return Vector4f(1, 1, 0, 0);
  const FLOAT fTW = (FLOAT)pdp->dp_pcvCanvas->cv_pixWidth, fTH = (FLOAT)pdp->dp_pcvCanvas->cv_pixHeight;
  if (fTW <= 0.0f || fTH <= 0.0f) return Vector4f(1, 1, 0, 0);
  // A 960 x 540 rectangle at (960, 0) in a 1920 x 1080 canvas gives (0.5, 0.5, 0.5, 0).
  return Vector4f((FLOAT)pdp->GetFullWidth() / fTW, (FLOAT)pdp->GetFullHeight() / fTH,
                  (FLOAT)pdp->dp_slFullLeft / fTW, (FLOAT)pdp->dp_slFullTop / fTH);
}
