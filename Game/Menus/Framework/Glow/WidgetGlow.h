#pragma once
// The halos of the top screen's glowing widgets: each frame the menu frame
// collects the glowing widgets (menPrepareGlowRects), renders the first
// men_ctGlowRectsMax of them into leased canvases (menRenderWidgetGlow) and
// adds those over the drawn screens (menDrawWidgetGlows).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include <vector>

class CDrawPort;
class CWidget;

// An entry's lease while it has none.
#define MEN_GLOW_NO_LEASE ((ULONG)-1)

// One glowing widget of this frame. Boxes are in pixels of the screen's
// draw port.
struct SWidgetGlowEntry {
  CWidget *wge_pwid = nullptr;
  Box2l wge_boxScreen = Box2l(0, 0, 0, 0);
  // The screen box clipped to the visible area of the widget's ancestors.
  Box2l wge_boxClipped = Box2l(0, 0, 0, 0);
  // The clipped box grown by the halo's margin (set by the glow pass).
  Box2l wge_boxGlow = Box2l(0, 0, 0, 0);
  // The canvas that holds the rendered halo.
  ULONG wge_ulLease = MEN_GLOW_NO_LEASE;
};

// Collects the glowing widgets of the tree under the root (laid out for a
// draw port of the size given), brightest pulse first. Hidden widgets and
// widgets without area are skipped with their subtrees; a glowable widget
// with a glow counter or a pulse is an entry and covers its children.
void menPrepareGlowRects(CWidget *pwidRoot, PIX pixWidth, PIX pixHeight, std::vector<SWidgetGlowEntry> &awge);
// The order of the entries: by pulse intensity, highest first, a widget
// that cannot be clicked counting as 1; equals keep their order.
void menSortWidgetGlows(std::vector<SWidgetGlowEntry> &awge);

// The entry's glow pass: renders the widget's tree with the glow colours
// into a leased canvas and blurs it into the halo. Without area, or when no
// canvas can be leased, the entry keeps no lease.
void menRenderWidgetGlow(SWidgetGlowEntry &wge, CDrawPort *pdp);
// Adds the halos of the first men_ctGlowRectsMax entries over the draw port.
void menDrawWidgetGlows(CDrawPort *pdp, const std::vector<SWidgetGlowEntry> &awge);
// The halo's brightness factor for a draw port of the height: the menu
// scale times the radius, sqrt(2 pi) and the strength (clamped to 0..10).
FLOAT menGetWidgetGlowFactor(PIX pixHeight);
