/*
 * Wraps the device calls that a full-screen pass needs, so that pass code deals in canvases,
 * handles and draw ports. A pass binds its textures first and then draws, because the draw sets
 * just the target, the pixel program and the quad. Missing devices, canvases or programs come back
 * from the draw as FALSE, which callers use to drop an effect.
 */
#include "ProcRender/PostProcessing/PostProcessingPasses.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"

CDrawPort *ppsLeaseDrawPort(ULONG ulKey, PIX pixWidth, PIX pixHeight, GfxColorFormat gcf, FLOAT fLeaseTime,
                            BOOL *pbCreated) {
  // The flag is read on entry too (set, it asks for eviction first).
  BOOL bCreated = FALSE;
  const ULONG ulLease =
    renLeaseTextureCanvas(ulKey, pixWidth, pixHeight, FALSE, gcf, GFX_FORMAT_NONE, 1, fLeaseTime, &bCreated);
  if (pbCreated != nullptr) *pbCreated = bCreated;
  CCanvas *pcv = renGetLeasedCanvas(ulLease);
  return pcv != nullptr ? pcv->cv_pdpDrawPort : nullptr;
}

void ppsFillCanvas(CCanvas *pcv, FLOAT fValue) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pcv == nullptr) return;
  const INDEX iTexture = pcv->GetTextureHandle();
  if (iTexture == 0 || pcv->GetFormat() != GFX_R32F) return;
  const PIX pixCount = pcv->cv_pixWidth * pcv->cv_pixHeight;
  // The upload reads from the address of one float, so a larger canvas would read past it.
  if (pixCount != 1) return;
  pgd->UploadTexture(iTexture, &fValue, GFX_R32F, 0, 0, 0, 0);
}

BOOL ppsProgramReady(INDEX iProgram) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  return iProgram != 0 && pgd != nullptr && pgd->CompileProgram(iProgram, FALSE);
}

void ppsBindTexture(INDEX iStage, INDEX iTexture, GfxTexWrap gtwU, GfxTexWrap gtwVW, GfxTexFilter gtf) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetTexture(iStage, iTexture, FALSE);
  pgd->SetTextureWrapping(iStage, gtwU, gtwVW, gtwVW);
  pgd->SetTextureFiltering(iStage, gtf, 1, 0.0f);
}

BOOL ppsDrawPass(CDrawPort *pdpTarget, INDEX iPixelProgram, const Vector4f &vTexMapping) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdpTarget == nullptr || pdpTarget->dp_pcvCanvas == nullptr) return FALSE;
  // Tested before the target and program are set, so a program that fails to compile leaves both
  // as they were.
  if (!ppsProgramReady(iPixelProgram)) return FALSE;
  pgd->SetDrawPort(pdpTarget, 0);
  pgd->SetProgram(GFX_PIXEL_PROG, iPixelProgram);
  return renDrawScreenQuad(vTexMapping);
}
