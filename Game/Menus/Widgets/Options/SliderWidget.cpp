// The slider: its value and range, the keys and the drag, and its bar.
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>

// The row takes the focus so that left and right can reach it. Without a menu palette both images
// stay unset.
CSliderWidget::CSliderWidget() {
  SetFocusable(TRUE);
  wid_fFontSize = widGetOptionFontSize();
  wid_mtxtWidgetText.SetAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pmp != nullptr) {
    wid_pimFill = pmp->mp_pimWidgetFill;
    wid_pimBorder = pmp->mp_pimWidgetBorder;
  }
  // The range is still the default 0 to 100 here, so 25 passes the guard in SetValue; silent,
  // because nothing is to be told about a starting value.
  SetValue(25.0f, TRUE);
}

// Infinities are treated like a value that is not a number: plus infinity gives the minimum, not
// the maximum.
FLOAT CSliderWidget::ClampToRange(FLOAT fValue) const {
  // An empty or turned range holds only its minimum.
  if (!(wid_fMaxValue > wid_fMinValue) || !std::isfinite(fValue)) return wid_fMinValue;
  return std::clamp(fValue, wid_fMinValue, wid_fMaxValue);
}

// With the range 0 to 100 a value of 25 gives 0.25. Ends so far apart that their difference
// overflows can give a result that is not finite, which counts as 0.
FLOAT CSliderWidget::GetFraction(void) const {
  if (!(wid_fMaxValue > wid_fMinValue)) return 0.0f;
  const FLOAT fFraction = (wid_fValue - wid_fMinValue) / (wid_fMaxValue - wid_fMinValue);
  return std::isfinite(fFraction) ? std::clamp(fFraction, 0.0f, 1.0f) : 0.0f;
}

// Refuses instead of clamping, so callers with a computed value pass it through ClampToRange
// first. Both ends are allowed, and setting the value it already has still fires the event.
void CSliderWidget::SetValue(FLOAT fValue, BOOL bSilent) {
  // Written so that a value that is not a number is refused too.
  if (CODEGUARD_CHECK(!(fValue >= wid_fMinValue && fValue <= wid_fMaxValue))) return;
  wid_fValue = fValue;
  // A silent change does not reach the linked variable either, so the next Layout puts the
  // variable's value back over it.
  if (bSilent) return;
  // The handler finds the variable already changed.
  if (wid_pwclCvarLink != nullptr) wid_pwclCvarLink->SetValue(CString::PrintF("%1", fValue));
  CWidget::FireEvent(this, "OnChange");
}

void CSliderWidget::SetRange(FLOAT fMin, FLOAT fMax, INDEX ctSteps) {
  // Written so that ends that are not numbers are refused too.
  if (CODEGUARD_CHECK(ctSteps < 1 || !std::isfinite(fMin) || !std::isfinite(fMax) || !(fMax > fMin))) return;
  // A range of 0 to 1 with 10 steps gives a step of 0.1.
  const FLOAT fStep = (fMax - fMin) / (FLOAT)ctSteps;
  // Finite ends can still give a step that overflows or rounds to zero. This is tested before any
  // field is written, so a refusal leaves the old range whole.
  if (CODEGUARD_CHECK(!std::isfinite(fStep) || !(fStep > 0.0f))) return;
  wid_fMinValue = fMin;
  wid_fMaxValue = fMax;
  wid_fStep = fStep;
  wid_fValue = ClampToRange(wid_fValue);
}

// The variable is the source here: its value is stored directly, not through SetValue, so reading
// it neither writes it back nor fires "OnChange".
void CSliderWidget::Layout(void) {
  if (wid_pwclCvarLink != nullptr) {
    // Starts as the current value, so a scan that succeeds without reading a number changes
    // nothing.
    FLOAT fRead = wid_fValue;
    if (strScanF(wid_pwclCvarLink->GetValue(), "%1", &fRead) >= 0 && std::isfinite(fRead)) wid_fValue = fRead;
    wid_fValue = ClampToRange(wid_fValue);
  }
  CWidget::Layout();
}

BOOL CSliderWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  if (iCommand != MC_LEFT && iCommand != MC_RIGHT) return FALSE;
  const FLOAT fStep = iCommand == MC_LEFT ? -wid_fStep : wid_fStep;
  // Clamping lets the last step be a short one: 95 with a step of 10 ends at 100. At an end the
  // command is still handled and "OnChange" still fires.
  SetValue(ClampToRange(wid_fValue + fStep), FALSE);
  return TRUE;
}

Box2l CSliderWidget::GetBarBox(void) const {
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  const FLOAT fW = (FLOAT)vSize.x, fH = (FLOAT)vSize.y;
  // The limits come before the cast because converting a float outside the integer's range is
  // undefined. Fractions are cut off: half of a 401 pixel wide widget is 200.5 and gives 200.
  auto Trunc = [](FLOAT f) { return std::isfinite(f) ? (SLONG)std::clamp(f, -1e9f, 1e9f) : 0; };
  return Box2l(Trunc(wid_boxSlider.x0 * fW), Trunc(wid_boxSlider.y0 * fH), Trunc(wid_boxSlider.x1 * fW),
               Trunc(wid_boxSlider.y1 * fH));
}

// Drawing and the pointer both use this span, which keeps the fill's end in step with the mouse. A
// bar from 200 to 400 with side borders of 4 gives 204 to 396. Borders wider than the bar turn the
// span round, so callers must test for that.
void CSliderWidget::GetFillSpan(SLONG &slLeft, SLONG &slRight) const {
  const SImageMatrixBorders imb = menGetImageMatrixBorders(wid_pimFill.Get());
  const Box2l boxBar = GetBarBox();
  slLeft = boxBar.x0 + imb.imb_slLeft;
  slRight = boxBar.x1 - imb.imb_slRight;
}

void CSliderWidget::SetValueFromPointer(FLOAT fX) {
  SLONG slLeft, slRight;
  GetFillSpan(slLeft, slRight);
  const SImageMatrixBorders imb = menGetImageMatrixBorders(wid_pimFill.Get());
  FLOAT fFraction = 0.0f;
  // A bar with no room for the fill only has its minimum.
  if (slRight > slLeft && std::isfinite(fX)) {
    // Half the right border is added to the pointer before it is measured. With the span 204 to
    // 396 and a right border of 4, a pointer at 298 counts as 300, which is 96 of 192 pixels, so
    // 0.5, or 50 in a range of 0 to 100.
    const FLOAT fAt = std::trunc(std::clamp(fX + (FLOAT)imb.imb_slRight * 0.5f, -1e9f, 1e9f));
    fFraction = std::clamp((fAt - (FLOAT)slLeft) / (FLOAT)(slRight - slLeft), 0.0f, 1.0f);
  }
  const FLOAT fRange = wid_fMaxValue > wid_fMinValue ? wid_fMaxValue - wid_fMinValue : 0.0f;
  // Rounding in the product could land just past the maximum; the clamp keeps that from tripping
  // the guard in SetValue.
  SetValue(ClampToRange(wid_fMinValue + fRange * fFraction), FALSE);
}

void CSliderWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  CMenuScreen *pms = GetMenuScreen();
  // The drag has no flag of its own: it lasts as long as the menu screen names this slider as its
  // mouse target.
  const BOOL bCaptured = pms != nullptr && pms->ms_hwidMouseTarget.Get() == this;
  switch (iEvent) {
    case WME_LMOUSE_DOWN: {
      const FLOAT fW = (FLOAT)widPixelBoxSize(wid_boxAbsolute).x;
      // Only x is tested, so a press on the caption does nothing. The negated test also turns away
      // a coordinate that is not a number.
      if (!(vPoint.x >= wid_boxSlider.x0 * fW && vPoint.x <= wid_boxSlider.x1 * fW)) return;
      if (pms != nullptr) pms->ms_hwidMouseTarget = this;
      SetValueFromPointer(vPoint.x);
      return;
    }
    case WME_MOUSE_MOVE:
      // During a drag the pointer may leave the bar; the value then stays at the nearer end.
      if (bCaptured) SetValueFromPointer(vPoint.x);
      return;
    case WME_LMOUSE_UP:
      // A capture is only ever true with a screen, so the pointer needs no test of its own.
      if (bCaptured) pms->ms_hwidMouseTarget = nullptr;
      return;
    default: return;
  }
}

void CSliderWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  const FLOAT fW = (FLOAT)vSize.x, fH = (FLOAT)vSize.y;
  const COLOR col = GetCurrentColor();
  {
    // The inner block ends the drawing scope after the caption, before the images are drawn
    // through the draw port.
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
    const Box2f boxText(wid_boxText.x0 * fW, wid_boxText.y0 * fH, wid_boxText.x1 * fW, wid_boxText.y1 * fH);
    widDrawOptionCaption(wid_mtxtWidgetText, wid_mtxtWidgetText.GetDisplayText(), boxText,
                         wid_fFontSize * widGetMenuScale(GetMenuScreen()), col);
  }
  const Box2l boxBar = GetBarBox();
  // The border image covers the whole bar and goes first, so that the fill lies on top of it.
  widDrawImageInBox(pdp, boxBar, wid_pimBorder.Get(), col);
  SLONG slLeft, slRight;
  GetFillSpan(slLeft, slRight);
  if (slRight <= slLeft) return;
  const SImageMatrixBorders imb = menGetImageMatrixBorders(wid_pimFill.Get());
  // A span of 204 to 396 at a fraction of 0.25 is filled to 204 + 48 = 252.
  const SLONG slEnd = slLeft + (SLONG)((FLOAT)(slRight - slLeft) * GetFraction());
  widDrawImageInBox(pdp, Box2l(slLeft, boxBar.y0 + imb.imb_slTop, slEnd, boxBar.y1 - imb.imb_slBottom),
                    wid_pimFill.Get(), col);
}

// ---- reflection

CDataType *CSliderWidget::mdGetDataType(void) const { return mdTypeOf<CSliderWidget>(); }

namespace {
// Both image pointers give their type as index 0, meaning the smart pointer record that stands
// first in _adrSliderWidget; the two tables have to change together.
constexpr SDeclMember _admSliderWidget[] = {
  MD_MEMBER(CSliderWidget, wid_mtxtWidgetText, "CMenuText"),
  MD_MEMBER(CSliderWidget, wid_pimFill, mdByIndex(0)),
  MD_MEMBER(CSliderWidget, wid_pimBorder, mdByIndex(0)),
  MD_MEMBER(CSliderWidget, wid_fValue, "FLOAT"),
  MD_MEMBER(CSliderWidget, wid_fStep, "FLOAT"),
  MD_MEMBER(CSliderWidget, wid_fMinValue, "FLOAT"),
  MD_MEMBER(CSliderWidget, wid_fMaxValue, "FLOAT"),
  MD_MEMBER(CSliderWidget, wid_boxText, "Box2f"),
  MD_MEMBER(CSliderWidget, wid_boxSlider, "Box2f"),
  MD_MEMBER(CSliderWidget, wid_fFontSize, "FLOAT"),
};
constexpr SDeclRecord _adrSliderWidget[] = {
  mdSmartPointerType(0, "Ptr<CImageMatrix>", "CImageMatrix"),
  mdStruct<CSliderWidget>("CSliderWidget").Base("CWidget").Members(_admSliderWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/SliderWidget", _adrSliderWidget);
