#include "ProcRender/WaterRippler/WaterRipplerPasses.h"
#include "ProcRender/WaterRippler/WaterRipplerServices.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>

// The pass's states and its pixel program.
static void BeginFullQuad(CGfxDevice *pgd, INDEX iPixelProgram) {
  pgd->DisableDepthTest();
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableAlphaBlend();
  pgd->SetProgram(GFX_PIXEL_PROG, iPixelProgram);
}

// One screen quad over the whole target.
static BOOL DrawFullQuad(void) { return renDrawScreenQuad(Vector4f(1, 1, 0, 0), Vector4f(1, 1, 0, 0)); }

static void BindStage(CGfxDevice *pgd, INDEX iStage, INDEX iTexture, GfxTexFilter gtf, GfxTexWrap gtw) {
  pgd->SetTexture(iStage, iTexture, FALSE);
  pgd->SetTextureFiltering(iStage, gtf, 1, 0.0f);
  pgd->SetTextureWrapping(iStage, gtw, gtw, gtw);
}

BOOL renWaterRipplerStep(CDrawPort *pdpTarget, INDEX iPrevious, INDEX iBeforePrevious, INDEX iShore, FLOAT fDamping,
                         FLOAT fWave) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const INDEX iProgram = prc_wrrWaterRippler.wrr_iAnimatorPS;
  if (pgd == nullptr || pdpTarget == nullptr || iProgram == 0 || ren_epEffectPrograms.ep_iScreenQuadVS == 0) return FALSE;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdpTarget, GFX_DRAW_2D);
  BeginFullQuad(pgd, iProgram);
  BindStage(pgd, 0, iPrevious, GFX_NEAREST, GFX_REPEAT);
  BindStage(pgd, 1, iBeforePrevious, GFX_NEAREST, GFX_REPEAT);
  BindStage(pgd, 2, iShore, GFX_NEAREST, GFX_REPEAT);
  PIX pixW = 0, pixH = 0;
  gfxGetTextureSize(iPrevious, pixW, pixH);
  const FLOAT c = fWave >= 0.0f ? std::min(fWave, 0.4999f) : 0.0f;
  const FLOAT af[8] = {
    pixW > 0 ? 1.0f / (FLOAT)pixW : 1.0f, pixH > 0 ? 1.0f / (FLOAT)pixH : 1.0f, 0.0f, 0.0f,
    fDamping, c, 2.0f - 4.0f * c, 0.0f,
  };
  pgd->SetPixelProgramConstantsF(0, 2, af);
  return DrawFullQuad();
}

BOOL renWaterRipplerResolve(CDrawPort *pdpTarget, INDEX iHeights, PIX pixW, PIX pixH) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const INDEX iProgram = prc_wrrWaterRippler.wrr_iBumpMapPS;
  if (pgd == nullptr || pdpTarget == nullptr || iProgram == 0 || ren_epEffectPrograms.ep_iScreenQuadVS == 0) return FALSE;
  if (pixW <= 0 || pixH <= 0) return FALSE;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdpTarget, GFX_DRAW_2D);
  BeginFullQuad(pgd, iProgram);
  BindStage(pgd, 0, iHeights, GFX_BILINEAR, GFX_CLAMP);
  const FLOAT af[4] = {1.0f / (FLOAT)pixW, 1.0f / (FLOAT)pixH, 0.0f, 0.0f};
  pgd->SetPixelProgramConstantsF(0, 1, af);
  return DrawFullQuad();
}
