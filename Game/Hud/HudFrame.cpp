// The HUD's elements each frame: update, prepare, draw, the pass in the
// world's rendering, boot and commands, always in the elements' order.
#include "Game/Hud/HudEntity.h"
#include "Game/Hud/HudElementParams.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"

void CHUD::UpdateElements(BOOL bLimitedFrame) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) {
    CHudElement *phe = hud_cheHudElements[i];
    phe->Update();
    // The test comes after Update, so an element left out of a limited frame still advances its
    // own state.
    if (bLimitedFrame && !phe->he_bPreparedInLimitedFrame) continue;
    if (phe->IsVisible()) phe->PrepareRender();
  }
}

void CHUD::Render(CDrawPort *pdp, BOOL bLimitedFrame, FLOAT fValue, BOOL bCameraView, FLOAT fCameraAspect) {
  if (pdp == nullptr) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  const BOOL bSwitchPorts = bCameraView && pgd != nullptr;
  // A copy is narrowed, so the caller's draw port keeps its shape for the elements that draw in
  // the normal one.
  CDrawPort dpCamera = *pdp;
  dpCamera.FitToAspectRatio(fCameraAspect);
  if (bSwitchPorts) gfxPushDrawPort(nullptr, 0);
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) {
    CHudElement *phe = hud_cheHudElements[i];
    // The same test as in UpdateElements: with the same bLimitedFrame in both calls, an element
    // whose preparation was skipped is not drawn.
    if (bLimitedFrame && !phe->he_bPreparedInLimitedFrame) continue;
    if (!phe->IsVisible()) continue;
    if (bCameraView) {
      // A mode out of its values (stored data) draws nothing, as not rendered.
      const INDEX iMode = (INDEX)phe->he_hcrmRenderOnCamera;
      if (iMode != HCRM_RENDER_IN_NORMAL_DRAWPORT && iMode != HCRM_RENDER_IN_CAMERA_DRAWPORT) continue;
      if (bSwitchPorts) {
        // Neighbouring elements may use different modes, so the port is chosen again for each one,
        // and the view transform is reset after the switch.
        pgd->SetDrawPort(iMode == HCRM_RENDER_IN_CAMERA_DRAWPORT ? &dpCamera : pdp, 0);
        gfxResetViewTransform();
      }
    }
    phe->Render(fValue);
  }
  if (bSwitchPorts) gfxPopViewTransform(0);
}

// Visibility is not tested here, so an element's Render3D has to decide for itself whether to
// draw.
void CHUD::RenderElements3D(void) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->Render3D();
}

void CHUD::BootElements(void) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->Boot();
}

// Every element gets the command; none can consume it and stop the rest.
void CHUD::SendCommand(INDEX iCommand) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->OnHudCommand(iCommand);
}
