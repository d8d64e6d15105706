/*
 * Draws a surface with one texture and one colour, without GPU programs.
 */
#include "Shaders/DrawWithoutPrograms.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SimpleSurfaceDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"

INDEX shaDrawTexturedWithoutPrograms(CTexture *ptx, const IDENT &idUVMap, const FLOAT afColor[4]) {
  gfx_pGfxDevice->ResetStreams(0xFFFF);
  shaBindStream(GFU_SSI_POS, SHA_POSITION);
  // Without a usable texture or UV map the coordinate stream is given -1, so the draw does not
  // depend on coordinates.
  if (!shaBindStandardTexture(0, ptx, idUVMap, TRUE, GFX_ROLE_DIFFUSE, GFU_SSI_TEX)) {
    shaBindStream(GFU_SSI_TEX, -1);
  }
  return shaDrawSurfaceWithSimpleShader(FALSE, afColor);
}
