/*
 * Draws the rippler's two full-target passes: one computes new heights from the two maps before,
 * the other turns heights into the bump map. Both check their inputs, open a draw scope, set
 * states and program, bind textures, upload constants and draw one quad, in that order. They
 * return FALSE without drawing when the device, target or program is missing, which the caller
 * uses to skip the resolve after a failed wave pass.
 */
#include "ProcRender/WaterRippler/WaterRipplerPasses.h"
#include "ProcRender/WaterRippler/WaterRipplerServices.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>

// The pass's states and programs: the simple vertex program (which sets
// pixel register 0 for its own program) before the pass's constants.
static void BeginFullQuad(CGfxDevice *pgd, INDEX iPixelProgram) {
  pgd->DisableDepthTest();
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableAlphaBlend();
  gfuSetSimpleShader(GFU_SHD_POS_TEX);
  // Replaces the pixel program of the simple shader, so it must come after it.
  pgd->SetProgram(GFX_PIXEL_PROG, iPixelProgram);
}

// One quad over the whole target.
static void DrawFullQuad(CGfxDevice *pgd, CDrawPort *pdpTarget) {
  // The cull mode is put back after the draw; with culling off the quad's winding does not matter.
  const GfxPolyFace gpfCull = pgd->gd_gpfCullFace;
  pgd->SetCullFace(GFX_NONE);
  const FLOAT fW = (FLOAT)pdpTarget->GetFullWidth(), fH = (FLOAT)pdpTarget->GetFullHeight();
  const Vector3f avQuad[4] = {Vector3f(0, 0, 0), Vector3f(0, fH, 0), Vector3f(fW, fH, 0), Vector3f(fW, 0, 0)};
  static const Vector2f avTex[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, avQuad, GFX_FLOAT3, sizeof(avQuad), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  pgd->SetCullFace(gpfCull);
}

static void BindStage(CGfxDevice *pgd, INDEX iStage, INDEX iTexture, GfxTexFilter gtf, GfxTexWrap gtw) {
  pgd->SetTexture(iStage, iTexture, FALSE);
  pgd->SetTextureFiltering(iStage, gtf, 1, 0.0f);
  pgd->SetTextureWrapping(iStage, gtw, gtw, gtw);
}

BOOL renWaterRipplerStep(CDrawPort *pdpTarget, INDEX iPrevious, INDEX iBeforePrevious, INDEX iShore, FLOAT fDamping,
                         FLOAT fWave) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const INDEX iProgram = prc_wrrWaterRippler.wrr_iAnimatorPS;
  if (pgd == nullptr || pdpTarget == nullptr || iProgram == 0) return FALSE;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdpTarget, GFX_DRAW_2D);
  BeginFullQuad(pgd, iProgram);
  // Nearest filtering reads exact heights, and repeat lets waves leaving one edge enter at the
  // opposite one.
  BindStage(pgd, 0, iPrevious, GFX_NEAREST, GFX_REPEAT);
  BindStage(pgd, 1, iBeforePrevious, GFX_NEAREST, GFX_REPEAT);
  BindStage(pgd, 2, iShore, GFX_NEAREST, GFX_REPEAT);
  PIX pixW = 0, pixH = 0;
  gfxGetTextureSize(iPrevious, pixW, pixH);
  // Bounds c again for callers that did not use GetWaveConstant; NaN becomes 0.
  const FLOAT c = fWave >= 0.0f ? std::min(fWave, 0.4999f) : 0.0f;
  // The first register holds the texel size, the second the damping, c and the centre weight: c =
  // 0.25 gives 1, c = 0 gives 2.
  const FLOAT af[8] = {
    pixW > 0 ? 1.0f / (FLOAT)pixW : 1.0f, pixH > 0 ? 1.0f / (FLOAT)pixH : 1.0f, 0.0f, 0.0f,
    fDamping, c, 2.0f - 4.0f * c, 0.0f,
  };
  pgd->SetPixelProgramConstantsF(0, 2, af);
  DrawFullQuad(pgd, pdpTarget);
  return TRUE;
}

BOOL renWaterRipplerResolve(CDrawPort *pdpTarget, INDEX iHeights, PIX pixW, PIX pixH) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const INDEX iProgram = prc_wrrWaterRippler.wrr_iBumpMapPS;
  // Sizes of 0 or less are refused here because the constants below divide by them.
  if (pgd == nullptr || pdpTarget == nullptr || iProgram == 0 || pixW <= 0 || pixH <= 0) return FALSE;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdpTarget, GFX_DRAW_2D);
  BeginFullQuad(pgd, iProgram);
  BindStage(pgd, 0, iHeights, GFX_BILINEAR, GFX_CLAMP);
  const FLOAT af[4] = {1.0f / (FLOAT)pixW, 1.0f / (FLOAT)pixH, 0.0f, 0.0f};
  pgd->SetPixelProgramConstantsF(0, 1, af);
  DrawFullQuad(pgd, pdpTarget);
  return TRUE;
}
