#include "Engine/Rendering/WorldDepth.h"
#include "Engine/Graphics/Device/GfxDepthReading.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

FLOAT *renRenderWorldDepth(PIX &pixWidth, PIX &pixHeight) {
  pixWidth = pixHeight = 0;
  CGfxDevice *pgd = gfx_pGfxDevice;
  CWorld *pwo = wldGetCurrentWorld();
  CRenderingDomain *prd = pwo != nullptr ? pwo->wo_prdRendering : nullptr;
  // Without a world there is no depth to bake (an empty map would read as
  // ground at the far plane everywhere).
  if (pgd == nullptr || pgd->gd_pcvCurrent == nullptr || prd == nullptr) return nullptr;
  pgd->Clear(GFX_DEPTH_BUFFER, 0, 0, -1, -1, 0, 1.0f, 0);
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->SetDepthFunction(GFX_LESS_EQUAL);
  for (INDEX i = 0; i < prd->rd_creRenderables.Count(); i++) {
    CRenderable *pre = prd->rd_creRenderables[i];
    // Children draw through their parents; editor-only things are not part
    // of the level.
    if (pre == nullptr || pre->IsHidden() || (pre->as_ulFlags & (ASF_CHILD_RENDERABLE | ASF_EDITOR_RENDERABLE))) {
      continue;
    }
    pre->RenderDepth(0.0f, 0.0f, nullptr, FALSE);
  }
  // What the renderables drew must be in the buffer before it is read.
  pgd->Finish(FALSE);
  return gfxGrabCanvasDepth(pgd->gd_pcvCurrent, pixWidth, pixHeight);
}
