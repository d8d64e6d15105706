/*
 * Switches the device from a surface's first pass to adding light; the depth states are tested
 * before depth writes go off.
 */
#include "Game/Project/Shaders/LightPassStates.h"
#include "Engine/Graphics/GfxDevice.h"

void prjBeginAdditiveLightPasses(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd->gd_bDepthTest && pgd->gd_bDepthWrite) pgd->SetDepthFunction(GFX_EQUAL);
  pgd->DisableDepthWrite();
  pgd->SetBlendFunction(GFX_ONE, GFX_ONE);
  pgd->EnableAlphaBlend();
}
