#include "Game/Menus/Framework/HolderWidget.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/Canvas.h"

CHolderWidget *widNewRootWidget(CMenuScreen *pms) {
  CHolderWidget *pwid = new CHolderWidget;
  pwid->SetFocusable(FALSE);
  pwid->SetRelativeBox(Box2f(0, 0, 1000000, 1000000));
  pwid->SetMenuScreen(pms);
  return pwid;
}

void widLayOutRoot(CWidget *pwidRoot) {
  if (pwidRoot == nullptr) return;
  pwidRoot->wid_boxAbsolute = CWidget::GetPixelBoxInParent(pwidRoot);
  pwidRoot->Layout();
}

void widRenderRoot(CWidget *pwidRoot, CDrawPort *pdp) {
  if (pwidRoot == nullptr || pdp == nullptr) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr) pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  CDrawPort dpRoot;
  pdp->GetSubDrawPort(dpRoot, pwidRoot->wid_boxAbsolute);
  CWidget::RenderTree(pwidRoot, &dpRoot);
}
