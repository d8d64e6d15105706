#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>

namespace {

// The colour's red, green and blue with the alpha.
COLOR Iw2WithAlpha(COLOR col, ULONG ulAlpha) { return (col & 0x00FFFFFFUL) | (ulAlpha << 24); }

// How much of the entry shows, 0 to 255.
ULONG Iw2Alpha(const SFadingImage &fi) { return (ULONG)std::lround(std::clamp(fi.fi_fOpacity, 0.0f, 1.0f) * 255.0f); }

}  // namespace

CImageWidget2::CImageWidget2() : wid_tmLastFadeUpdate(timGetRealTime()) {
  SetFocusable(FALSE);
  wid_afiImages.SetAllocationStep(16);
}

void CImageWidget2::PushImage(CTexture *ptx) {
  const INDEX ct = wid_afiImages.Count();
  if (ct > 0 && wid_afiImages[ct - 1].fi_ptxImage.Get() == ptx) return;
  SFadingImage &fi = wid_afiImages.Push();
  fi.fi_ptxImage = ptx;
  fi.fi_fOpacity = 0.0f;
}

void CImageWidget2::Layout(void) {
  const Time tmNow = timGetRealTime();
  DOUBLE dStep = (DOUBLE)(tmNow - wid_tmLastFadeUpdate).value / (DOUBLE)TIM_ONESECOND * (DOUBLE)wid_fFadeSpeed;
  wid_tmLastFadeUpdate = tmNow;
  // A clock gone back, or a speed from data that is no number, fades
  // nothing.
  if (!(dStep > 0.0)) dStep = 0.0;
  for (INDEX i = 0; i < wid_afiImages.Count(); i++) {
    FLOAT &fOpacity = wid_afiImages[i].fi_fOpacity;
    fOpacity = (FLOAT)std::min((DOUBLE)fOpacity + dStep, 1.0);
  }
  if (wid_afiImages.Count() > 1) {
    INDEX ctCovered = 0;
    while (ctCovered + 1 < wid_afiImages.Count() && wid_afiImages[ctCovered + 1].fi_fOpacity >= 1.0f) ctCovered++;
    for (INDEX i = 0; i < ctCovered; i++) wid_afiImages.RemoveAtKeepOrder(0);
  }
  CWidget::Layout();
}

void CImageWidget2::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  const FLOAT fW = (FLOAT)pdp->GetFullWidth(), fH = (FLOAT)pdp->GetFullHeight();
  const Box2f boxWhole(0, 0, fW, fH);
  // The last fully shown entry without a picture hides everything under
  // it: the pane starts from its colour, and what lies beneath is not
  // drawn (every pixel of the pane costs the device).
  INDEX iFirst = 0;
  COLOR colBase = wid_colBackground;
  for (INDEX i = 0; i < wid_afiImages.Count(); i++) {
    if (wid_afiImages[i].fi_ptxImage.Get() == nullptr && Iw2Alpha(wid_afiImages[i]) == 255) {
      iFirst = i + 1;
      colBase = Iw2WithAlpha(wid_colBackground, 255);
    }
  }
  gfuDrawFilledRectangle(boxWhole, colBase);
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
  for (INDEX i = iFirst; i < wid_afiImages.Count(); i++) {
    const SFadingImage &fi = wid_afiImages[i];
    const ULONG ulAlpha = Iw2Alpha(fi);
    CTexture *ptx = fi.fi_ptxImage.Get();
    if (ptx == nullptr) {
      // Straight over an opaque base of the same colour it shows nothing.
      if (i == iFirst && (colBase >> 24) == 255) continue;
      gfuDrawFilledRectangle(boxWhole, Iw2WithAlpha(wid_colBackground, ulAlpha));
      continue;
    }
    // Only the fitting modes give a picture a size.
    if (wid_iwrmRenderMode != IWRM_FIT_COVER && wid_iwrmRenderMode != IWRM_FIT_INSIDE &&
        wid_iwrmRenderMode != IWRM_FIT_TO_WIDTH && wid_iwrmRenderMode != IWRM_FIT_TO_HEIGHT) {
      continue;
    }
    const Vector2l vTexels(ptx->GetWidth(), ptx->GetHeight());
    if (vTexels.x <= 0 || vTexels.y <= 0) continue;
    const Box2l box = CImageWidget::GetImageBox(Vector2l((SLONG)fW, (SLONG)fH), vTexels, wid_iwrmRenderMode,
                                                wid_taAlignH, wid_taAlignV);
    const Vector3f av[4] = {Vector3f((FLOAT)box.x0, (FLOAT)box.y0, 0), Vector3f((FLOAT)box.x0, (FLOAT)box.y1, 0),
                            Vector3f((FLOAT)box.x1, (FLOAT)box.y1, 0), Vector3f((FLOAT)box.x1, (FLOAT)box.y0, 0)};
    const COLOR col = Iw2WithAlpha(0xFFFFFFFFUL, ulAlpha);
    const COLOR acol[4] = {col, col, col, col};
    gfxDrawQuad(ptx, av, Box3f(0, 0, 0, 1, 1, 0), acol);
  }
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CImageWidget2::mdGetDataType(void) const { return mdTypeOf<CImageWidget2>(); }

namespace {
// Its state is the shown pictures' only: nothing of it is data.
constexpr SDeclRecord _adrImageWidget2[] = {
  mdStruct<CImageWidget2>("CImageWidget2").Base("CWidget"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Images/ImageWidget2", _adrImageWidget2);
