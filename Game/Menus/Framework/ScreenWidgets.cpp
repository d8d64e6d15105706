// What a screen does with its widget tree: makes its root, lays it out for
// the client size and draws it between the decorations.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/Canvas.h"

CMenuScreen::~CMenuScreen() {
  delete ms_pwidRoot;
  ms_pwidRoot = nullptr;
}

void CMenuScreen::CreateRootWidget(void) {
  delete ms_pwidRoot;
  ms_pwidRoot = new CWidget;
  ms_pwidRoot->wid_pmsScreen = this;
  ms_pwidRoot->SetRelativeBox(Box2f(0, 0, (FLOAT)ms_vClientSize.x, (FLOAT)ms_vClientSize.y));
}

void CMenuScreen::LayoutRoot(void) {
  if (ms_pwidRoot == nullptr) return;
  // The root covers the whole client area.
  ms_pwidRoot->SetRelativeBox(Box2f(0, 0, (FLOAT)ms_vClientSize.x, (FLOAT)ms_vClientSize.y));
  ms_pwidRoot->GetAbsoluteBox();
}

void CMenuScreen::Render(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  if (ms_pmsUnderlay != nullptr) ms_pmsUnderlay->Render(pdp);
  if (ms_pwidRoot != nullptr) {
    CGfxDevice *pgd = gfx_pGfxDevice;
    if (pgd != nullptr) pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    const Box2f &box = ms_pwidRoot->GetAbsoluteBox();
    CDrawPort dpRoot;
    pdp->GetSubDrawPort(dpRoot, Box2l((SLONG)box.x0, (SLONG)box.y0, (SLONG)box.x1, (SLONG)box.y1));
    ms_pwidRoot->Render(&dpRoot);
  }
  if (ms_pmsOverlay != nullptr) ms_pmsOverlay->Render(pdp);
}
