/*
 * Copies one draw port into another through a blur program. The shrink factor and the filtering
 * the device offers for the source's format select a variation, which indexes the vertex and pixel
 * program tables alike. One quad is then drawn with that pair, or the device's plain copy is used
 * when something needed is missing.
 */
#include "Engine/Rendering/Passes/BlurCopyPass.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"

// Either axis is enough, and exactly 1.5 does not count: a width of 1920 onto 1280 is not
// stretching, onto 1279 it is.
BOOL renIsBlurStretching(PIX pixSourceW, PIX pixSourceH, PIX pixTargetW, PIX pixTargetH) {
  // Compared as products, so an empty target cannot divide by zero.
  return (DOUBLE)pixSourceW > 1.5 * (DOUBLE)pixTargetW || (DOUBLE)pixSourceH > 1.5 * (DOUBLE)pixTargetH;
}

BOOL renCanFilterFormat(GfxColorFormat gcf) {
  switch (gcf) {
    case GFX_RGBA32F: case GFX_RG32F: case GFX_R32F: return (gfx_ulCapabilities & GFXF_FP32FILTER) != 0;
    case GFX_RGBA16F: case GFX_RG16F: case GFX_R16F: return (gfx_ulCapabilities & GFXF_FP16FILTER) != 0;
    // Only the float formats listed above depend on the device's capabilities; any other is taken
    // as filterable.
    default: return TRUE;
  }
}

void renBlurCopyDrawPort(CDrawPort *pdpSource, CDrawPort *pdpTarget) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdpSource == nullptr || pdpTarget == nullptr) return;
  CCanvas *pcvSource = pdpSource->dp_pcvCanvas;
  if (pcvSource == nullptr || pdpTarget->dp_pcvCanvas == nullptr) return;
  const INDEX iTexture = pcvSource->GetTextureHandle();
  const PIX pixSW = pdpSource->GetFullWidth(), pixSH = pdpSource->GetFullHeight();
  const PIX pixDW = pdpTarget->GetFullWidth(), pixDH = pdpTarget->GetFullHeight();
  const BOOL bStretching = renIsBlurStretching(pixSW, pixSH, pixDW, pixDH);
  // The handle is tested first, so the format is never asked for texture 0.
  const BOOL bFilter = iTexture != 0 && renCanFilterFormat(gfxGetTextureFormat(iTexture));
  const INDEX iVariation = shaGetBlurVariation(bStretching, !bFilter);
  const INDEX iVertexProgram = sha_aiBlurVertexPrograms[iVariation];
  const INDEX iPixelProgram = sha_aiBlurPixelPrograms[iVariation];
  const FLOAT fTW = (FLOAT)pcvSource->cv_pixWidth, fTH = (FLOAT)pcvSource->cv_pixHeight;
  // The size tests also guard the divisions by fTW and fTH below.
  if (iTexture == 0 || iVertexProgram == 0 || iPixelProgram == 0 || fTW <= 0 || fTH <= 0 || pixDW <= 0 ||
      pixDH <= 0) {
    pgd->CopyDrawPort(pdpSource, pdpTarget, TRUE);
    return;
  }

  gfxPushDrawPort(pdpTarget, 0);
  pgd->DisableDepthTest();
  pgd->DisableDepthWrite();
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableAlphaBlend();
  // Cull face and clip planes are remembered here because they are put back by hand after the
  // draw.
  const GfxPolyFace gpfCull = pgd->gd_gpfCullFace;
  const ULONG ulClipPlanes = pgd->gd_ulClipPlanes;
  pgd->SetCullFace(GFX_NONE);
  pgd->EnableClipPlanes(0);
  // The GL device samples pixel centres at texel centres: a half-texel
  // shift would move the tent off its centre.
  const FLOAT afVertex[8] = {
    (FLOAT)pixSW / fTW, (FLOAT)pixSH / fTH, (FLOAT)pdpSource->dp_slFullLeft / fTW, (FLOAT)pdpSource->dp_slFullTop / fTH,
    1.0f / fTW, 1.0f / fTH, 0.0f, 0.0f,
  };
  pgd->SetProgram(GFX_VERTEX_PROG, iVertexProgram);
  pgd->SetProgram(GFX_PIXEL_PROG, iPixelProgram);
  // The first register holds the source port's size and corner as fractions of its canvas, the
  // second the size of a texel. A 512 x 256 port at 128, 0 in a 1024 x 512 canvas gives 0.5, 0.5,
  // 0.125, 0 and then 1/1024, 1/512.
  pgd->SetVertexProgramConstantsF(0, 2, afVertex);
  pgd->SetTexture(0, iTexture, FALSE);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  // The filter has to agree with the variation chosen above, so bFilter decides both.
  pgd->SetTextureFiltering(0, bFilter ? GFX_BILINEAR : GFX_NEAREST, 1, 0.0f);
  static const FLOAT afQuad[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(0, afQuad, GFX_FLOAT2, sizeof(afQuad), 2 * sizeof(FLOAT));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  gfxPopViewTransform(0);
  pgd->EnableClipPlanes(ulClipPlanes);
  pgd->SetCullFace(gpfCull);
}
