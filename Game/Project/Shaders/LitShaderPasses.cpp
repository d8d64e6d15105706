/*
 * Serves the lit shaders in three situations: baking into a light map, adding lights after a first
 * pass, and drawing without programs. The bake start replaces the device's projection and hands
 * the old one to the caller, who needs it to put the projection back. The light passes set only
 * the pixel side, so they rely on the vertex program, its constants and the streams that the first
 * pass left bound.
 */
#include "Game/Project/Shaders/LitShaderPasses.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SimpleSurfaceDrawing.h"
#include "Engine/Graphics/Texture/Texture.h"

// The mask keeps bits 4 to 6: flags 0x41 give 0x40 and count as empty, while 0x51 gives 0x50 and
// is drawn.
BOOL prjIsEmptyBake(ULONG ulRenderFlags) { return (ulRenderFlags & 0x70UL) == 0x40UL; }

// Without the baking bit the texel flag doesn't matter: 0x10000 gives TRUE, 0x10001 gives FALSE.
BOOL prjBakeTakesLightPasses(ULONG ulRenderFlags) {
  return (ulRenderFlags & PRJ_RENDER_BAKING) == 0 || (ulRenderFlags & PRJ_RENDER_BAKE_RGBE) == 0;
}

BOOL prjBeginShadowBake(const char *strPrefix, const CShaderArgs &sa, INDEX iPositionInput, Matrix44f &mSaved) {
  static const IDENT idShadow("Shadow");
  const INDEX iShadowChannel = shaFindMapChannel(idShadow);
  if (iShadowChannel < 0) {
    const CShaderArgs *psaDrawn = shaGetRenderedArgs();
    const CString strMessage = CString::PrintF("Cannot bake (%1) because \"Shadow\" UV-map doesn't exist",
                                               shaObjectText(psaDrawn != nullptr ? psaDrawn : &sa));
    shaReportShaderProblem(strPrefix, strMessage, nullptr);
    return FALSE;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  shaBindStream(0, iShadowChannel);
  shaBindStream(iPositionInput, SHA_POSITION);
  // Left 0, right 1, bottom 0, top 1, near 0, far -1.
  mSaved = pgd->gd_mProjection;
  // Each axis becomes 2 * v - 1, so 0 goes to -1, 0.5 to 0 and 1 to 1, and the unit square fills
  // the whole target.
  pgd->SetProjection(Matrix44f(2, 0, 0, -1, 0, 2, 0, -1, 0, 0, 2, -1, 0, 0, 0, 1));
  // Triangles mirrored in the UV map have reversed winding, and culling would leave holes in the
  // bake.
  pgd->SetCullFace(GFX_NONE);
  return TRUE;
}

INDEX prjDrawLightPasses(const INDEX *aiPixelPrograms, INDEX iBaseIndex, INDEX iVertexProgram, FLOAT *afPixel,
                         INDEX ctRegisters, const BOOL abBools[3], ULONG ulRenderFlags) {
  if (shaGetCurrentLightKind() == 0) return 0;
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->DisableDepthWrite();
  pgd->SetDepthFunction(GFX_EQUAL);
  pgd->SetBlendFunction(GFX_ONE, GFX_ONE);
  pgd->EnableAlphaBlend();
  INDEX ctDraws = 0, iCode;
  // A register is four floats, hence the factor 4. Each call sets up another light in afPixel, so
  // the constants must be uploaded again for each pass; code 0 ends the loop.
  while ((iCode = shaSetupNextLight(14, afPixel + 29 * 4, afPixel + 33 * 4, ulRenderFlags)) != 0) {
    const INDEX iPixelProgram = aiPixelPrograms[iBaseIndex + iCode];
    // Skips just this light; the loop still goes on to the next one.
    if (!shaCanDrawWithPrograms(iVertexProgram, iPixelProgram)) continue;
    pgd->SetProgram(GFX_PIXEL_PROG, iPixelProgram);
    pgd->SetPixelProgramConstantsF(0, ctRegisters, afPixel);
    pgd->SetPixelProgramConstantsB(0, 3, abBools);
    shaScissorToCurrentLight();
    ctDraws += shaDrawSurface();
  }
  shaEndLightScissor();
  return ctDraws;
}

INDEX prjDrawWithoutPrograms(CTexture *ptx, const IDENT &idUVMap) {
  gfx_pGfxDevice->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  if (!shaBindStandardTexture(0, ptx, idUVMap, TRUE, GFX_ROLE_DIFFUSE, 2)) shaBindStream(2, -1);
  static const FLOAT afWhite[4] = {1, 1, 1, 1};
  return shaDrawSurfaceWithSimpleShader(FALSE, afWhite);
}

BOOL prjBindShadeTexture(INDEX iSampler, CTexture *ptx, const IDENT &idUVMap, BOOL bSRGB, INDEX iInput) {
  if (shaBindStandardTexture(iSampler, ptx, idUVMap, bSRGB, GFX_ROLE_SHADE, iInput)) return TRUE;
  gfx_pGfxDevice->SetTexture(iSampler, gfx_aiDefaultTextures[GFX_TEX_GREY], bSRGB);
  return FALSE;
}

void prjAppendLightMapping(CTexture *ptxLight, CShaderInstanceStack &asInstances) {
  const Vector4f vMapping = ptxLight != nullptr ? ptxLight->GetUVMapping() : Vector4f(1, 1, 0, 0);
  const INDEX iLast = asInstances.Count();
  asInstances.SetCount(iLast + 1);
  // The row is written only if the stack really grew, so a failed SetCount doesn't lead to a write
  // past its end.
  if (asInstances.Count() == iLast + 1) asInstances[iLast] = vMapping;
}
