// The stains on the screen: their life time, and each drawn in its colour
// of the moment, thinned by its alpha threshold, in its own blending.
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>
#include <cmath>

BOOL CBloodSprayHudElement::IsStainAlive(const CRenderedBloodSprayStain &rbss, const Time &tmNow) {
  // A stain no number describes is dropped at once.
  if (!(rbss.rbss_fDuration > 0.0f) || !std::isfinite(rbss.rbss_fDuration) || !std::isfinite(rbss.rbss_vPosition.x) ||
      !std::isfinite(rbss.rbss_vPosition.y) || !std::isfinite(rbss.rbss_fRotation) ||
      !std::isfinite(rbss.rbss_fStretch)) {
    return FALSE;
  }
  return timToSeconds(tmNow - rbss.rbss_tmCreated) <= rbss.rbss_fDuration;
}

void CBloodSprayHudElement::Step(void) {
  const Time tmNow = prjGetCurrentTime();
  for (INDEX i = he_arbssRenderedBloodSprayStains.Count() - 1; i >= 0; i--) {
    if (!IsStainAlive(he_arbssRenderedBloodSprayStains[i], tmNow)) he_arbssRenderedBloodSprayStains.RemoveAtKeepOrder(i);
  }
  he_bIsVisible = he_arbssRenderedBloodSprayStains.Count() > 0 ? IsRenderedNow(TRUE) : FALSE;
}

INDEX CBloodSprayHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  if (pdp == nullptr) return 0;
  const FLOAT fScaleX = (FLOAT)pdp->GetFullWidth() / 640.0f;
  const FLOAT fScaleY = (FLOAT)pdp->GetFullHeight() / 480.0f;
  const Time tmNow = prjGetCurrentTime();
  for (INDEX i = 0; i < he_arbssRenderedBloodSprayStains.Count(); i++) {
    CRenderedBloodSprayStain &rbss = he_arbssRenderedBloodSprayStains[i];
    CTexture *ptx = rbss.rbss_ptxStainTexture.Get();
    // A stain that outlived its step shows no more.
    if (ptx == nullptr || !IsStainAlive(rbss, tmNow)) continue;
    const FLOAT fAge = std::clamp(timToSeconds(tmNow - rbss.rbss_tmCreated) / rbss.rbss_fDuration, 0.0f, 1.0f);
    const COLOR col = rbss.rbss_grColorGradient.GetColorAt(fAge);
    if (CGraph *pgr = rbss.rbss_pgrAlphaThresholdGraph) {
      const FLOAT fThreshold = pgr->Evaluate(fAge);
      pgd->EnableAlphaTest(FALSE);
      pgd->SetAlphaFunction(GFX_GREATER, std::isfinite(fThreshold) ? fThreshold : 0.0f);
    }
    pgd->SetBlendType(rbss.rbss_btBlendType);
    // Both sizes by the horizontal factor: the stain keeps its proportions.
    const FLOAT fWidth = (FLOAT)ptx->GetWidth() * rbss.rbss_fStretch * fScaleX;
    const FLOAT fHeight = (FLOAT)ptx->GetHeight() * std::fabs(rbss.rbss_fStretch) * fScaleX;
    gfxDrawTexturedQuad(ptx, Vector2f(rbss.rbss_vPosition.x * fScaleX, rbss.rbss_vPosition.y * fScaleY), fWidth,
                        fHeight, rbss.rbss_fRotation, col);
    pgd->DisableAlphaTest(FALSE);
  }
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  return 1;
}
