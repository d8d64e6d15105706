// The HUD's scale and the 640 x 480 layout mapped onto the current draw port.
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include <cmath>

namespace {
const CDrawPort *CurrentDrawPort(void) {
  const CGfxDevice *pgd = gfx_pGfxDevice;
  return pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
}

// A factor that is not finite or not above 0 (a console value, a curve from
// a file) scales nothing.
FLOAT SaneFactor(FLOAT f) { return std::isfinite(f) && f > 0.0f ? f : 1.0f; }

// One axis of the layout: the first third keeps to the near edge, the
// middle one to the centre, the last to the far edge.
FLOAT MapLayoutAxis(FLOAT f, FLOAT fLayout, FLOAT fFirstThird, FLOAT fLastThird, FLOAT fScreen, FLOAT fMargin,
                    FLOAT fScale) {
  if (f <= fFirstThird) return fMargin + fScale * f;
  if (f <= fLastThird) return fScreen * 0.5f + fScale * (f - fLayout * 0.5f);
  return fScreen - fScale * (fLayout - f) - fMargin;
}
}  // namespace

FLOAT hudGetScale(void) {
  FLOAT fResolution = 1.0f;
  CHudElementsParamsDatabase *phed = hudGetElementsParamsDatabase();
  if (CGraph *pgr = phed != nullptr ? phed->hed_pgrResolutionScaleGraph : nullptr) {
    const CDrawPort *pdp = CurrentDrawPort();
    if (pdp != nullptr) fResolution = SaneFactor(pgr->Evaluate((FLOAT)pdp->GetFullHeight()));
  }
  return SaneFactor(hud_fCustomScale) * fResolution;
}

Vector2f CHudElement::MapToScreen(const Vector2f &vLayout) {
  const CDrawPort *pdp = CurrentDrawPort();
  const FLOAT fW = pdp != nullptr ? (FLOAT)pdp->GetFullWidth() : 640.0f;
  const FLOAT fH = pdp != nullptr ? (FLOAT)pdp->GetFullHeight() : 480.0f;
  const FLOAT fScale = hudGetScale();
  const FLOAT fMarginX = (1.0f - gfxGetSafeAreaX()) * fW * 0.5f;
  const FLOAT fMarginY = (1.0f - gfxGetSafeAreaY()) * fH * 0.5f;
  return Vector2f(MapLayoutAxis(vLayout.x, 640.0f, 213.33333f, 426.66666f, fW, fMarginX, fScale),
                  MapLayoutAxis(vLayout.y, 480.0f, 160.0f, 320.0f, fH, fMarginY, fScale));
}

Box2f CHudElement::MapRectToScreen(const Box2f &boxLayout) {
  const Vector2f vCorner = MapToScreen(boxLayout.Min());
  const FLOAT fScale = hudGetScale();
  return Box2f(vCorner, vCorner + boxLayout.Size() * fScale);
}
