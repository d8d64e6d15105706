// The HUD's passes each frame: step and draw over the view, and the pass
// during the owner's 3D view render, always in the elements' order.
#include "Game/Hud/Core/HudEntity.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/Canvas.h"

void CHUD::Render(BOOL bCameraView, FLOAT fCameraAspect) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawPort *pdpFull = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  if (pdpFull == nullptr) return;
  // The old records went with a replaced database.
  if (hud_hhedApplied.Get() != hudGetElementsParamsDatabase()) ReapplyParams();
  gfxPushDrawPort(nullptr, 0);
  gfxResetViewTransform();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  // The HUD draws its textures at about their texel size.
  const BOOL bFlatWas = gfxSetFlatSampling(TRUE);
  // The copy lives through the pass only.
  CDrawPort dpCamera = *pdpFull;
  if (bCameraView) dpCamera.FitToAspectRatio(fCameraAspect);
  // Each frame stacks its elements anew: a stack left over from the last
  // frame would push them further down every frame.
  hud_vFirstRelElmPos = Vector2f(0, 0);
  hud_fVerticalOffset = 0.0f;
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) {
    CHudElement *phe = hud_cheHudElements[i];
    phe->Step();
    if (!phe->he_bIsVisible) continue;
    if (bCameraView) {
      // A mode out of its values (stored data) draws nothing, as not rendered.
      const INDEX iMode = (INDEX)phe->he_hcrmRenderOnCamera;
      if (iMode == HCRM_RENDER_IN_NORMAL_DRAWPORT) {
        pgd->SetDrawPort(pdpFull, 0);
      } else if (iMode == HCRM_RENDER_IN_CAMERA_DRAWPORT) {
        pgd->SetDrawPort(&dpCamera, 0);
      } else {
        continue;
      }
    }
    gfxResetViewTransform();
    phe->Render(&hud_vFirstRelElmPos, &hud_fVerticalOffset);
  }
  gfxSetFlatSampling(bFlatWas);
  gfxPopViewTransform(0);
}

void CHUD::RenderInView(BOOL bCameraView) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) {
    CHudElement *phe = hud_cheHudElements[i];
    phe->PrepareInView();
    if (!phe->he_bIsVisible) continue;
    if (bCameraView && phe->he_hcrmRenderOnCamera == HCRM_NOT_RENDERED) continue;
    phe->RenderInView();
  }
}
