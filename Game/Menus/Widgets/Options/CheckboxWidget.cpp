// The check box: its state, the toggle by key and click, and its box.
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>

CCheckboxWidget::CCheckboxWidget() {
  SetFocusable(TRUE);
  // The member has no default of its own in the class, so it has to be set here.
  wid_fFontSize = widGetOptionFontSize();
  wid_mtxtWidgetText.SetAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  const CMenuPalette *pmp = menGetMenuPalette();
  // Without a palette both images stay null.
  if (pmp != nullptr) {
    wid_pimFill = pmp->mp_pimWidgetFill;
    wid_pimBorder = pmp->mp_pimWidgetBorder;
  }
}

// On a linked box a silent change does not last: the variable keeps its old value, and the next
// Layout reads that back over the new state. Silent calls suit boxes without a link, or a state
// that already matches the variable.
void CCheckboxWidget::SetChecked(BOOL bChecked, BOOL bSilent, INDEX iSoundCommand) {
  wid_bChecked = bChecked ? TRUE : FALSE;
  if (bSilent) return;
  // The handler finds the variable already changed.
  if (wid_pwclCvarLink != nullptr) wid_pwclCvarLink->SetValue(wid_bChecked ? "1" : "0");
  if (iSoundCommand != MC_NONE) menPlayCommandSound(iSoundCommand);
  // Fired last, when both the state and the variable are up to date.
  CWidget::FireEvent(this, "OnChange");
}

void CCheckboxWidget::Toggle(void) { SetChecked(!wid_bChecked, FALSE, MC_OK); }

void CCheckboxWidget::Layout(void) {
  // The box shows the variable as it is now: any number but 0 is checked;
  // a text that is no number leaves the box as it was.
  if (wid_pwclCvarLink != nullptr) {
    FLOAT fRead = 0.0f;
    // NaN has to be refused here, because it compares unequal to 0 and would check the box.
    if (strScanF(wid_pwclCvarLink->GetValue(), "%1", &fRead) >= 0 && !std::isnan(fRead)) {
      // Written directly and not through SetChecked, so that reading the variable neither writes
      // it back nor fires "OnChange".
      wid_bChecked = fRead != 0.0f;
    }
  }
  CWidget::Layout();
}

BOOL CCheckboxWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  if (iCommand != MC_OK) return FALSE;
  Toggle();
  return TRUE;
}

// A widget of 400 by 45 pixels with the separator end at 0.5 gets x = 200, y = 6 (from 6.75) and a
// side of 31 (from 31.5), so the box runs from (200, 6) to (231, 37).
Box2l CCheckboxWidget::GetBoxBox(void) const {
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  const FLOAT fW = (FLOAT)vSize.x, fH = (FLOAT)vSize.y;
  // Converting a float that the integer cannot hold is undefined, so values are limited first and
  // those that are not finite become 0. The limit of 1e9 also leaves room for the sums below:
  // position plus side is at most 2e9, which still fits 32 bits.
  auto Trunc = [](FLOAT f) { return std::isfinite(f) ? (SLONG)std::clamp(f, -1e9f, 1e9f) : 0; };
  const SLONG slX = Trunc(wid_fSeparatorEnd * fW), slY = Trunc(0.15f * fH), slSide = Trunc(0.7f * fH);
  return Box2l(slX, slY, slX + slSide, slY + slSide);
}

// The caption's part of the row, in pixels relative to it.
static Box2f CheckboxCaptionArea(const CCheckboxWidget &cw) {
  const Vector2l vSize = widPixelBoxSize(cw.wid_boxAbsolute);
  return Box2f(0.0f, 0.0f, cw.wid_fSeparatorStart * (FLOAT)vSize.x, (FLOAT)vSize.y);
}

// The click area and the drawing both take the caption's size from here and its area from the
// function above. A change made in only one of the two uses would move the clickable part away
// from the visible text.
static FLOAT CheckboxCaptionPixels(const CCheckboxWidget &cw) {
  return cw.wid_fFontSize * widGetMenuScale(cw.GetMenuScreen());
}

Box2f CCheckboxWidget::GetClickArea(void) const {
  const Box2l boxBox = GetBoxBox();
  const CString strCaption = wid_mtxtWidgetText.GetDisplayText();
  const SOptionCaption oc =
    widFitOptionCaption(wid_mtxtWidgetText, strCaption, CheckboxCaptionArea(*this), CheckboxCaptionPixels(*this));
  // Without a caption drawn only the box takes clicks.
  const FLOAT fLeft = oc.oc_fSize > 0.0f ? std::min(oc.oc_fLeft, (FLOAT)boxBox.x0) : (FLOAT)boxBox.x0;
  // One rectangle that also covers the gap between caption and box. With the caption starting at
  // 120 and the box from (200, 6) to (231, 37), it runs from (120, 6) to (231, 37).
  return Box2f(fLeft, (FLOAT)boxBox.y0, (FLOAT)boxBox.x1, (FLOAT)boxBox.y1);
}

void CCheckboxWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  // Both press events count, so the second press of a quick pair toggles again.
  if (iEvent != WME_LMOUSE_DOWN && iEvent != WME_LMOUSE_DOWN2X) return;
  // The first click focuses the row (the screen does it); only a focused
  // row toggles.
  if (!(wid_wsStates & WS_FOCUSED)) return;
  const Box2f box = GetClickArea();
  // The edges belong to the area. The point is compared as it comes, so it has to be in pixels
  // relative to the widget, as the area is.
  if (vPoint.x >= box.x0 && vPoint.x <= box.x1 && vPoint.y >= box.y0 && vPoint.y <= box.y1) Toggle();
}

void CCheckboxWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  const COLOR col = GetCurrentColor();
  {
    // The inner block ends this drawing scope before the images below are drawn, which are given
    // the draw port itself.
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
    widDrawOptionCaption(wid_mtxtWidgetText, wid_mtxtWidgetText.GetDisplayText(), CheckboxCaptionArea(*this),
                         CheckboxCaptionPixels(*this), col);
  }
  const Box2l boxBox = GetBoxBox();
  // The border is drawn in either state; only the mark depends on wid_bChecked.
  widDrawImageInBox(pdp, boxBox, wid_pimBorder.Get(), col);
  if (!wid_bChecked) return;
  // The mark is inset by the border image's own edges, so it fills the inside without covering the
  // frame. Edges of 3 turn a box from (200, 6) to (231, 37) into (203, 9) to (228, 34).
  const SImageMatrixBorders imb = menGetImageMatrixBorders(wid_pimBorder.Get());
  widDrawImageInBox(pdp,
                    Box2l(boxBox.x0 + imb.imb_slLeft, boxBox.y0 + imb.imb_slTop, boxBox.x1 - imb.imb_slRight,
                          boxBox.y1 - imb.imb_slBottom),
                    wid_pimFill.Get(), col);
}

// ---- reflection

CDataType *CCheckboxWidget::mdGetDataType(void) const { return mdTypeOf<CCheckboxWidget>(); }

namespace {
// Both images share the pointer record numbered 0 in the table below. The console variable link is
// not among the members listed here.
constexpr SDeclMember _admCheckboxWidget[] = {
  MD_MEMBER(CCheckboxWidget, wid_mtxtWidgetText, "CMenuText"),
  MD_MEMBER(CCheckboxWidget, wid_pimFill, mdByIndex(0)),
  MD_MEMBER(CCheckboxWidget, wid_pimBorder, mdByIndex(0)),
  MD_MEMBER(CCheckboxWidget, wid_fSeparatorStart, "FLOAT"),
  MD_MEMBER(CCheckboxWidget, wid_fSeparatorEnd, "FLOAT"),
  MD_MEMBER(CCheckboxWidget, wid_fFontSize, "FLOAT"),
  MD_MEMBER(CCheckboxWidget, wid_bChecked, "BOOL"),
};
// The 0 given to the pointer record is the number that mdByIndex(0) refers to above, so the two
// have to change together.
constexpr SDeclRecord _adrCheckboxWidget[] = {
  mdSmartPointerType(0, "Ptr<CImageMatrix>", "CImageMatrix"),
  mdStruct<CCheckboxWidget>("CCheckboxWidget").Base("CWidget").Members(_admCheckboxWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/CheckboxWidget", _adrCheckboxWidget);
