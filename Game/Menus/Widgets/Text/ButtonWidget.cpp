/*
 * Draws a menu button and turns clicks and MC_OK into its "OnClick" event. Render works in pixels:
 * it finds the largest caption size that fits, places image and caption side by side, then draws
 * image, border and caption in that order, so the caption ends up above the border. Mouse and
 * command input both end in Act, which calls the handler first and plays the sound afterwards.
 * MeasureContent repeats the image and gap arithmetic in unscaled menu units for layout code, so a
 * change to the arrangement has to be made in both places.
 */
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Widgets/Text/WidgetPixels.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>

namespace {

// The image's texture when there is one to draw.
const CImageMatrix *ButtonDrawableImage(const Ptr<CImageMatrix> &pim) {
  const CImageMatrix *p = pim.Get();
  // An image matrix without a texture counts as no image, so Render then takes the caption-only
  // path and reserves no room for it.
  return p != nullptr && p->wim_ptexTexture.Get() != nullptr ? p : nullptr;
}

// The size from the starting one down in steps of 1 % of it at which the
// caption fits the width; the last step when none does.
FLOAT ButtonFitCaptionSize(CFontInstance *pfi, FLOAT fStart, FLOAT fWidth, const CString &strCaption) {
  const FLOAT fSize = menFitCaptionSize(pfi, fWidth, fStart, strCaption.ConstData());
  // A result that is not above zero means no step fitted. The fallback is one hundredth of the
  // start, for example 0.4 for a start of 40, so the caption still gets a usable size.
  return fSize > 0.0f ? fSize : menPositiveOrOne(fStart) / 100.0f;
}

}  // namespace

CButtonWidget::CButtonWidget() {
  SetFocusable(TRUE);
  wid_mtxtWidgetText.SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  const CMenuPalette *pmp = menGetMenuPalette();
  // Without a palette the size from the class declaration stays in force.
  if (pmp != nullptr) wid_fFontSize = pmp->mp_fFontSizeLarge;
}

void CButtonWidget::SetText(const char *strLocalised) {
  wid_mtxtWidgetText.SetStoredText(strLocalised);
}

void CButtonWidget::SetTextAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav) {
  wid_mtxtWidgetText.SetAlignment(tah, tav);
}

void CButtonWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  const FLOAT fW = (FLOAT)vSize.x, fH = (FLOAT)vSize.y;
  if (fW <= 0 || fH <= 0) return;
  const COLOR col = GetCurrentColor();
  const CString strCaption = wid_mtxtWidgetText.GetDisplayText();
  CFontInstance *pfi = menFindFontInstance(wid_mtxtWidgetText.mtxt_idFontTemplate);
  const FLOAT fScale = widGetMenuScale(GetMenuScreen());
  // The button's height caps the size before the width is tried: size 40 at scale 1.5 gives 60,
  // but a button 48 pixels high starts at 48.
  const FLOAT fStart = std::min(wid_fFontSize * fScale, fH);
  ETextAlignHorizontal tah = wid_mtxtWidgetText.mtxt_taTextAlignH;
  FLOAT fSize, fCaptionX0, fCaptionX1;
  if (CImageMatrix *pim = const_cast<CImageMatrix *>(ButtonDrawableImage(wid_pimImage))) {
    // The image is as high as the button and keeps its aspect: 128 by 64 in a button 50 high
    // becomes 100 wide. A zero height would divide by zero, so it counts as square.
    const FLOAT fAspect = pim->wim_slVSize != 0 ? (FLOAT)pim->wim_slHSize / (FLOAT)pim->wim_slVSize : 1.0f;
    const FLOAT fIW = fH * fAspect;
    // With no caption the gap vanishes too, otherwise a lone centred image would sit off centre by
    // half of it.
    const FLOAT fGap = strCaption.IsEmpty() ? 0.0f : wid_fImageTextOffset;
    fSize = ButtonFitCaptionSize(pfi, fStart, fW - fIW - fGap, strCaption);
    FLOAT fTW = 0.0f;
    if (!strCaption.IsEmpty()) {
      // The width has to be measured at the size that was just fitted, since it decides where the
      // whole group starts.
      CMenuFontScope mfs(pfi, fSize);
      fTW = fntGetTextWidth(strCaption.ConstData(), pfi);
    }
    // Image, gap and caption are placed as one by the alignment.
    FLOAT fX = 0.0f;
    // With a width of 300, an image of 50, a gap of 10 and a caption of 100, right alignment
    // starts the group at 140 and centring at 70; otherwise it stays at 0.
    if (tah == GFU_TEXTALIGN_RIGHT) fX = fW - (fTW + fGap) - fIW;
    if (tah == GFU_TEXTALIGN_CENTER) fX = (fW - (fTW + fGap) - fIW) / 2.0f;
    CDrawPort dpImage;
    pdp->GetSubDrawPort(dpImage, widRoundPixelBox(fX, 0, fX + fIW, fH));
    pim->RenderToDrawPort(&dpImage, col);
    fCaptionX0 = fX + fIW + fGap;
    fCaptionX1 = fW;
    // The group's position already carries the alignment. In the example above the caption box
    // runs from 130 to 300, and centring again inside it would push the caption to 165, away from
    // its image.
    tah = GFU_TEXTALIGN_LEFT;
  } else {
    fSize = ButtonFitCaptionSize(pfi, fStart, fW, strCaption);
    // Fractions of 0.25 and 0.75 on a width of 200 give a caption area from 50 to 150.
    fCaptionX0 = wid_afWorkArea[0] * fW;
    fCaptionX1 = wid_afWorkArea[1] * fW;
  }
  if (CImageMatrix *pim = const_cast<CImageMatrix *>(ButtonDrawableImage(wid_pimBorder))) {
    if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
    CDrawPort dpBorder;
    pdp->GetSubDrawPort(dpBorder, widRoundPixelBox(0, 0, fW, fH));
    pim->RenderToDrawPort(&dpBorder, col);
  }
  // Image and border are already drawn here, so a button without a caption still shows them. The
  // negated comparison also stops on bounds that are not numbers.
  if (strCaption.IsEmpty() || !(fCaptionX1 > fCaptionX0)) return;
  CDrawPort dpCaption;
  pdp->GetSubDrawPort(dpCaption, widRoundPixelBox(fCaptionX0, 0, fCaptionX1, fH));
  CMenuFontScope mfs(pfi, fSize);
  // A font instance without a font draws nothing (nor with another font).
  if (pfi->GetFont() == nullptr || gfxGetDefaultFont() != pfi) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, &dpCaption, GFX_DRAW_2D);
  txtPrintTextInBox(wid_mtxtWidgetText.mtxt_vTextOffset,
                    Vector2f((FLOAT)dpCaption.GetFullWidth(), (FLOAT)dpCaption.GetFullHeight()), tah,
                    wid_mtxtWidgetText.mtxt_taTextAlignV, colMultiply(col, pfi->fi_colDefault), strCaption.ConstData());
}

void CButtonWidget::Act(void) {
  if (wid_mpEventTarget.IsValid()) {
    // An identifier "Play" calls "Play_OnClick" on the target. The screen's handler is not called
    // in that case.
    const CString strHandler = CString::PrintF("%1_%2", wid_idIdentifier.GetName(), "OnClick");
    // As with the screen's handlers: a target without the method is no
    // one's business here.
    CExceptionContext ec;
    vmGenericFunctionCall(ec, wid_mpEventTarget, strHandler, nullptr, FALSE);
  } else {
    FireEvent(this, "OnClick");
  }
  if (wid_mcSound != MC_NONE) menPlayCommandSound(wid_mcSound);
}

void CButtonWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  (void)vPoint;
  // A double-click event acts on any button. A single press acts unless the button is both
  // markable and set to want double clicks, which leaves the first press free for marking.
  if (iEvent == WME_LMOUSE_DOWN2X || (iEvent == WME_LMOUSE_DOWN && (!IsMarkable() || !wid_bDoubleClicks))) Act();
}

BOOL CButtonWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  if (iCommand != MC_OK) return FALSE;
  Act();
  return TRUE;
}

Vector2f CButtonWidget::MeasureContent(void) {
  const FLOAT fScale = widGetMenuScale(GetMenuScreen());
  // Dividing by the scale turns pixels into menu units: 96 pixels at scale 2 are 48 units, and an
  // image of 64 by 32 then adds 96 units of width plus the gap.
  const FLOAT fH = (FLOAT)widPixelBoxSize(GetPixelBoxInParent(this)).y / fScale;
  const CString strText = wid_mtxtWidgetText.GetDisplayText();
  Vector2f vText(0, 0);
  CFontInstance *pfi = menFindFontInstance(wid_mtxtWidgetText.mtxt_idFontTemplate.GetName());
  // Without a font the text counts as 0 by 0, so the result is the image's width and the button's
  // own height.
  if (pfi != nullptr) {
    CMenuFontScope mfs(pfi, std::min(fH, wid_fFontSize));
    txtMeasureText(vText, strText, pfi);
  }
  FLOAT fImage = 0.0f;
  const CImageMatrix *pim = wid_pimImage.Get();
  if (pim != nullptr && pim->wim_ptexTexture.Get() != nullptr && pim->wim_slVSize > 0) {
    const FLOAT fGap = strText.IsEmpty() ? 0.0f : wid_fImageTextOffset;
    fImage = fGap + (FLOAT)pim->wim_slHSize / (FLOAT)pim->wim_slVSize * fH;
  }
  return Vector2f(vText.x + fImage, std::max(fH, vText.y));
}

void menSetButtonNumber(const CMenuScreen *pmsScreen, const CMetaPointer &mpObject, CWidget *pwid, INDEX iNumber) {
  CButtonWidget *pbw = dynamic_cast<CButtonWidget *>(pwid);
  // A null widget needs no test of its own, because dynamic_cast turns it into a null button,
  // which fails the check.
  if (CODEGUARD_CHECK(pmsScreen == nullptr || mpObject.mp_pvObject != (const void *)pmsScreen || pbw == nullptr)) {
    return;
  }
  pbw->SetText(CString::PrintF("%1", iNumber).ConstData());
}
