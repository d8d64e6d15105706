// The scroll bar: where it stands, what it grays, how it draws and how it
// moves its target.
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

namespace {

// The encoded relative coordinate of a logical offset from the parent's
// near edge.
FLOAT SbFromNearEdge(DOUBLE dLogical) { return (FLOAT)(1000000.0 + 1000.0 * dLogical); }

// Truncated toward zero, as every measure of the bar is.
PIX SbTrunc(DOUBLE d) {
  // NaN and infinities become 0, and the clamp keeps the value inside the 32-bit range before the
  // cast, because converting an out-of-range floating-point value to an integer is undefined in
  // C++.
  if (!std::isfinite(d)) return 0;
  return (PIX)std::clamp(std::trunc(d), -2147483648.0, 2147483647.0);
}

// A null widget measures 0, so GetMetrics can run before OnPostCreate has made the arrows; the
// track then takes the whole bar.
PIX SbBoxHeight(const CWidget *pwid) { return pwid != nullptr ? widPixelBoxSize(pwid->wid_boxAbsolute).y : 0; }

// The image into the part of the draw port (in its pixels); nothing for a
// part without width or height.
void SbDrawImageInto(CImageMatrix *pim, CDrawPort *pdp, const Box2l &box, COLOR col) {
  if (pim == nullptr || box.x1 <= box.x0 || box.y1 <= box.y0) return;
  CDrawPort dp;
  pdp->GetSubDrawPort(dp, box);
  // The part may also have no visible area of its own, such as when it falls outside the parent
  // port, so the sub port is tested again before drawing.
  if (dp.GetVisibleWidth() <= 0 || dp.GetVisibleHeight() <= 0) return;
  pim->RenderToDrawPort(&dp, col);
}

}  // namespace

CScrollbarWidget::CScrollbarWidget() {
  // The bar can be given the focus but is not picked automatically; Layout hands the focus back
  // whenever the input mode is not the mouse.
  SetFocusable(TRUE);
  SetAutoFocus(FALSE);
  if (const CMenuPalette *pmp = menGetMenuPalette()) {
    SetColorScheme(pmp->mp_wcsListItems);
    wid_pimScrollHandle = pmp->mp_pimWidgetFill;
    wid_pimScrollTrack = pmp->mp_pimWidgetBorder;
  } else {
    menSetLabelColorScheme(wid_wcsColorScheme);
  }
}

CScrollbarWidget::~CScrollbarWidget() {
  wid_pimScrollHandle = nullptr;
  wid_pimScrollTrack = nullptr;
}

// Layout, Render, Click and Drag trip the code guard without a target, so set one before the bar's
// first layout. GetMetrics and OnCommandPressed accept a missing target quietly.
void CScrollbarWidget::SetScrolledWidget(CWidget *pwid) { wid_hwidTarget = pwid; }

void CScrollbarWidget::OnPostCreate(void) {
  // Once: a bar made after its screen was built may be told twice.
  if (wid_pwidTopArrow != nullptr || wid_pwidBottomArrow != nullptr) return;
  const CMenuPalette *pmp = menGetMenuPalette();
  for (INDEX iArrow = 0; iArrow < 2; iArrow++) {
    CButtonWidget *pbw = new CButtonWidget;
    pbw->SetParent(this);
    if (pmp != nullptr) {
      pbw->wid_pimImage = iArrow == 0 ? pmp->mp_pimScrollBarArrowUp : pmp->mp_pimScrollBarArrowDown;
      pbw->wid_pimBorder = pmp->mp_pimWidgetBorder;
      pbw->SetColorScheme(pmp->mp_wcsListItems);
    } else {
      menSetLabelColorScheme(pbw->wid_wcsColorScheme);
    }
    pbw->SetAutoFocus(FALSE);
    // The bar acts on presses over its arrows; they make no sound of their
    // own.
    pbw->SetSound(MC_NONE);
    (iArrow == 0 ? wid_pwidTopArrow : wid_pwidBottomArrow) = pbw;
  }
}

// Example: on a screen 960 pixels high, a target 960 logical units tall has 1920 pixels of
// content. A bar of 960 pixels shows 0.5 of it, leaving a range of 480 logical units, so an offset
// of -240 is position 0.5. With arrows of 80 pixels the track is 800, the handle 400, the free
// length 400 and the handle's top 200.
SScrollbarMetrics CScrollbarWidget::GetMetrics(void) const {
  SScrollbarMetrics sm;
  const CWidget *pwidTarget = GetScrolledWidget();
  if (pwidTarget == nullptr) return sm;
  sm.sm_pixScreenHeight = GetClientSize().y;
  sm.sm_fScale = widGetMenuScale(GetMenuScreen());
  sm.sm_pixBarHeight = SbBoxHeight(this);
  const DOUBLE dLogical = pwidTarget->wid_vLogicalSize.y;
  const DOUBLE dContent = dLogical * sm.sm_pixScreenHeight / 480.0;
  sm.sm_fContent = (FLOAT)dContent;
  // No content is all visible.
  const DOUBLE dVisible = dContent > 0.0 ? std::min(1.0, sm.sm_pixBarHeight / dContent) : 1.0;
  sm.sm_fVisible = (FLOAT)dVisible;
  // The range stays in logical units because the target's offset is in them. The offset is 0 or
  // negative when scrolled down, hence the negation below.
  const DOUBLE dRange = dLogical * (1.0 - dVisible);
  sm.sm_fPosition = dRange > 0.0 ? (FLOAT)(-pwidTarget->wid_vPhysicalOffset.y / dRange) : 0.0f;
  sm.sm_pixTopArrow = SbBoxHeight(wid_pwidTopArrow);
  sm.sm_pixBottomArrow = SbBoxHeight(wid_pwidBottomArrow);
  sm.sm_pixTrack = sm.sm_pixBarHeight - sm.sm_pixTopArrow - sm.sm_pixBottomArrow;
  // The minimum size can make the handle longer than a short track, which leaves the free length
  // negative; users of it must test for more than 0 before dividing by it.
  sm.sm_pixHandle = std::max(SbTrunc(sm.sm_pixTrack * dVisible), (PIX)wid_iScrollbarHandleMinSize);
  sm.sm_pixFree = sm.sm_pixTrack - sm.sm_pixHandle;
  // A handle that fills the track (or more) has nowhere to travel.
  sm.sm_pixHandleTop = sm.sm_pixFree > 0 ? SbTrunc(sm.sm_pixFree * (DOUBLE)sm.sm_fPosition) : 0;
  sm.sm_bScrolls = dContent - dContent * dVisible >= 1.0;
  return sm;
}

void CScrollbarWidget::Layout(void) {
  // Keys and pads never rest on a scroll bar: the screen's default widget
  // takes the focus back.
  CMenuScreen *pms = GetMenuScreen();
  // This stands before the target check, so the focus leaves the bar or its arrows even when there
  // is no target. In mouse mode it may stay.
  if (pms != nullptr && !menIsInputMode(MEN_INPUT_MODE_MOUSE)) {
    const CWidget *pwidFocused = pms->GetFocusedWidget();
    if (pwidFocused != nullptr && (pwidFocused == this || pwidFocused->GetParent() == this)) {
      pms->ApplyDefaultFocus(nullptr, FALSE);
    }
  }
  CWidget *pwidTarget = GetScrolledWidget();
  if (CODEGUARD_CHECK(pwidTarget == nullptr)) return;

  // Over the target's rows, beside it or at the parent's right edge.
  const Vector2l vClient = GetClientSize();
  const DOUBLE dScale = widGetMenuScale(pms);
  // Menu units become logical units, 640 across the screen here and 480 down it for the arrows. At
  // 1920 by 1080 and scale 2.25, a width of 25 gives 18.75 logical units across and an arrow
  // height of 25 down; both are 56.25 pixels, so the arrows stay square.
  const DOUBLE dWidth = wid_fScrollbarWidth * dScale * 640.0 / vClient.x;
  Box2f boxBar = wid_boxRelative;
  // The encoded edges are copied unchanged, which is right only while both widgets share a parent.
  // A target that places itself in its own Layout, as an aligned CListWidget does, has to be laid
  // out first for the bar to follow it in the same pass.
  boxBar.y0 = pwidTarget->wid_boxRelative.y0;
  boxBar.y1 = pwidTarget->wid_boxRelative.y1;
  if (wid_spPlacement == SP_PARENT_BORDER) {
    boxBar.x1 = 1000000.0f;
    // A minimum below 1000000 counts back from the parent's far edge: a width of 18.75 gives
    // 981250.
    boxBar.x0 = (FLOAT)(1000000.0 - 1000.0 * dWidth);
  } else {
    // From the target's right edge as decoded, so that a target reaching
    // its parent's far edge (1000000 as a maximum) is not read as the near
    // edge (1000000 as a minimum).
    const DOUBLE dRight = CWidget::GetLogicalBox(pwidTarget).x1;
    boxBar.x0 = SbFromNearEdge(dRight);
    boxBar.x1 = SbFromNearEdge(dRight + dWidth);
  }
  wid_boxRelative = boxBar;
  wid_boxAbsolute = GetPixelBoxInParent(this);

  const DOUBLE dArrow = wid_fScrollbarWidth * dScale * 480.0 / vClient.y;
  if (wid_pwidTopArrow != nullptr) {
    wid_pwidTopArrow->SetMenuScreen(pms);
    wid_pwidTopArrow->SetRelativeBox(Box2f(0, 0, 1000000.0f, SbFromNearEdge(dArrow)));
  }
  if (wid_pwidBottomArrow != nullptr) {
    wid_pwidBottomArrow->SetMenuScreen(pms);
    wid_pwidBottomArrow->SetRelativeBox(Box2f(0, (FLOAT)(1000000.0 - 1000.0 * dArrow), 1000000.0f, 1000000.0f));
  }
  CWidget::Layout();

  // The metrics read the pixel boxes of the bar and its arrows, so they are taken only after those
  // are placed and the base layout has run.
  const SScrollbarMetrics sm = GetMetrics();
  auto SetGrayed = [](CWidget *pwid, BOOL bGrayed) {
    if (pwid == nullptr) return;
    if (bGrayed) pwid->Gray();
    else pwid->Ungray();
  };
  if (sm.sm_bScrolls) {
    Show();
    Ungray();
    // The position is spread over the bar's height, and an arrow is grayed with less than one
    // pixel left on its side. On a bar of 480 pixels, position 0 grays the top arrow and position
    // 1 the bottom one.
    const DOUBLE dAbove = (DOUBLE)sm.sm_pixBarHeight * sm.sm_fPosition;
    SetGrayed(wid_pwidTopArrow, dAbove < 1.0);
    SetGrayed(wid_pwidBottomArrow, (DOUBLE)sm.sm_pixBarHeight - dAbove < 1.0);
  } else if (!wid_bShowNoScroll) {
    Hide();
    // With the bar hidden, an offset left over from longer content would keep the top rows out of
    // view.
    pwidTarget->wid_vPhysicalOffset.y = 0.0f;
  } else {
    Show();
    Gray();
    SetGrayed(wid_pwidTopArrow, TRUE);
    SetGrayed(wid_pwidBottomArrow, TRUE);
  }
}

void CScrollbarWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  CWidget *pwidTarget = GetScrolledWidget();
  if (CODEGUARD_CHECK(pwidTarget == nullptr)) return;

  SScrollbarMetrics sm = GetMetrics();
  PIX pixHandleTop = sm.sm_pixHandleTop, pixHandle = sm.sm_pixHandle;
  if (sm.sm_bScrolls) {
    // The content shrank under a scrolled target: back to its last page.
    if (sm.sm_fPosition > 1.0f) {
      // Example: content 600 logical units tall, half visible, with an offset of -400 has position
      // 1.33 and is pulled back to -300. The metrics were taken before this write, so the handle's
      // top is set by hand to the end of its travel.
      pwidTarget->wid_vPhysicalOffset.y = -(1.0f - sm.sm_fVisible) * pwidTarget->wid_vLogicalSize.y;
      pixHandleTop = std::max<PIX>(sm.sm_pixFree, 0);
    }
  } else if (!wid_bShowNoScroll) {
    return;
  } else {
    pixHandleTop = 0;
    // With nothing to scroll, the handle fills the whole track.
    pixHandle = sm.sm_pixTrack;
  }

  const COLOR col = GetCurrentColor();
  const PIX pixWidth = widPixelBoxSize(wid_boxAbsolute).x;
  const PIX pixTop = sm.sm_pixTopArrow;
  SbDrawImageInto(wid_pimScrollTrack.Get(), pdp,
                Box2l(0, pixTop, pixWidth, sm.sm_pixBarHeight - sm.sm_pixBottomArrow), col);
  const SImageMatrixBorders imb = menGetImageMatrixBorders(wid_pimScrollHandle.Get());
  // The handle is inset by its image's borders on all four sides. If they leave no width or
  // height, SbDrawImageInto draws nothing.
  const Box2l boxHandle(imb.imb_slLeft, pixTop + pixHandleTop + imb.imb_slTop, pixWidth - imb.imb_slRight,
                        pixTop + pixHandleTop + pixHandle - imb.imb_slBottom);
  SbDrawImageInto(wid_pimScrollHandle.Get(), pdp, boxHandle, col);
}

// The screen's mouse target holds the grab: Click sets it to the bar on a handle press, moves drag
// only while it is the bar, and a release clears it. A press is ignored while any widget holds it.
void CScrollbarWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  CMenuScreen *pms = GetMenuScreen();
  if (pms == nullptr) return;
  switch (iEvent) {
  case WME_MOUSE_MOVE:
    if (pms->ms_hwidMouseTarget.Get() == this) Drag(vPoint);
    break;
  case WME_LMOUSE_DOWN:
  // A double click counts as another press, so quick clicks on an arrow each take a step.
  case WME_LMOUSE_DOWN2X:
    if (pms->ms_hwidMouseTarget.Get() == nullptr) Click(vPoint);
    break;
  case WME_LMOUSE_UP: pms->ms_hwidMouseTarget = nullptr; break;
  default: break;
  }
}

// The areas are tested in a fixed order, arrows first, so a handle longer than the track cannot
// take a press meant for the bottom arrow. Offsets run from 0 down to the lowest: with 960 logical
// units half visible, an arrow steps 120, a track click 480, and a down step from -400 stops at
// -480.
void CScrollbarWidget::Click(const Vector2f &vPoint) {
  CWidget *pwidTarget = GetScrolledWidget();
  if (CODEGUARD_CHECK(pwidTarget == nullptr)) return;
  const SScrollbarMetrics sm = GetMetrics();
  if (sm.sm_fVisible >= 1.0f) return;
  const FLOAT fLogical = pwidTarget->wid_vLogicalSize.y;
  const FLOAT fVisible = fLogical * sm.sm_fVisible;
  const FLOAT fLowest = -(fLogical * (1.0f - sm.sm_fVisible));
  FLOAT &fOffset = pwidTarget->wid_vPhysicalOffset.y;
  const FLOAT fY = vPoint.y;
  const PIX pixHandleTop = sm.sm_pixTopArrow + sm.sm_pixHandleTop;
  if (fY <= (FLOAT)sm.sm_pixTopArrow) {
    fOffset = std::min(fOffset + fVisible * wid_fArrowStep, 0.0f);
  } else if (fY >= (FLOAT)(sm.sm_pixBarHeight - sm.sm_pixBottomArrow)) {
    fOffset = std::max(fOffset - fVisible * wid_fArrowStep, fLowest);
  } else if (fY < (FLOAT)pixHandleTop) {
    fOffset = std::min(fOffset + fVisible * wid_fTrackStep, 0.0f);
  } else if (fY <= (FLOAT)(pixHandleTop + sm.sm_pixHandle)) {
    CMenuScreen *pms = GetMenuScreen();
    if (pms != nullptr) pms->ms_hwidMouseTarget = this;
    // Drag subtracts this grab point, so the handle keeps its place under the pointer instead of
    // jumping its top there.
    wid_vHandleClickPoint = Vector2l(SbTrunc(vPoint.x), SbTrunc(fY - (FLOAT)pixHandleTop));
  } else {
    fOffset = std::max(fOffset - fVisible * wid_fTrackStep, fLowest);
  }
}

void CScrollbarWidget::Drag(const Vector2f &vPoint) {
  CWidget *pwidTarget = GetScrolledWidget();
  if (CODEGUARD_CHECK(pwidTarget == nullptr)) return;
  const SScrollbarMetrics sm = GetMetrics();
  // A handle with no free length to travel cannot map a drag.
  if (sm.sm_fVisible >= 1.0f || sm.sm_pixFree <= 0) return;
  const DOUBLE dFree = sm.sm_pixFree;
  // Example: pointer at 150, grabbed 10 below the handle's top, top arrow 40 and free length 200
  // give 100, half the travel. With 960 logical units half visible the offset becomes -240.
  // Pointers beyond either end are held at that end.
  const DOUBLE dPosition =
    std::clamp((DOUBLE)vPoint.y - wid_vHandleClickPoint.y - sm.sm_pixTopArrow, 0.0, dFree);
  pwidTarget->wid_vPhysicalOffset.y =
    (FLOAT)(-(dPosition / dFree) * pwidTarget->wid_vLogicalSize.y * (1.0 - sm.sm_fVisible));
}

// The target decides the result. A CListWidget target returns FALSE unless one of its own rows has
// the focus.
BOOL CScrollbarWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  CWidget *pwidTarget = GetScrolledWidget();
  return pwidTarget != nullptr ? pwidTarget->OnCommandPressed(iCommand, ulFlag) : FALSE;
}

// ---- reflection

CDataType *CScrollbarWidget::mdGetDataType(void) const { return mdTypeOf<CScrollbarWidget>(); }

namespace {

constexpr SDeclEnumEntry _adeeScrollbarPlacement[] = {
  {SP_TARGET_BORDER, "SP_TARGET_BORDER", "Target border"},
  {SP_PARENT_BORDER, "SP_PARENT_BORDER", "Parent border"},
};
// The numbers given to mdByIndex refer to the numbered type entries in the record table below, so
// change the two together.
constexpr SDeclMember _admScrollbar[] = {
  MD_MEMBER(CScrollbarWidget, wid_hwidTarget, mdByIndex(0)),
  MD_MEMBER(CScrollbarWidget, wid_pwidTopArrow, mdByIndex(1)),
  MD_MEMBER(CScrollbarWidget, wid_pwidBottomArrow, mdByIndex(1)),
  MD_MEMBER(CScrollbarWidget, wid_pimScrollHandle, mdByIndex(2)),
  MD_MEMBER(CScrollbarWidget, wid_pimScrollTrack, mdByIndex(2)),
  MD_MEMBER(CScrollbarWidget, wid_iScrollbarHandleMinSize, "INDEX"),
  MD_MEMBER(CScrollbarWidget, wid_fScrollbarWidth, "FLOAT"),
  MD_MEMBER(CScrollbarWidget, wid_fArrowStep, "FLOAT"),
  MD_MEMBER(CScrollbarWidget, wid_fTrackStep, "FLOAT"),
  MD_MEMBER(CScrollbarWidget, wid_vHandleClickPoint, "Vector2l"),
  MD_MEMBER(CScrollbarWidget, wid_bShowNoScroll, "BOOL"),
  MD_MEMBER(CScrollbarWidget, wid_spPlacement, "ScrollbarPlacement"),
};
constexpr SDeclRecord _adrScrollbarWidget[] = {
  mdHandleType(0, "Handle<CWidget>", "CWidget"),
  mdPointerType(1, "CButtonWidget*", "CButtonWidget"),
  mdSmartPointerType(2, "Ptr<CImageMatrix>", "CImageMatrix"),
  mdEnum<ScrollbarPlacement>("ScrollbarPlacement", _adeeScrollbarPlacement),
  mdStruct<CScrollbarWidget>("CScrollbarWidget").Base("CWidget").Members(_admScrollbar),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/ScrollbarWidget", _adrScrollbarWidget);
