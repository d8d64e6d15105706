#include "Engine/Rendering/FastLights/FastLightEdges.h"
#include "Engine/Rendering/FastLights/FastLightRenCmd.h"
#include "Engine/Rendering/Passes/FullScreenPass.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/GfxStartup.h"

// A copy of the resolved rectangle in a leased canvas of its size.
static CCanvas *SceneCopy(CGfxDevice *pgd, CDrawPort *pdpResolved) {
  const PIX pixW = pdpResolved->GetFullWidth(), pixH = pdpResolved->GetFullHeight();
  const ULONG ulLease = renLeaseTextureCanvas(renMakeLeaseKey(pixW, pixH, REN_LEASEKEY_FASTLIGHTEDGES), pixW, pixH,
                                              FALSE, pdpResolved->dp_pcvCanvas->GetFormat(), GFX_FORMAT_NONE, 1, 0.0f,
                                              nullptr);
  CCanvas *pcv = renGetLeasedCanvas(ulLease);
  if (pcv == nullptr || !pgd->CopyDrawPort(pdpResolved, pcv->cv_pdpDrawPort, FALSE)) return nullptr;
  return pcv;
}

BOOL renFixFastLightEdges(CDrawPort *pdpResolved) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const SFastLightShaderService &fls = ren_flsFastLightShader;
  const INDEX iVertexProgram = fls.fls_iFixEdgesVS, iPixelProgram = fls.fls_aiPixelPrograms[FLS_FIXEDGES_PS];
  if (!ren_bFixFastLightsEdges || renDebugViewMode == RSM_OVERDRAW || gfx_iPixelProgramVersion < 30) return FALSE;
  if (pgd == nullptr || iVertexProgram == 0 || iPixelProgram == 0) return FALSE;
  if (pdpResolved == nullptr || pdpResolved->dp_pcvCanvas == nullptr) return FALSE;
  if (pdpResolved->GetFullWidth() <= 0 || pdpResolved->GetFullHeight() <= 0) return FALSE;
  CCanvas *pcvLights = renGetFastLightBufferOfThisFrame();
  if (pcvLights == nullptr || pcvLights->cv_pixWidth <= 0 || pcvLights->cv_pixHeight <= 0) return FALSE;

  // GL cannot sample a texture while drawing into it: the scene is read
  // from a copy of the resolved rectangle.
  CDrawPort *pdpScene = pdpResolved;
  if (gfx_gaCurrentAPI == GFX_API_OGL) {
    CCanvas *pcvCopy = SceneCopy(pgd, pdpResolved);
    if (pcvCopy == nullptr) return FALSE;
    pdpScene = pcvCopy->cv_pdpDrawPort;
  }
  const INDEX iScene = pdpScene->dp_pcvCanvas->GetTextureHandle();
  const INDEX iLights = pcvLights->GetTextureHandle();
  if (iScene == 0 || iLights == 0) return FALSE;

  // Texel size and pixel offset of the light buffer: on GL pixel and texel
  // centres coincide, elsewhere the quad is shifted by half a texel.
  const FLOAT fTexelW = 1.0f / (FLOAT)pcvLights->cv_pixWidth, fTexelH = 1.0f / (FLOAT)pcvLights->cv_pixHeight;
  const BOOL bCentred = gfx_gaCurrentAPI == GFX_API_OGL;
  const FLOAT afTexel[4] = {fTexelW, fTexelH, bCentred ? 0.0f : 0.5f * fTexelW, bCentred ? 0.0f : 0.5f * fTexelH};
  // The scene's coordinates: its rectangle within its canvas, never past
  // the last texel centre of the light buffer.
  const Vector4f vMapping = renGetDrawPortTexMapping(pdpScene);
  const FLOAT afPixel[8] = {vMapping.x, vMapping.y, vMapping.z, vMapping.w,
                            1.0f - 0.5f * fTexelW, 1.0f - 0.5f * fTexelH, 0.0f, 0.0f};

  CDrawPort *pdpPrevious = pgd->gd_pdpCurrent;
  const SFastLightStates fs(pgd);
  pgd->SetDrawPort(pdpResolved, 0);
  renSetFullScreenPassStates();
  pgd->SetProgram(GFX_VERTEX_PROG, iVertexProgram);
  pgd->SetVertexProgramConstantsF(0, 1, afTexel);
  pgd->SetProgram(GFX_PIXEL_PROG, iPixelProgram);
  pgd->SetPixelProgramConstantsF(0, 2, afPixel);
  pgd->SetTexture(1, iLights, FALSE);
  pgd->SetTextureWrapping(1, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->SetTextureFiltering(1, GFX_NEAREST, 1, 0.0f);
  pgd->SetTexture(2, iScene, FALSE);
  pgd->SetTextureWrapping(2, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->SetTextureFiltering(2, GFX_NEAREST, 1, 0.0f);
  const BOOL bDrawn = renDrawUnitQuad(iVertexProgram);
  pgd->SetDrawPort(pdpPrevious, 0);
  fs.Restore(pgd);
  return bDrawn;
}
