/*
 * Brings a reduced image to the target's size, either by a device copy or by a quad drawn with a
 * filter program. The clamped filter number decides the path and, for the quad, selects program,
 * table texture and cubic constants. Programs and tables come from the shared rescale service,
 * whose zero handles lead back to the device copy.
 */
#include "Engine/Rendering/Passes/RescalePass.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Passes/FullScreenPass.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Rendering/ProgramServices/RescaleShaderService.h"
#include <algorithm>

BOOL renRescaleDrawPort(CDrawPort *pdpScaled, CDrawPort *pdpTarget, INDEX iFilter) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return FALSE;
  iFilter = std::clamp<INDEX>(iFilter, 0, 5);
  if (iFilter < 2 || gfx_iPixelProgramVersion < 30) return pgd->CopyDrawPort(pdpScaled, pdpTarget, iFilter == 1);

  // The program and table of the filter; a filter without its program (or
  // without a source texture) takes the point copy.
  const SRescaleShaderService &rss = ren_rssRescaleShader;
  // Both tables are indexed by filter minus 2. Filters 2 and 3 share a program and differ in table
  // and constants; filter 4 takes program 1 with table 2, filter 5 program 2 with the same table.
  static const INDEX aiProgram[4] = {0, 0, 1, 2};
  static const INDEX aiTable[4] = {0, 1, 2, 2};
  const INDEX iPixelProgram = rss.rss_aiPixelPrograms[aiProgram[iFilter - 2]];
  const INDEX iTable = rss.rss_aiFilterTextures[aiTable[iFilter - 2]];
  CCanvas *pcvScaled = pdpScaled != nullptr ? pdpScaled->dp_pcvCanvas : nullptr;
  CCanvas *pcvTarget = pdpTarget != nullptr ? pdpTarget->dp_pcvCanvas : nullptr;
  if (pcvScaled == nullptr || pcvTarget == nullptr) return FALSE;
  const INDEX iTexture = pcvScaled->GetTextureHandle();
  const FLOAT fW = (FLOAT)pcvScaled->cv_pixWidth, fH = (FLOAT)pcvScaled->cv_pixHeight;
  if (iPixelProgram == 0 || rss.rss_iVertexProgram == 0 || iTexture == 0 || fW <= 0.0f || fH <= 0.0f) {
    return pgd->CopyDrawPort(pdpScaled, pdpTarget, FALSE);
  }

  pgd->SetDrawPort(pdpTarget, 0);
  renSetFullScreenPassStates();
  pgd->SetTexture(0, iTexture, FALSE);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  // The program gets single texels, as the weighting is its own task; the table on unit 1 is read
  // bilinearly to interpolate between its entries.
  pgd->SetTextureFiltering(0, GFX_NEAREST, 1, 0.0f);
  const FLOAT a = iFilter == 2 ? REN_CUBIC_SOFT : REN_CUBIC_SHARP;
  // From the fifth value on, pairs hold the cubic's coefficients from x^3 down to the constant,
  // first for distances 0..1, then for 1..2. With a = -1 these are x^3 - 2x^2 + 1 and -x^3 + 5x^2
  // - 8x + 4, which both give 0 at distance 1.
  const FLOAT afPixel[12] = {fW, fH, 1.0f / fW, 1.0f / fH,  a + 2.0f, a, -(a + 3.0f), -5.0f * a,
                             0.0f, 8.0f * a, 1.0f, -4.0f * a};
  pgd->SetProgram(GFX_PIXEL_PROG, iPixelProgram);
  pgd->SetPixelProgramConstantsF(0, 3, afPixel);
  pgd->SetTexture(1, iTable, FALSE);
  pgd->SetTextureWrapping(1, GFX_CLAMP, GFX_REPEAT, GFX_REPEAT);
  pgd->SetTextureFiltering(1, GFX_BILINEAR, 1, 0.0f);
  // The reduced image fills its draw port's part of the canvas. Pixel and
  // texel centres coincide on the GL device, so no half-pixel shift.
  const Vector4f vMapping = renGetDrawPortTexMapping(pdpScaled);
  const FLOAT afVertex[8] = {fW, fH, 1.0f / fW, 1.0f / fH, vMapping.x, vMapping.y, vMapping.z, vMapping.w};
  pgd->SetProgram(GFX_VERTEX_PROG, rss.rss_iVertexProgram);
  pgd->SetVertexProgramConstantsF(0, 2, afVertex);
  return renDrawUnitQuad(rss.rss_iVertexProgram);
}
