/*
 * Gathers the depth texture's texel size and the device's depth range into one struct for
 * soft-edge programs, and follows replaced textures to their successors. The texel size stays at
 * its default of 1 when the view has no pre-pass texture or its size is not positive.
 */
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL sha_bEdgeSmoothing = TRUE;

SSceneDepthConstants shaGetSceneDepthConstants(void) {
  SSceneDepthConstants sdc;
  const INDEX iDepth = renGetCurrentView().vrc_iDepthPrepassTexture;
  if (iDepth != 0) {
    PIX pixWidth = 0, pixHeight = 0;
    gfxGetTextureSize(iDepth, pixWidth, pixHeight);
    if (pixWidth > 0 && pixHeight > 0) {
      sdc.sdc_fInvWidth = 1.0f / (FLOAT)pixWidth;
      sdc.sdc_fInvHeight = 1.0f / (FLOAT)pixHeight;
    }
  }
  const CGfxDevice *pgd = gfx_pGfxDevice;
  sdc.sdc_fNear = pgd->gd_fDepthMin;
  const FLOAT fRange = pgd->gd_fDepthMax - pgd->gd_fDepthMin;
  // A range from 0.25 to 0.75 gives 32752 / 0.5 = 65504. The test keeps an empty range from
  // dividing by zero.
  sdc.sdc_fScale = fRange != 0.0f ? 32752.0f / fRange : 0.0f;
  return sdc;
}

CTexture *shaResolveTextureRef(Ptr<CTexture> &ptex) {
  // A chain of reloads ends; the bound keeps a broken chain from looping.
  for (INDEX i = 0; i < 16 && ptex.Get() != nullptr && ptex->IsReplaced(); i++) {
    // Writes to the caller's reference, so the next call starts from the successor instead of
    // walking the chain again.
    ptex = static_cast<CTexture *>(ptex->Resolve());
  }
  return ptex.Get();
}

namespace {
constexpr SDeclRecord _adrSceneDepthConstants[] = {
  MD_GLOBAL(sha_bEdgeSmoothing, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/SceneDepthConstants", _adrSceneDepthConstants);
