// The HUD's elements each frame: update, prepare, draw, the pass in the
// world's rendering, boot and commands, always in the elements' order.
#include "Game/Hud/HudEntity.h"
#include "Engine/Rendering/SimpleDrawing.h"

void CHUD::UpdateElements(BOOL bLimitedFrame) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) {
    CHudElement *phe = hud_cheHudElements[i];
    phe->Update();
    if (bLimitedFrame && !phe->he_bPreparedInLimitedFrame) continue;
    if (phe->IsVisible()) phe->PrepareRender();
  }
}

void CHUD::Render(CDrawPort *pdp, BOOL bLimitedFrame, FLOAT fValue) {
  if (pdp == nullptr) return;
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) {
    CHudElement *phe = hud_cheHudElements[i];
    if (bLimitedFrame && !phe->he_bPreparedInLimitedFrame) continue;
    if (phe->IsVisible()) phe->Render(fValue);
  }
}

void CHUD::RenderElements3D(void) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->Render3D();
}

void CHUD::BootElements(void) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->Boot();
}

void CHUD::SendCommand(INDEX iCommand) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->OnHudCommand(iCommand);
}
