/*
 * Draws the baked corner of a canvas over the current draw port through a shader pair, or has the
 * device copy it when that pair does not exist. The start function makes the programs and the stop
 * function releases them; the copy function checks their indices on each call, so it also works
 * before the start.
 */
#include "Engine/Rendering/ModelGroups/ExpandEdges.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Rendering/Canvas.h"

INDEX ren_iExpandEdgesVertexProgram = 0;
INDEX ren_iExpandEdgesPixelProgram = 0;

void renStartRenderingCacheExpandEdges(void) {
  // Below this version both indices stay 0, which is what selects the plain copy later.
  if (gfx_iPixelProgramVersion < 30) return;
  shaCreateProgramPair("Engine/Rendering/Shaders/RenderingCache_ExpandEdges.sh", "mainVS", "mainPS", "",
                       ren_iExpandEdgesVertexProgram, ren_iExpandEdgesPixelProgram);
}

void renStopRenderingCacheExpandEdges(void) {
  shaReleaseProgramPair(ren_iExpandEdgesVertexProgram, ren_iExpandEdgesPixelProgram);
}

void renCopyExpandedEdges(CCanvas *pcvSource, PIX pixBakedWidth, PIX pixBakedHeight) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Refusing an empty source here also keeps its width and height from being divided by as zero
  // further down.
  if (pgd == nullptr || pcvSource == nullptr || pcvSource->cv_pixWidth <= 0 || pcvSource->cv_pixHeight <= 0) return;
  const FLOAT fSW = (FLOAT)pcvSource->cv_pixWidth, fSH = (FLOAT)pcvSource->cv_pixHeight;
  if (ren_iExpandEdgesVertexProgram == 0 || ren_iExpandEdgesPixelProgram == 0) {
    CDrawPort *pdp = pgd->gd_pdpCurrent;
    if (pdp == nullptr || pdp->dp_pcvCanvas == nullptr) return;
    const SLONG aslSource[4] = {0, 0, pixBakedWidth, pixBakedHeight};
    // The target is the full rectangle of the draw port, so a region of another size is stretched
    // to it.
    const SLONG aslTarget[4] = {pdp->dp_slFullLeft, pdp->dp_slFullTop, pdp->dp_slFullRight, pdp->dp_slFullBottom};
    pgd->CopyCanvas(pcvSource, aslSource, GFX_FACE_NONE, pdp->dp_pcvCanvas, aslTarget, GFX_FACE_NONE, FALSE, 0);
    return;
  }

  pgd->SetCullFace(GFX_NONE);
  pgd->SetObjectPlacement(Matrix34f::Identity());
  pgd->SetViewPlacement(Matrix34f::Identity());
  Matrix44f mProjection;
  // Maps 0 .. 1 to the whole draw port, so the unit quad below covers it at whatever size it has.
  mthMakeOrthographicMatrix(mProjection, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -1.0f);
  pgd->SetProjection(mProjection);
  // Comes after the three transforms, because the constants are built from them.
  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);

  // The bake may fill only part of the source: 256 texels of a canvas 1024 wide give fU = 0.25.
  const FLOAT fU = (FLOAT)pixBakedWidth / fSW, fV = (FLOAT)pixBakedHeight / fSH;
  const Vector3f avPositions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const Vector3f avTexCoords[4] = {{0, 0, 0}, {fU, 0, 0}, {fU, fV, 0}, {0, fV, 0}};
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(0, avPositions, GFX_FLOAT3, sizeof(avPositions), sizeof(Vector3f));
  pgd->SetStreamFromMemory(1, avTexCoords, GFX_FLOAT3, sizeof(avTexCoords), sizeof(Vector3f));

  pgd->DisableAlphaBlend();
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableDepthTest();
  pgd->SetProgram(GFX_VERTEX_PROG, ren_iExpandEdgesVertexProgram);
  pgd->SetProgram(GFX_PIXEL_PROG, ren_iExpandEdgesPixelProgram);
  pgd->SetTexture(0, pcvSource->GetTextureHandle(), FALSE);
  // Nearest sampling returns texels unmixed; a linear filter would blend empty texels into the
  // baked ones at the border.
  pgd->SetTextureFiltering(0, GFX_NEAREST_NEAREST_NONE, 1, 0.0f);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  // Two constants of four floats: one texel to the side, then one texel down. A 512 x 256 source
  // gives 1/512 and 1/256.
  const FLOAT afSteps[8] = {1.0f / fSW, 0, 0, 0, 0, 1.0f / fSH, 0, 0};
  pgd->SetPixelProgramConstantsF(0, 2, afSteps);
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  // Culling is set to GFX_BACK whatever it was on entry; transforms, programs, blending and depth
  // test stay as set here, so the caller must set what it draws with next.
  pgd->SetCullFace(GFX_BACK);
}
