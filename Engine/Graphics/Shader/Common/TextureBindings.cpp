/*
 * Picks the screen-wide and per-object textures that lit passes sample, with an engine default
 * texture in place of an absent one. The current view supplies the fast light buffer and the scene
 * depth, the object light list the reflection probe.
 */
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <cmath>

Vector2f shaBindFastLightBuffer(INDEX iSampler, GfuBlendType gbt, BOOL bLit) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CViewRenCmd &vrc = renGetCurrentView();
  INDEX iTexture = gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE];
  // Stays (1, 1) for unlit surfaces, multiplying blends or an empty drawport; otherwise it becomes
  // the size of one pixel, (1/1920, 1/1080) on a 1920 by 1080 drawport.
  Vector2f vResult(1, 1);
  // Blends that multiply the frame take no light.
  if (bLit && gbt != GFU_BT_SHADE && gbt != GFU_BT_MULTIPLY && gbt != GFU_BT_INVMULTIPLY) {
    if (vrc.vrc_iFastLightTexture != 0 && vrc.vrc_eRenderingMode != RSM_FULLBRIGHT) {
      iTexture = vrc.vrc_iFastLightTexture;
    }
    const CDrawPort *pdp = pgd->gd_pdpCurrent;
    if (pdp != nullptr && pdp->GetFullWidth() > 0 && pdp->GetFullHeight() > 0) {
      vResult = Vector2f(1.0f / (FLOAT)pdp->GetFullWidth(), 1.0f / (FLOAT)pdp->GetFullHeight());
    }
  }
  pgd->SetTexture(iSampler, iTexture, FALSE);
  pgd->SetTextureFiltering(iSampler, GFX_NEAREST, 1, 0.0f);
  pgd->SetTextureWrapping(iSampler, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  return vResult;
}

INDEX shaGetSceneDepthTexture(void) {
  const INDEX iDepth = renGetCurrentView().vrc_iDepthPrepassTexture;
  return iDepth != 0 ? iDepth : gfx_aiDefaultTextures[GFX_TEX_DEFAULT];
}

// Returns the probe's number of mip levels; 0 means that no probe was wanted or present and the
// black cube is bound.
INDEX shaBindReflectionProbe(INDEX iSampler, BOOL bWanted) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CTexture *ptx = renGetObjectLightList().oll_ptxReflection;
  if (bWanted && ptx != nullptr) {
    shaSetTexture(iSampler, ptx, FALSE, gfx_aiDefaultTextures[GFX_TEX_BLACK]);
    pgd->SetTextureFiltering(iSampler, GFX_TRILINEAR, 1, 0.0f);
    if ((ptx->GetFlags() & TXF_MIPMAPS) == 0) return 1;
    const PIX pixWidth = ptx->GetWidth();
    // The length of a full mip chain, from the width alone: 256 gives 8 + 1 = 9, and so does 300,
    // as log2 is rounded down. Widths below 1 are caught first because log2 of 0 is not finite.
    return pixWidth < 1 ? 1 : (INDEX)std::floor(std::log2((DOUBLE)pixWidth)) + 1;
  }
  pgd->SetTexture(iSampler, gfx_aiDefaultTextures[GFX_TEX_BLACK_CUBE], FALSE);
  pgd->SetTextureWrapping(iSampler, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->SetTextureFiltering(iSampler, GFX_BILINEAR, 1, 0.0f);
  return 0;
}
