// The mouse on its way from the menu state to the top screen and down its
// widget tree.
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"

INDEX menGetMouseEvent(INDEX iWindowKind) {
  switch (iWindowKind) {
  case WMC_MOVE: return WME_MOUSE_MOVE;
  case WMC_WHEEL_UP: return WME_MOUSE_SCROLL_UP;
  case WMC_WHEEL_DOWN: return WME_MOUSE_SCROLL_DOWN;
  case WMC_LEFT_DOWN: return WME_LMOUSE_DOWN;
  case WMC_LEFT_DOUBLE: return WME_LMOUSE_DOWN2X;
  case WMC_LEFT_UP: return WME_LMOUSE_UP;
  case WMC_RIGHT_DOWN: return WME_RMOUSE_DOWN;
  case WMC_RIGHT_DOUBLE: return WME_RMOUSE_DOWN2X;
  case WMC_RIGHT_UP: return WME_RMOUSE_UP;
  default: return -1;
  }
}

BOOL menOnMouseEventFromState(INDEX iWindowKind) {
  const INDEX iEvent = menGetMouseEvent(iWindowKind);
  if (iEvent < 0) return FALSE;
  CMenuScreen *pms = menGetActiveScreen();
  if (pms == nullptr) return TRUE;
  menSetInputMode(MEN_INPUT_MODE_MOUSE);
  CMenuFramework *pmf = menGetFramework();
  if (pmf != nullptr) {
    pmf->mf_tmLastActivity = timGetRealTime();
    pmf->mf_pwidLastMouseEvent = pmf->mf_pwidPointerTarget;
  }
  // A click while the game is still setting up would act on a game that
  // is not there yet.
  if (iEvent == WME_LMOUSE_DOWN || iEvent == WME_LMOUSE_DOWN2X) {
    const CProjectInstance *ppi = prjGetProjectInstance();
    if (ppi == nullptr || !ppi->pi_bStartedUp) return TRUE;
  }
  pms->OnMouseEvent(iEvent);
  return TRUE;
}

void CMenuScreen::OnMouseEvent(INDEX iEvent) {
  if (iEvent == WME_LMOUSE_DOWN) {
    const CWidget *pwidFocused = GetFocusedWidget();
    if (pwidFocused != nullptr && !pwidFocused->IsEnabled()) {
      menPlayErrorSound();
      return;
    }
  }
  if (iEvent == WME_RMOUSE_DOWN || iEvent == WME_RMOUSE_DOWN2X) {
    DispatchEvent(MC_BACK, 0);
    return;
  }
  const CProjectInstance *ppi = prjGetProjectInstance();
  if (ms_pwidRoot == nullptr || ppi == nullptr) return;
  const Vector2l vMouse(ppi->pi_pixMouseX, ppi->pi_pixMouseY);
  // A capturing widget takes everything, relative to its own box.
  if (CWidget *pwidTarget = ms_hwidMouseTarget.Get()) {
    const Box2l box = widGetScreenBox(pwidTarget);
    CWidget::DeliverMouseEvent(pwidTarget, iEvent,
                               Vector2f((FLOAT)((SQUAD)vMouse.x - box.x0), (FLOAT)((SQUAD)vMouse.y - box.y0)));
    return;
  }
  if (ms_hwidKeyboardTarget.Get() == nullptr) FocusWidgetAt(vMouse, TRUE);
  // The widgets may have changed the tree under the focus walk.
  CWidget *pwidRoot = ms_pwidRoot;
  if (pwidRoot == nullptr) return;
  const Box2l &boxRoot = pwidRoot->wid_boxAbsolute;
  CWidget::DeliverMouseEvent(pwidRoot, iEvent,
                             Vector2f((FLOAT)((SQUAD)vMouse.x - boxRoot.x0), (FLOAT)((SQUAD)vMouse.y - boxRoot.y0)));
  if (iEvent == WME_LMOUSE_DOWN) {
    CWidget *pwidFocused = GetFocusedWidget();
    if (pwidFocused != nullptr && pwidFocused->IsMarkable() && !pwidFocused->IsMarked()) {
      MarkWidgetInGroup(pwidFocused, pwidFocused->wid_pidPreferredMarkedGroup);
    }
  }
}
