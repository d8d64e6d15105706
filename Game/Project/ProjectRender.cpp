/*
 * Draws one frame in a fixed order: textures to pretouch, then shaders, then the instance's own
 * RenderStep, which runs even when the draw port is null.
 */
#include "Game/Project/ProjectInstance.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderPrecompile.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"

void CProjectInstance::Render(CDrawPort *pdp) {
  if (pdp != nullptr && gfx_bTexturePretouching && pdp->GetFullWidth() > 0 && pdp->GetFullHeight() > 0) {
    // This scope ends with its block, before the shader pass or RenderStep begins.
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    texPretouchTextures(Box2l(0, 0, pdp->GetFullWidth(), pdp->GetFullHeight()));
  }
  if (pdp != nullptr && gfx_iShaderPretouching == 1) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, 0);
    shaPretouchShaders();
  }
  RenderStep(pdp);
}
