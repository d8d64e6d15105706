/*
 * Collects a frame's texts and boxes as records and draws them later in the order they were added.
 * SetCanvas supplies the size and safe margins that placement can use, and Draw walks the list,
 * switching the default font for each text.
 */
#include "Game/Player/Overlay/OverlayFrame.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>

namespace {
// A fraction of the screen outside (0, 1] means the whole screen.
FLOAT SafeFraction(FLOAT f) { return f > 0.0f && f <= 1.0f ? f : 1.0f; }
}  // namespace

void COverlayFrame::SetCanvas(CDrawPort *pdp) {
  of_fWidth = pdp != nullptr ? (FLOAT)pdp->GetFullWidth() : 0.0f;
  of_fHeight = pdp != nullptr ? (FLOAT)pdp->GetFullHeight() : 0.0f;
  const CPlayerProfile *ppp = prjGetPlayerProfile();
  const FLOAT fSafeX = SafeFraction(ppp != nullptr ? ppp->pp_psoSystemOptions.pso_fSafeAreaX : 1.0f);
  const FLOAT fSafeY = SafeFraction(ppp != nullptr ? ppp->pp_psoSystemOptions.pso_fSafeAreaY : 1.0f);
  // The part outside the safe area is split between both sides: a width of 1920 and a fraction of
  // 0.9 leave 96 on each.
  of_fSafeMarginX = (1.0f - fSafeX) * of_fWidth / 2.0f;
  of_fSafeMarginY = (1.0f - fSafeY) * of_fHeight / 2.0f;
}

Vector2f COverlayFrame::MeasureText(const CString &strText, const CFontInstance &fi) const {
  Vector2f vSize(0, 0);
  if (fi.GetFont() == nullptr) return vSize;
  return txtMeasureText(vSize, strText.ConstData(), &fi);
}

// The returned reference points into the vector, so adding another record may invalidate it.
SOverlayItem &COverlayFrame::AddBox(const Vector2f &vPos, const Vector2f &vSize, COLOR col) {
  SOverlayItem &oi = of_aoiItems.emplace_back();
  oi.oi_oik = OIK_BOX;
  oi.oi_vPos = vPos;
  oi.oi_vSize = vSize;
  oi.oi_col = col;
  return oi;
}

void COverlayFrame::Draw(INDEX iFirst) const {
  CFontInstance *pfiOld = gfxGetDefaultFont();
  // A negative index draws from the start; one past the end draws nothing.
  for (size_t i = (size_t)std::max<INDEX>(iFirst, 0); i < of_aoiItems.size(); i++) {
    const SOverlayItem &oi = of_aoiItems[i];
    if (oi.oi_oik == OIK_BOX) {
      gfuDrawFilledRectangle(Box2f(oi.oi_vPos, oi.oi_vPos + oi.oi_vSize), oi.oi_col);
      continue;
    }
    if (oi.oi_fi.GetFont() == nullptr) continue;
    CFontInstance fi = oi.oi_fi;
    gfxSetDefaultFont(&fi);
    gfxDrawText3D(oi.oi_strText.ConstData(), Vector3f(oi.oi_vPos.x, oi.oi_vPos.y, 0.0f), oi.oi_col);
    // The default font was set by pointer to the local copy, so the old one must return before
    // that copy goes out of scope.
    gfxSetDefaultFont(pfiOld);
  }
}
