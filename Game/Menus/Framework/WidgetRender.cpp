// Drawing a widget tree: each widget into the sub draw port of its box, its
// children moved by its scroll offset and clipped to it.
#include "Game/Menus/Framework/Widget.h"
#include "Engine/Rendering/Canvas.h"
#include <algorithm>
#include <cstdint>

void CWidget::Render(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  // The content's full size moved by the scroll offset, covering at least
  // what is visible; the visible part stays.
  const Vector2l vContent = GetVisibleContentSize(this);
  const Vector2l vOffset = GetScrollOffsetPixels(this);
  // In 64 bits: an offset far out must not wrap round.
  auto Clamp = [](SQUAD sq) { return (SLONG)std::clamp<SQUAD>(sq, INT32_MIN, INT32_MAX); };
  const SQUAD sqLeft = (SQUAD)pdp->dp_slFullLeft + vOffset.x, sqTop = (SQUAD)pdp->dp_slFullTop + vOffset.y;
  const SLONG slLeft = Clamp(sqLeft), slTop = Clamp(sqTop);
  const SLONG slRight = Clamp(sqLeft + std::min(pdp->GetFullWidth(), vContent.x));
  const SLONG slBottom = Clamp(sqTop + std::min(pdp->GetFullHeight(), vContent.y));
  pdp->dp_slFullLeft = std::min(slLeft, pdp->dp_slVisLeft);
  pdp->dp_slFullTop = std::min(slTop, pdp->dp_slVisTop);
  pdp->dp_slFullRight = std::max(slRight, pdp->dp_slVisRight);
  pdp->dp_slFullBottom = std::max(slBottom, pdp->dp_slVisBottom);
}

void CWidget::RenderTree(CWidget *pwid, CDrawPort *pdp) {
  if (pwid == nullptr || pdp == nullptr || !pwid->IsVisible()) return;
  const Vector2l vSize = widPixelBoxSize(pwid->wid_boxAbsolute);
  if (vSize.x <= 0 || vSize.y <= 0) return;
  pwid->Render(pdp);
  const SLONG slOffsetY = GetScrollOffsetPixels(pwid).y;
  const SLONG slHeight = vSize.y;
  // Children are kept top to bottom: those above the view are skipped, the
  // first below it ends the walk.
  for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) {
    CWidget *pwidChild = pwid->wid_cwidWidgets[i];
    const Box2l &boxChild = pwidChild->wid_boxAbsolute;
    if ((SQUAD)boxChild.y1 + slOffsetY < 0) continue;
    if ((SQUAD)boxChild.y0 + slOffsetY > slHeight) break;
    CDrawPort dpChild;
    pdp->GetSubDrawPort(dpChild, boxChild);
    // Wholly clipped away (beside the view): nothing of it can show.
    if (dpChild.GetVisibleWidth() <= 0 || dpChild.GetVisibleHeight() <= 0) continue;
    RenderTree(pwidChild, &dpChild);
  }
}
