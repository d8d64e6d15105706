// Passing a mouse event down a widget tree.
#include "Game/Menus/Framework/Widget.h"

void CWidget::DeliverMouseEvent(CWidget *pwid, INDEX iEvent, const Vector2f &vPoint) {
  // A grayed widget keeps the event from all it holds.
  if (pwid == nullptr || !pwid->IsEnabled()) return;
  const BOOL bScroll = iEvent == WME_MOUSE_SCROLL_UP || iEvent == WME_MOUSE_SCROLL_DOWN;
  if ((pwid->IsFocusable() && pwid->IsVisible()) || bScroll) pwid->OnMouseEvent(iEvent, vPoint);
  // Every child under the point, not only the topmost; by index, as a
  // handler may change the children.
  for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) {
    CWidget *pwidChild = pwid->wid_cwidWidgets[i];
    if (!pwidChild->IsEnabled()) continue;
    const Box2l &box = pwidChild->wid_boxAbsolute;
    const BOOL bInside = vPoint.x >= (FLOAT)box.x0 && vPoint.x <= (FLOAT)box.x1 && vPoint.y >= (FLOAT)box.y0 &&
                         vPoint.y <= (FLOAT)box.y1;
    if (!bInside) continue;
    const Vector2l vOffset = GetScrollOffsetPixels(pwidChild);
    const Vector2f vInChild(vPoint.x - (FLOAT)box.x0 - (FLOAT)vOffset.x, vPoint.y - (FLOAT)box.y0 - (FLOAT)vOffset.y);
    DeliverMouseEvent(pwidChild, iEvent, vInChild);
  }
}
