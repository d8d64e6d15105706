// Which widgets of a tree glow, where they are on the screen, and their
// order.
#include "Game/Menus/Framework/Glow/WidgetGlow.h"
#include "Game/Menus/Framework/Widget.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

SLONG CollectClampToLong(SQUAD sq) { return (SLONG)std::clamp<SQUAD>(sq, INT32_MIN, INT32_MAX); }

BOOL IsGlowingWidget(const CWidget *pwid) {
  if (!(pwid->wid_wsStates & WS_GLOWABLE)) return FALSE;
  return pwid->wid_iGlowCounter > 0 || pwid->GetPulseIntensity() > 0.0f;
}

Box2l GlowIntersection(const Box2l &boxA, const Box2l &boxB) {
  return Box2l(std::max(boxA.x0, boxB.x0), std::max(boxA.y0, boxB.y0), std::min(boxA.x1, boxB.x1),
               std::min(boxA.y1, boxB.y1));
}

// The widget at its place on the screen and clipped to its ancestors; its
// children as rendering visits them, moved by its scroll offset.
void CollectGlowTree(CWidget *pwid, const Box2l &boxScreen, const Box2l &boxClip, std::vector<SWidgetGlowEntry> &awge) {
  if (!pwid->IsVisible()) return;
  const Vector2l vSize = widPixelBoxSize(pwid->wid_boxAbsolute);
  if (vSize.x <= 0 || vSize.y <= 0) return;
  if (IsGlowingWidget(pwid)) {
    SWidgetGlowEntry &wge = awge.emplace_back();
    wge.wge_pwid = pwid;
    wge.wge_boxScreen = boxScreen;
    wge.wge_boxClipped = boxClip;
    wge.wge_boxGlow = boxClip;
    return;
  }
  const Vector2l vOffset = CWidget::GetScrollOffsetPixels(pwid);
  const SQUAD sqOriginX = (SQUAD)boxScreen.x0 + vOffset.x, sqOriginY = (SQUAD)boxScreen.y0 + vOffset.y;
  for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) {
    CWidget *pwidChild = pwid->wid_cwidWidgets[i];
    const Box2l &boxChild = pwidChild->wid_boxAbsolute;
    // The culling of rendering: children lie top to bottom.
    if ((SQUAD)boxChild.y1 + vOffset.y < 0) continue;
    if ((SQUAD)boxChild.y0 + vOffset.y > vSize.y) break;
    const Box2l boxChildScreen(CollectClampToLong(sqOriginX + boxChild.x0), CollectClampToLong(sqOriginY + boxChild.y0),
                               CollectClampToLong(sqOriginX + boxChild.x1), CollectClampToLong(sqOriginY + boxChild.y1));
    const Box2l boxChildClip = GlowIntersection(boxClip, boxChildScreen);
    if (boxChildClip.x1 <= boxChildClip.x0 || boxChildClip.y1 <= boxChildClip.y0) continue;
    CollectGlowTree(pwidChild, boxChildScreen, boxChildClip, awge);
  }
}

// What the ordering reads: a widget that cannot be clicked glows fully.
FLOAT GlowOrderingIntensity(const CWidget *pwid) {
  if (!pwid->IsFocusable() || !pwid->IsVisible()) return 1.0f;
  // A pulse frequency read from a file may be anything: no NaN may reach the sort.
  const FLOAT fIntensity = pwid->GetPulseIntensity();
  return std::isfinite(fIntensity) ? fIntensity : 0.0f;
}

}  // namespace

void menPrepareGlowRects(CWidget *pwidRoot, PIX pixWidth, PIX pixHeight, std::vector<SWidgetGlowEntry> &awge) {
  awge.clear();
  if (pwidRoot == nullptr) return;
  const Box2l boxView(0, 0, std::max<PIX>(pixWidth, 0), std::max<PIX>(pixHeight, 0));
  const Box2l &boxRoot = pwidRoot->wid_boxAbsolute;
  CollectGlowTree(pwidRoot, boxRoot, GlowIntersection(boxView, boxRoot), awge);
  menSortWidgetGlows(awge);
}

void menSortWidgetGlows(std::vector<SWidgetGlowEntry> &awge) {
  // The intensities are read once: the pulse runs on while sorting.
  std::vector<std::pair<FLOAT, SWidgetGlowEntry>> aKeyed;
  aKeyed.reserve(awge.size());
  for (const SWidgetGlowEntry &wge : awge) aKeyed.emplace_back(GlowOrderingIntensity(wge.wge_pwid), wge);
  std::stable_sort(aKeyed.begin(), aKeyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
  for (size_t i = 0; i < awge.size(); i++) awge[i] = aKeyed[i].second;
}
