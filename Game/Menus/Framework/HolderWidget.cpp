/*
 * Makes, lays out and draws a screen's root widget, and moves the focus among a holder's direct
 * children. The root's pixel box must be computed by the layout before rendering, which cuts its
 * draw port from that box. An arrow command goes from the screen's focused widget through the
 * spatial search and back to the screen, which makes the focus change.
 */
#include "Game/Menus/Framework/HolderWidget.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include <cmath>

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
  // Widgets draw their images facing the view at about their texel size:
  // anisotropic filtering adds nothing there and costs most of the frame on
  // a software rasterizer.
  const BOOL bFlatWas = gfxSetFlatSampling(TRUE);
  CWidget::RenderTree(pwidRoot, &dpRoot);
  // Restores the earlier setting instead of FALSE, so a caller that already had flat sampling on
  // keeps it.
  gfxSetFlatSampling(bFlatWas);
}

namespace {

Vector2f RelativeCentre(const CWidget *pwid) {
  const Box2f &box = pwid->wid_boxRelative;
  return Vector2f((box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f);
}

}  // namespace

CWidget *CHolderWidget::FindSpatialTarget(const CWidget *pwidFrom, INDEX iCommand) const {
  INDEX iAxis;
  FLOAT fSign;
  switch (iCommand) {
    case MC_UP: iAxis = 1, fSign = -1.0f; break;
    case MC_DOWN: iAxis = 1, fSign = 1.0f; break;
    case MC_LEFT: iAxis = 0, fSign = -1.0f; break;
    case MC_RIGHT: iAxis = 0, fSign = 1.0f; break;
    default: return nullptr;
  }
  // Relative boxes are compared directly, which only makes sense between children of the same
  // parent.
  if (pwidFrom == nullptr || pwidFrom->GetParent() != this) return nullptr;
  const Vector2f vFrom = RelativeCentre(pwidFrom);
  CWidget *pwidBest = nullptr;
  FLOAT fBestScore = 0.0f;
  for (INDEX i = 0; i < wid_cwidWidgets.Count(); i++) {
    CWidget *pwid = wid_cwidWidgets[i];
    // Grayed children are candidates: the focus may rest on them.
    if (pwid == pwidFrom || !pwid->IsFocusable() || !pwid->IsVisible()) continue;
    const Vector2f vDelta = RelativeCentre(pwid) - vFrom;
    // The sign makes forward positive: for MC_UP a sibling 50 higher has a y delta of -50, so
    // fAlong is 50.
    const FLOAT fAlong = (iAxis == 0 ? vDelta.x : vDelta.y) * fSign;
    const FLOAT fAcross = std::fabs(iAxis == 0 ? vDelta.y : vDelta.x);
    // With fAlong 100, an fAcross of 150 passes and scores 32500, while 250 exceeds the limit of
    // 200. The negated tests also reject NaN centres.
    if (!(fAlong > 0.0f) || !(fAcross <= 2.0f * fAlong)) continue;
    const FLOAT fScore = fAcross * fAcross + fAlong * fAlong;
    // Strictly smaller: on a tie the earlier child stays.
    if (pwidBest == nullptr || fScore < fBestScore) pwidBest = pwid, fBestScore = fScore;
  }
  return pwidBest;
}

BOOL CHolderWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  if (iCommand != MC_UP && iCommand != MC_DOWN && iCommand != MC_LEFT && iCommand != MC_RIGHT) return FALSE;
  CMenuScreen *pms = GetMenuScreen();
  if (pms == nullptr) return FALSE;
  // The focused widget may be null here; the search then finds no target and the command stays
  // unhandled.
  CWidget *pwidTarget = FindSpatialTarget(pms->ms_hwidFocused.Get(), iCommand);
  if (pwidTarget == nullptr) return FALSE;
  pms->SetFocusedWidget(pwidTarget, TRUE);
  return TRUE;
}
