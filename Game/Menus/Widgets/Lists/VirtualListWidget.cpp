/*
 * Shows a long list through a small pool of row buttons and draws a scroll column beside them.
 * Setters, clicks and most key handling only record the wanted state in the selection and
 * wid_bShowSelectedItem. Layout then acts on it: it refills a stale window, places arrows and
 * rows, brings the selection into view and asks for missing row data. Scrolling, dragging and
 * stepping past the window's edge go straight to menRefillVirtualList, which replaces the pool and
 * places the rows at once. The index lookups and the column's geometry rest on the pool holding
 * consecutive item indices, so the refill has to keep that order.
 */
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListRefill.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

namespace {

// The pixel size of a widget's box as laid out.
Vector2l VirtualListBoxSize(const CWidget *pwid) { return widPixelBoxSize(pwid->wid_boxAbsolute); }

// A row height that is no number or not above 0 is 0.
FLOAT VirtualListRowHeight(FLOAT fItemHeight) {
  return std::isfinite(fItemHeight) && fItemHeight > 0.0f ? fItemHeight : 0.0f;
}

// A spare child: a box at the origin with no size, so that the drawing of
// the list's children, which stops at the first one below the box, passes
// it.
void PlaceVirtualListSpareChild(CWidget *pwid) {
  pwid->SetRelativeBox(Box2f(0, 0, 0, 0));
  pwid->Hide();
}

}  // namespace

CVirtualListWidget::CVirtualListWidget() : wid_tmSpinnerStart(timGetRealTime()) {
  SetFocusable(TRUE);
  SetAutoFocus(FALSE);
  wid_avliItems.SetAllocationStep(16);
  if (const CMenuPalette *pmp = menGetMenuPalette()) SetColorScheme(pmp->mp_wcsListItems);
}

// Clearing the pool drops the records and deletes no button: the records hold plain pointers, and
// the rows belong to the list as its children.
CVirtualListWidget::~CVirtualListWidget() {
  wid_pimScrollHandle = nullptr;
  wid_pimScrollTrack = nullptr;
  wid_avliItems.Clear();
}

// Children that exist already are kept, so a second call makes no duplicates and only takes the
// palette's images again. Without a palette the arrows are still made, but without images, and
// Render leaves out the track and the handle.
void CVirtualListWidget::OnPostCreate(void) {
  const CMenuPalette *pmp = menGetMenuPalette();
  if (wid_pipInfProgress == nullptr) {
    wid_pipInfProgress = new CInfiniteProgressBarWidget;
    PlaceVirtualListSpareChild(wid_pipInfProgress);
    wid_pipInfProgress->SetParent(this);
  }
  // Pointers to the two member fields let one loop make both arrows and store each in its own
  // field; index 0 is the top one, here and in Render.
  CButtonWidget **appwidArrows[2] = {&wid_pwidTopArrow, &wid_pwidBottomArrow};
  for (INDEX i = 0; i < 2; i++) {
    if (*appwidArrows[i] != nullptr) continue;
    CButtonWidget *pwid = new CButtonWidget;
    PlaceVirtualListSpareChild(pwid);
    pwid->SetAutoFocus(FALSE);
    // A press on an arrow is the list's to handle; the arrow only shows.
    pwid->SetSound(MC_NONE);
    pwid->SetColorScheme(wid_wcsColorScheme);
    if (pmp != nullptr) {
      pwid->SetImage(i == 0 ? pmp->mp_pimScrollBarArrowUp.Get() : pmp->mp_pimScrollBarArrowDown.Get());
      pwid->SetBorder(pmp->mp_pimWidgetBorder.Get());
    }
    pwid->SetParent(this);
    *appwidArrows[i] = pwid;
  }
  if (pmp != nullptr) {
    wid_pimScrollHandle = pmp->mp_pimWidgetFill;
    wid_pimScrollTrack = pmp->mp_pimWidgetBorder;
  }
}

// Nothing is refilled here; the next Layout finds the pool out of step through IsWindowCurrent.
// With item 9 selected, a count of 10 keeps the selection and a count of 9 drops it, as the last
// index is then 8. Writing wid_iVirtualItemCount directly skips this, and Layout then passes over
// a selection beyond the end.
void CVirtualListWidget::SetItemCount(INDEX ctItems) {
  if (CODEGUARD_CHECK(ctItems < 0)) return;
  wid_iVirtualItemCount = ctItems;
  if (wid_iSelectedVirtualIndex >= ctItems) {
    wid_iSelectedVirtualIndex = -1;
    wid_bShowSelectedItem = TRUE;
  }
}

void CVirtualListWidget::SelectItem(INDEX iVirtualIndex) {
  // The check is against the current count, so the count has to be set before the selection. On an
  // empty list only -1 passes.
  if (CODEGUARD_CHECK(iVirtualIndex < -1 || iVirtualIndex >= wid_iVirtualItemCount)) return;
  wid_iSelectedVirtualIndex = iVirtualIndex;
  // Set even when the item was selected already, so the next layout brings it into view again and
  // calls wid_pfSelected again.
  wid_bShowSelectedItem = TRUE;
}

INDEX CVirtualListWidget::GetItemCount(void) const {
  // One short of the largest index leaves room for the blank row.
  return std::clamp(wid_iVirtualItemCount, (INDEX)0, (INDEX)0x7FFFFFFE);
}

// Rounds up so that the strip left at the bottom gets a row too. A box of 100 pixels with rows of
// 30 gives trunc(3.33) + 1 = 4 rows, and a list of 3 items gives 3. An exact fit also gets the
// extra row: 90 pixels give 4.
INDEX CVirtualListWidget::GetRowsThatFit(void) const {
  const INDEX ctItems = GetItemCount();
  if (ctItems == 0) return 0;
  const DOUBLE dRow = (DOUBLE)VirtualListRowHeight(wid_fItemHeight) * widGetMenuScale(GetMenuScreen());
  // Rows without height: one row a page.
  if (!(dRow > 0.0) || !std::isfinite(dRow)) return 1;
  const DOUBLE dBox = (DOUBLE)VirtualListBoxSize(this).y;
  // Rows thinner than a pixel show nothing: no more rows than pixels.
  const DOUBLE dFit = std::min(std::trunc(dBox / dRow) + 1.0, dBox + 1.0);
  return (INDEX)std::min(dFit, (DOUBLE)ctItems);
}

// Works on the count after the item limit. With rows of 30 pixels in a box of 100, 4 rows need 120
// and the last is cut off, while a list of 3 items needs 90 and has no partial row.
BOOL CVirtualListWidget::HasPartialRow(void) const {
  const DOUBLE dRow = (DOUBLE)VirtualListRowHeight(wid_fItemHeight) * widGetMenuScale(GetMenuScreen());
  if (!(dRow > 0.0) || !std::isfinite(dRow)) return FALSE;
  return (DOUBLE)GetRowsThatFit() * dRow > (DOUBLE)VirtualListBoxSize(this).y;
}

// With 100 items and a cut-off last row this is 101, and index 100 is the blank row. Indices up to
// this count are therefore valid window positions but not all of them are items; compare with
// GetItemCount before treating one as an item.
INDEX CVirtualListWidget::GetTotalRows(void) const {
  const INDEX ctItems = GetItemCount();
  if (ctItems == 0) return 0;
  return HasPartialRow() ? ctItems + 1 : ctItems;
}

FLOAT CVirtualListWidget::GetScrollColumnWidth(void) const {
  if (GetRowsThatFit() >= GetTotalRows()) return 0.0f;
  const Vector2l vClient = GetClientSize();
  if (vClient.x <= 0) return 0.0f;
  // Turns menu units into pixels by the menu scale, then into units of which 640 span the client
  // width. A width of 25 at scale 2 in a client 1280 pixels wide gives 25 * 2 * 640 / 1280 = 25.
  const FLOAT fWidth = wid_fScrollbarWidth * widGetMenuScale(GetMenuScreen()) * 640.0f / (FLOAT)vClient.x;
  if (!std::isfinite(fWidth)) return 0.0f;
  // Never wider than the list.
  return std::clamp(fWidth, 0.0f, std::max(GetLogicalBox(this).Size().x, 0.0f));
}

INDEX CVirtualListWidget::GetFirstIndex(void) const {
  return wid_avliItems.Count() > 0 ? wid_avliItems[0].vli_iVirtualIndex : -1;
}

INDEX CVirtualListWidget::GetLastIndex(void) const {
  return wid_avliItems.Count() > 0 ? wid_avliItems[wid_avliItems.Count() - 1].vli_iVirtualIndex : -1;
}

INDEX CVirtualListWidget::FindRow(const CWidget *pwid) const {
  if (pwid == nullptr) return -1;
  for (INDEX i = 0; i < wid_avliItems.Count(); i++) {
    if (wid_avliItems[i].vli_pwidRow == pwid) return i;
  }
  return -1;
}

// Needs no search, as the pool's indices are consecutive: in a window that starts at 47, item 50
// is record 3. The difference is taken in 64 bits so that distant indices cannot overflow. An
// index of -1 is reported as not found.
INDEX CVirtualListWidget::FindItem(INDEX iVirtualIndex) const {
  const INDEX iFirst = GetFirstIndex();
  if (iFirst < 0) return -1;
  const SQUAD sq = (SQUAD)iVirtualIndex - iFirst;
  return sq >= 0 && sq < wid_avliItems.Count() ? (INDEX)sq : -1;
}

void CVirtualListWidget::ScrollBy(INDEX ctRows) {
  if (wid_avliItems.Count() == 0) return;
  const INDEX ctTotal = GetTotalRows();
  // The sum is 64 bits wide so that a large step cannot wrap round. This clamp keeps the index
  // among the rows there are, and the refill then pulls it back to a full window: with 101 rows, 4
  // in the pool and the first at 96, a step of 3 asks for 99 and ends at 97.
  const SQUAD sqFirst = std::clamp<SQUAD>((SQUAD)GetFirstIndex() + ctRows, 0, std::max<SQUAD>(ctTotal - 1, 0));
  menRefillVirtualList(this, (INDEX)sqFirst);
}

void CVirtualListWidget::LayOutRows(void) {
  const FLOAT fColumn = GetScrollColumnWidth();
  // A column width of 25 puts the rows' right edge at 1000000 - 25000 = 975000. Layout starts the
  // arrows at this same edge, so the two have to change together.
  const FLOAT fRight = 1000000.0f - 1000.0f * fColumn;
  const FLOAT fHeight = VirtualListRowHeight(wid_fItemHeight);
  for (INDEX i = 0; i < wid_avliItems.Count(); i++) {
    CWidget *pwid = wid_avliItems[i].vli_pwidRow;
    const FLOAT fTop = (FLOAT)i * fHeight;
    pwid->SetRelativeBox(Box2f(0, fTop, fRight, fTop + fHeight));
    // Placed at once: a refill between two layouts (by the mouse or a
    // command) leaves no row without its box.
    pwid->wid_boxAbsolute = GetPixelBoxInParent(pwid);
  }
}

// Changes of box, row height or scale show up here as a different number of rows, and a changed
// item count also through the range and the blank flags. An empty pool is current only when no
// rows are wanted.
BOOL CVirtualListWidget::IsWindowCurrent(void) const {
  const INDEX ctItems = GetItemCount();
  const INDEX ctTotal = GetTotalRows();
  const INDEX ctRows = std::min(ctTotal, GetRowsThatFit());
  if (wid_avliItems.Count() != ctRows) return FALSE;
  if (ctRows == 0) return TRUE;
  const INDEX iFirst = GetFirstIndex();
  if (iFirst < 0 || (SQUAD)iFirst + ctRows > ctTotal) return FALSE;
  for (INDEX i = 0; i < ctRows; i++) {
    const CVirtualListItem &vli = wid_avliItems[i];
    if (vli.vli_iVirtualIndex != iFirst + i || vli.vli_bBlank != (vli.vli_iVirtualIndex >= ctItems)) return FALSE;
  }
  return TRUE;
}

// Reads the first row's absolute box, so the rows must have been placed. DragHandle and the hit
// test in OnMouseEvent use the same geometry as Render, which keeps what is drawn and what is
// clicked in agreement.
CVirtualListWidget::SColumn CVirtualListWidget::GetColumn(void) const {
  SColumn c;
  const Vector2l vList = VirtualListBoxSize(this);
  c.c_slLeft = vList.x;
  if (wid_avliItems.Count() > 0) c.c_slLeft = std::min(wid_avliItems[0].vli_pwidRow->wid_boxAbsolute.x1, vList.x);
  const SLONG slWidth = std::max(vList.x - c.c_slLeft, (SLONG)0);
  // The arrows as laid out; squares of the column's width before that.
  auto ArrowHeight = [&](const CWidget *pwid) {
    return pwid != nullptr && pwid->IsVisible() ? VirtualListBoxSize(pwid).y : slWidth;
  };
  c.c_slTrackTop = ArrowHeight(wid_pwidTopArrow);
  c.c_slTrackLength = std::max(vList.y - c.c_slTrackTop - ArrowHeight(wid_pwidBottomArrow), (SLONG)0);
  const INDEX ctTotal = GetTotalRows();
  const INDEX ctRows = wid_avliItems.Count();
  if (ctTotal <= 0) return c;
  // The handle takes the pool's share of the track, multiplied before dividing so that the
  // fraction is not lost. A track of 200 pixels with 4 of 101 rows gives 7, which the minimum size
  // raises to 20; the track's length caps it when the track is shorter than that minimum.
  const SQUAD sqLength = (SQUAD)c.c_slTrackLength * ctRows / ctTotal;
  c.c_slHandleLength =
    (SLONG)std::min<SQUAD>(std::max<SQUAD>(sqLength, wid_iScrollbarHandleMinSize), c.c_slTrackLength);
  // The handle's top travels over the track left free, not the whole track, so it reaches the end
  // exactly with the last window. With 180 pixels free, 97 window positions and a first index of
  // 50, the top is 50 * 180 / 97 = 92.
  const SQUAD sqFree = (SQUAD)c.c_slTrackLength - c.c_slHandleLength;
  const SQUAD sqRange = (SQUAD)ctTotal - ctRows;
  if (sqFree > 0 && sqRange > 0) {
    const SQUAD sqFirst = std::max(GetFirstIndex(), (INDEX)0);
    c.c_slHandleTop = (SLONG)std::clamp<SQUAD>(sqFirst * sqFree / sqRange, 0, sqFree);
  }
  return c;
}

void CVirtualListWidget::Layout(void) {
  // The window follows the item count and the box.
  BOOL bRefilled = FALSE;
  // Comes before the column is measured, since the arrows take their edge from the first row. A
  // refill places the rows itself, so bRefilled spares a second LayOutRows.
  if (!IsWindowCurrent()) {
    menRefillVirtualList(this, std::max(GetFirstIndex(), (INDEX)0));
    bRefilled = TRUE;
  }
  const FLOAT fColumn = GetScrollColumnWidth();
  if (fColumn > 0.0f && wid_avliItems.Count() > 0) {
    // Squares of the column's width at the top and the bottom, kept in place
    // whatever the list's scroll offset.
    const FLOAT fScale = widGetMenuScale(GetMenuScreen());
    const FLOAT fOffset = (FLOAT)GetScrollOffsetPixels(this).y / fScale;
    const Vector2l vList = VirtualListBoxSize(this);
    CWidget *pwidFirst = wid_avliItems[0].vli_pwidRow;
    // The column's pixels are what the first row leaves free of the list's width. A list 300
    // pixels wide with rows of 250 leaves 50, which at scale 2 makes arrows 25 units high; in a
    // list 200 pixels high the bottom one then spans 75 to 100 units.
    const FLOAT fColumnPixels = (FLOAT)(vList.x - widPixelBoxSize(GetPixelBoxInParent(pwidFirst)).x);
    const FLOAT fSide = fColumnPixels / fScale, fHeight = (FLOAT)vList.y / fScale;
    const FLOAT fLeft = pwidFirst->wid_boxRelative.x1;
    if (wid_pwidTopArrow != nullptr) {
      wid_pwidTopArrow->SetRelativeBox(Box2f(fLeft, -fOffset, 1000000, fSide - fOffset));
    }
    if (wid_pwidBottomArrow != nullptr) {
      wid_pwidBottomArrow->SetRelativeBox(Box2f(fLeft, fHeight - fSide - fOffset, 1000000, fHeight - fOffset));
    }
  }
  // The rows' width follows the column's.
  if (!bRefilled) LayOutRows();
  wid_fScrollbarWidthOld = fColumn;

  if (wid_bShowSelectedItem) {
    // Cleared before any callback runs, so a selection made inside wid_pfSelected sets it again
    // and is handled at the next layout.
    wid_bShowSelectedItem = FALSE;
    const INDEX iSelected = wid_iSelectedVirtualIndex;
    // Dropping the selection, by SelectItem(-1) or by a shorter list, also takes the window back
    // to the top.
    if (iSelected == -1) {
      menRefillVirtualList(this, 0);
    } else if (iSelected >= 0 && iSelected < GetItemCount() && wid_avliItems.Count() > 0) {
      if (iSelected < GetFirstIndex()) {
        menRefillVirtualList(this, iSelected);
      } else if (iSelected > GetLastIndex()) {
        // Puts the item in the last record: item 99 with 4 rows starts the window at 96. If that
        // row is cut off, the step below moves the window to 97 to 100, where the blank row of a
        // 100-item list takes the cut-off place.
        menRefillVirtualList(this, std::max(iSelected + 1 - wid_avliItems.Count(), (INDEX)0));
      }
      // A selection in the cut-off last row comes wholly into view.
      if (GetLastIndex() == iSelected && HasPartialRow()) ScrollBy(1);
      // Looked up only after the refills above, which delete the buttons of rows that left the
      // window.
      const INDEX iRow = FindItem(iSelected);
      CMenuScreen *pms = GetMenuScreen();
      if (iRow >= 0 && pms != nullptr) {
        CButtonWidget *pwidRow = wid_avliItems[iRow].vli_pwidRow;
        if (pms->GetFocusedWidget() != pwidRow) pms->SetFocusedWidget(pwidRow, TRUE);
        if (!pwidRow->IsMarked()) pms->MarkWidgetInGroup(pwidRow, IDENT(MEN_DEFAULT_WIDGET_GROUP));
        // Called last, with focus and mark already set. Arrow keys, paging and clicks arrive here
        // as well, since they all raise wid_bShowSelectedItem.
        if (wid_pfSelected != nullptr && pwidRow->IsEnabled()) wid_pfSelected(pms, pwidRow, iSelected);
      }
    }
  }

  CWidget::Layout();

  // The rows still waiting are asked for their data; the callback may
  // change the list, so each row is looked at anew.
  if (wid_pfFetchData == nullptr) return;
  for (INDEX i = 0; i < wid_avliItems.Count(); i++) {
    // A copy, not a reference: a refill inside the callback replaces the pool's records. The
    // result is stored only if the same button is still at this place, so it does not land on
    // another item's row.
    const CVirtualListItem vli = wid_avliItems[i];
    if (!vli.vli_bDataPending || !vli.vli_pwidRow->IsEnabled()) continue;
    const BOOL bPending = wid_pfFetchData(GetMenuScreen(), vli.vli_pwidRow, vli.vli_iVirtualIndex);
    if (i < wid_avliItems.Count() && wid_avliItems[i].vli_pwidRow == vli.vli_pwidRow) {
      wid_avliItems[i].vli_bDataPending = bPending;
    }
  }
}

void CVirtualListWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  const Vector2l vList = VirtualListBoxSize(this);
  const INDEX ctTotal = GetTotalRows();
  const BOOL bColumn = GetScrollColumnWidth() > 0.0f && wid_avliItems.Count() > 0;
  CButtonWidget *apwidArrows[2] = {wid_pwidTopArrow, wid_pwidBottomArrow};
  for (INDEX i = 0; i < 2; i++) {
    CButtonWidget *pwid = apwidArrows[i];
    if (pwid == nullptr) continue;
    if (!bColumn) {
      pwid->Hide();
      continue;
    }
    pwid->Show();
    // The end is the last row to scroll to, blank row included: with 100 items and a cut-off row
    // the bottom arrow greys at index 100, not at 99.
    const BOOL bAtEnd = i == 0 ? GetFirstIndex() == 0 : GetLastIndex() == ctTotal - 1;
    if (bAtEnd) pwid->Gray();
    else pwid->Ungray();
  }
  if (bColumn) {
    const COLOR col = GetCurrentColor();
    // Measured after the arrows are shown, because GetColumn takes a visible arrow's own height
    // and otherwise falls back to the column's width.
    const SColumn c = GetColumn();
    if (CImageMatrix *pimTrack = wid_pimScrollTrack.Get()) {
      CDrawPort dpTrack;
      pdp->GetSubDrawPort(dpTrack, Box2l(c.c_slLeft, c.c_slTrackTop, vList.x, c.c_slTrackTop + c.c_slTrackLength));
      pimTrack->RenderToDrawPort(&dpTrack, col);
    }
    if (CImageMatrix *pimHandle = wid_pimScrollHandle.Get()) {
      CMenuScreen *pms = GetMenuScreen();
      const BOOL bDragging = pms != nullptr && pms->ms_hwidMouseTarget.Get() == this;
      // The first index alone would make the handle jump from one row's place to the next; the
      // offset kept by DragHandle lets it follow the pointer by single pixels.
      const SLONG slTop = c.c_slTrackTop + c.c_slHandleTop + (bDragging ? wid_iScrollRenderPixelOffset : 0);
      const SImageMatrixBorders imb = menGetImageMatrixBorders(pimHandle);
      const Box2l boxHandle(c.c_slLeft + imb.imb_slLeft, slTop + imb.imb_slTop, vList.x - imb.imb_slRight,
                            slTop + c.c_slHandleLength - imb.imb_slBottom);
      // Image borders larger than the handle would turn its box inside out, so then nothing is
      // drawn.
      if (boxHandle.x1 > boxHandle.x0 && boxHandle.y1 > boxHandle.y0) {
        CDrawPort dpHandle;
        pdp->GetSubDrawPort(dpHandle, boxHandle);
        pimHandle->RenderToDrawPort(&dpHandle, col);
      }
    }
  }
  RenderSpinners(pdp);
}

void CVirtualListWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  CMenuScreen *pms = GetMenuScreen();
  // A drag lets go of the mouse even when its rows went meanwhile.
  if (iEvent == WME_LMOUSE_UP) {
    if (pms != nullptr && pms->ms_hwidMouseTarget.Get() == this) pms->ms_hwidMouseTarget = nullptr;
    wid_iScrollRenderPixelOffset = 0;
    return;
  }
  if (wid_avliItems.Count() == 0) return;
  switch (iEvent) {
  case WME_MOUSE_SCROLL_UP: ScrollBy(-3); return;
  case WME_MOUSE_SCROLL_DOWN: ScrollBy(3); return;
  case WME_MOUSE_MOVE:
    if (pms != nullptr && pms->ms_hwidMouseTarget.Get() == this) DragHandle(vPoint.y);
    return;
  case WME_LMOUSE_DOWN:
  // The second press of a double click counts like the first, so quick clicks on an arrow each
  // scroll one row.
  case WME_LMOUSE_DOWN2X: break;
  default: return;
  }
  if (GetScrollColumnWidth() <= 0.0f) return;
  const SColumn c = GetColumn();
  if (vPoint.x <= (FLOAT)c.c_slLeft) return;
  // From here the press is sorted by its height in the column. With a track 200 long starting at
  // 20 and a handle 20 long at 92, a press at 60 is 40 down the track and pages up, one at 230 is
  // past the track and steps down, and one at 115 grabs the handle 3 pixels below its top.
  const INDEX ctRows = wid_avliItems.Count();
  // From below the top arrow.
  const FLOAT fY = vPoint.y - (FLOAT)c.c_slTrackTop;
  if (fY < 0.0f) {
    ScrollBy(-1);
  } else if (fY > (FLOAT)c.c_slTrackLength) {
    ScrollBy(1);
  } else if (fY < (FLOAT)c.c_slHandleTop) {
    ScrollBy(-ctRows);
  } else if (fY > (FLOAT)(c.c_slHandleTop + c.c_slHandleLength)) {
    ScrollBy(ctRows);
  } else if (pms != nullptr) {
    // Being the screen's mouse target is what marks a drag: the move events and Render both test
    // for it, and releasing the button clears it.
    pms->ms_hwidMouseTarget = this;
    wid_slScrollHandleDragPointY = fY - (FLOAT)c.c_slHandleTop;
    wid_vScrollVirtualIndex = GetFirstIndex();
    wid_iScrollRenderPixelOffset = 0;
  }
}

void CVirtualListWidget::DragHandle(FLOAT fPointY) {
  const SColumn c = GetColumn();
  const SQUAD sqFree = (SQUAD)c.c_slTrackLength - c.c_slHandleLength;
  const SQUAD sqRange = (SQUAD)GetTotalRows() - wid_avliItems.Count();
  // A handle as long as its track has nowhere to go.
  if (sqFree <= 0 || sqRange <= 0) return;
  // Taking off the grabbed point keeps the same spot of the handle under the pointer, so it does
  // not jump when the drag starts.
  const DOUBLE dPlace = (DOUBLE)fPointY - c.c_slTrackTop - wid_slScrollHandleDragPointY;
  const SQUAD sqPlace = (SQUAD)std::clamp(std::trunc(std::isfinite(dPlace) ? dPlace : 0.0), 0.0, (DOUBLE)sqFree);
  // The reverse of the handle's place in GetColumn. With 180 pixels free and 97 window positions,
  // place 100 gives first index 53, whose own place is 98; the remaining 2 pixels become the
  // offset, and the handle is drawn at 100.
  const SQUAD sqFirst = sqPlace * sqRange / sqFree;
  menRefillVirtualList(this, (INDEX)sqFirst);
  wid_iScrollRenderPixelOffset = (INDEX)(sqPlace - std::max(GetFirstIndex(), (INDEX)0) * sqFree / sqRange);
}

// Without a row in the pool or a screen nothing changes, the selection included, so callers refill
// first. The mark and the callback are left to the next layout.
void CVirtualListWidget::FocusItem(INDEX iVirtualIndex) {
  const INDEX iRow = FindItem(iVirtualIndex);
  CMenuScreen *pms = GetMenuScreen();
  if (iRow < 0 || pms == nullptr) return;
  pms->SetFocusedWidget(wid_avliItems[iRow].vli_pwidRow, TRUE);
  wid_iSelectedVirtualIndex = iVirtualIndex;
  wid_bShowSelectedItem = TRUE;
}

BOOL CVirtualListWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  CMenuScreen *pms = GetMenuScreen();
  // The list answers keys only while one of its own rows has the focus; otherwise FALSE reports
  // the command as not handled.
  const INDEX iRow = FindRow(pms != nullptr ? pms->GetFocusedWidget() : nullptr);
  if (iRow < 0) return FALSE;
  const INDEX ctItems = GetItemCount();
  const INDEX ctRows = wid_avliItems.Count();
  const INDEX iFocused = wid_avliItems[iRow].vli_iVirtualIndex;
  switch (iCommand) {
  case MC_UP: {
    if (iFocused <= 0) {
      // Round to the last page, onto the last item.
      menRefillVirtualList(this, GetTotalRows() - ctRows);
      FocusItem(ctItems - 1);
    } else {
      // The item before is out of the window only when the focus is on the first row, so one row
      // of scrolling is enough. MC_DOWN does the same at the other end, and Layout scrolls once
      // more if the new last row is cut off.
      if (FindItem(iFocused - 1) < 0) menRefillVirtualList(this, GetFirstIndex() - 1);
      FocusItem(iFocused - 1);
    }
    return TRUE;
  }
  case MC_DOWN: {
    // From the last item (or the blank row after it) round to the top.
    if (iFocused >= ctItems - 1) {
      menRefillVirtualList(this, 0);
      FocusItem(0);
    } else {
      if (FindItem(iFocused + 1) < 0) menRefillVirtualList(this, GetFirstIndex() + 1);
      FocusItem(iFocused + 1);
    }
    return TRUE;
  }
  // Paging starts from the selection, not from the focused row as up and down do. With 4 rows and
  // nothing selected, page up gives item 0 and page down gives item 3; near the end, 98 + 4 is
  // held to the last item, 99 of 100.
  case MC_PAGEUP: wid_iSelectedVirtualIndex = std::max(wid_iSelectedVirtualIndex - ctRows, (INDEX)0); break;
  case MC_PAGEDOWN:
    wid_iSelectedVirtualIndex = (INDEX)std::min<SQUAD>((SQUAD)wid_iSelectedVirtualIndex + ctRows, ctItems - 1);
    break;
  case MC_HOME: wid_iSelectedVirtualIndex = 0; break;
  case MC_END: wid_iSelectedVirtualIndex = ctItems - 1; break;
  default: return FALSE;
  }
  wid_bShowSelectedItem = TRUE;
  return TRUE;
}

// The call carries no sender, so the clicked row is told by the focus. Only the selection is
// recorded here; Layout reports it through wid_pfSelected.
void CVirtualListWidget::VirtualList_OnClick(void) {
  CMenuScreen *pms = GetMenuScreen();
  const INDEX iRow = FindRow(pms != nullptr ? pms->GetFocusedWidget() : nullptr);
  if (CODEGUARD_CHECK(iRow < 0)) return;
  wid_iSelectedVirtualIndex = wid_avliItems[iRow].vli_iVirtualIndex;
  wid_bShowSelectedItem = TRUE;
}

CDataType *CVirtualListWidget::mdGetDataType(void) const { return mdTypeOf<CVirtualListWidget>(); }

namespace {

// Each entry names a field and its type as text, so a renamed or retyped field has to be changed
// here too. The pool, the child widgets, the callbacks and the spinner's start time are not
// listed.
constexpr SDeclMember _admVirtualListWidget[] = {
  MD_MEMBER(CVirtualListWidget, wid_pimScrollHandle, "Ptr<CImageMatrix>"),
  MD_MEMBER(CVirtualListWidget, wid_pimScrollTrack, "Ptr<CImageMatrix>"),
  MD_MEMBER(CVirtualListWidget, wid_fItemHeight, "FLOAT"),
  MD_MEMBER(CVirtualListWidget, wid_iVirtualItemCount, "INDEX"),
  MD_MEMBER(CVirtualListWidget, wid_fScrollbarWidth, "FLOAT"),
  MD_MEMBER(CVirtualListWidget, wid_fScrollbarWidthOld, "FLOAT"),
  MD_MEMBER(CVirtualListWidget, wid_iScrollbarHandleMinSize, "INDEX"),
  MD_MEMBER(CVirtualListWidget, wid_slScrollHandleDragPointY, "FLOAT"),
  MD_MEMBER(CVirtualListWidget, wid_vScrollVirtualIndex, "INDEX"),
  MD_MEMBER(CVirtualListWidget, wid_iSelectedVirtualIndex, "INDEX"),
  MD_MEMBER(CVirtualListWidget, wid_iScrollRenderPixelOffset, "INDEX"),
  MD_MEMBER(CVirtualListWidget, wid_bShowSelectedItem, "BOOL"),
};
// The rows' click handler, called on the list by name.
constexpr SDeclTypeLink _adtlVirtualListWidgetMethods[] = {mdByIndex(0)};
// The method sits at index 0, the one the link table above refers to; a record put in front of it
// would shift that index.
constexpr SDeclRecord _adrVirtualListWidget[] = {
  MD_METHOD(0, CVirtualListWidget, VirtualList_OnClick, "void"),
  mdStruct<CVirtualListWidget>("CVirtualListWidget")
    .Base("CWidget")
    .Members(_admVirtualListWidget)
    .Methods(_adtlVirtualListWidgetMethods),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/VirtualListWidget", _adrVirtualListWidget);

// One spinner widget serves all waiting rows: it is moved to each row's box, drawn and moved on.
// Its turn depends on the item's index and not on the place in the pool, so scrolling does not
// change a row's phase; item 3 starts 0.3 seconds earlier than item 0.
void CVirtualListWidget::RenderSpinners(CDrawPort *pdp) {
  CInfiniteProgressBarWidget *pip = wid_pipInfProgress;
  if (pip == nullptr) return;
  pip->Show();
  for (INDEX i = 0; i < wid_avliItems.Count(); i++) {
    const CVirtualListItem &vli = wid_avliItems[i];
    if (!vli.vli_bDataPending || !vli.vli_pwidRow->IsEnabled()) continue;
    // Each row's spinner a tenth of a second further on than the one above.
    pip->wid_ipb.ipb_tmRotationStartTime =
      Time{wid_tmSpinnerStart.value - (SQUAD)vli.vli_iVirtualIndex * (TIM_ONESECOND / 10)};
    const Box2l boxRow = vli.vli_pwidRow->wid_boxAbsolute;
    CDrawPort dpRow;
    pdp->GetSubDrawPort(dpRow, boxRow);
    pip->wid_boxAbsolute = boxRow;
    pip->Render(&dpRow);
  }
  // Puts back the spinner's own empty box and hides it, so that it does not stay on the last
  // waiting row when the list's children are next drawn.
  pip->wid_boxAbsolute = GetPixelBoxInParent(pip);
  pip->Hide();
}
