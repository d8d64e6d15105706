#pragma once
// A list of any number of items (leaderboards, sessions, test entries) that
// keeps only as many row widgets as fit in its box. The rows are buttons the
// list makes and recycles as the visible window moves: a row lives while
// its item's index is in the window, and the screen fills it through the
// data callback, which is asked at every layout until it reports the data
// in place; meanwhile a spinner turns on the row. The list draws its own
// scroll column (two arrows, a track and a handle) beside the rows.
//
//   CVirtualListWidget *pvl = new CVirtualListWidget;
//   pvl->SetParent(pwidPanel);
//   pvl->wid_fItemHeight = 20;
//   pvl->wid_iVirtualItemCount = 100000;
//   pvl->wid_pfFetchData = &FillLeaderboardRow;  // false once the row is filled

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Game/Menus/Framework/Widget.h"

class CButtonWidget;
class CInfiniteProgressBarWidget;

// Fills the row for the item at the index; true while the item's data is
// still missing (the list asks again at its next layout).
typedef BOOL (*FVirtualListFetchData)(CMenuScreen *pms, CButtonWidget *pwidRow, INDEX iVirtualIndex);
// The selected row was brought into view.
typedef void (*FVirtualListSelected)(CMenuScreen *pms, CButtonWidget *pwidRow, INDEX iVirtualIndex);

// One row of the pool: its widget (a child of the list), the item it shows,
// whether the item's data is still to come, and whether it is the blank row
// after the last item.
class CVirtualListItem {
public:
  CButtonWidget *vli_pwidRow = nullptr;
  INDEX vli_iVirtualIndex = -1;
  BOOL vli_bDataPending = FALSE;
  BOOL vli_bBlank = FALSE;
};

// The identifier of every row: a row's click calls "VirtualList_OnClick" on
// its list.
#define VIRTUAL_LIST_ROW_IDENTIFIER "VirtualList"

class CVirtualListWidget : public CWidget {
public:
  // The rows, in order of their consecutive item indices.
  CStaticStackArray<CVirtualListItem> wid_avliItems;
  // Children of the list, made in OnPostCreate: the spinner of the rows
  // waiting for data (hidden but while it draws them) and the arrows of the
  // scroll column.
  CInfiniteProgressBarWidget *wid_pipInfProgress = nullptr;
  CButtonWidget *wid_pwidTopArrow = nullptr;
  CButtonWidget *wid_pwidBottomArrow = nullptr;
  Ptr<CImageMatrix> wid_pimScrollHandle;
  Ptr<CImageMatrix> wid_pimScrollTrack;
  // The height of a row in menu units.
  FLOAT wid_fItemHeight = 0.0f;
  INDEX wid_iVirtualItemCount = 0;
  // The width of the scroll column in menu units, and the width (in
  // logical units) the rows were last laid out beside.
  FLOAT wid_fScrollbarWidth = 25.0f;
  FLOAT wid_fScrollbarWidthOld = 0.0f;
  // The shortest handle, in pixels.
  INDEX wid_iScrollbarHandleMinSize = 20;
  // Where the dragged handle was grabbed (pixels below its top) and the
  // first index when the drag began.
  FLOAT wid_slScrollHandleDragPointY = 0.0f;
  INDEX wid_vScrollVirtualIndex = 0;
  // The selected item; -1 for none.
  INDEX wid_iSelectedVirtualIndex = -1;
  // While the handle is dragged, its place below the first index's place,
  // in pixels.
  INDEX wid_iScrollRenderPixelOffset = 0;
  // The selection changed: it is brought into view and focused at the next
  // layout.
  BOOL wid_bShowSelectedItem = FALSE;
  // The screen's callbacks; none by default.
  FVirtualListFetchData wid_pfFetchData = nullptr;
  FVirtualListSelected wid_pfSelected = nullptr;
  // Where the rows' spinners count their turning from (real time): the
  // spinner child itself restarts while it is hidden, which it is but
  // while it draws the rows.
  Time wid_tmSpinnerStart;

  // Focusable but not taken by the automatic focus, in the palette's list
  // colours.
  CVirtualListWidget();
  // The rows, the spinner and the arrows go with the children.
  ~CVirtualListWidget() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the spinner and the two arrows, hidden, and takes the palette's
  // fill and border as the handle's and the track's images. The screen
  // calls it for the widgets it builds; a list made later is given it by
  // its maker.
  void OnPostCreate(void) override;
  // Refills the window when its size or the items changed, places the
  // scroll column's arrows, brings a new selection into view, lays the
  // children out and asks the data callback for the rows still waiting.
  void Layout(void) override;
  // The scroll column (arrows greyed at the ends, track and handle) and the
  // spinner on every row waiting for data.
  void Render(CDrawPort *pdp) override;
  // The wheel scrolls three rows; the scroll column pages, steps and drags.
  // An empty list ignores the mouse.
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  // Up and down from row to row (wrapping at both ends), page up and down,
  // home and end; true when a row of the list has the focus.
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;

  // A row's click, called on the list by name: the row of the list that
  // has the focus becomes the selection. A focus elsewhere trips the code
  // guard and changes nothing.
  void VirtualList_OnClick(void);

  void SetItemHeight(FLOAT fHeight) { wid_fItemHeight = fHeight; }
  // The number of items; a selection past the new last item is dropped
  // (and the list shows that at its next layout). A negative count trips
  // the code guard and changes nothing.
  void SetItemCount(INDEX ctItems);
  // Selects the item (-1: none), shown at the next layout; an index outside
  // the items trips the code guard and keeps the selection.
  void SelectItem(INDEX iVirtualIndex);
  // The function that fills a row and the one told of a chosen row.
  void SetItemCallbacks(FVirtualListFetchData pfFill, FVirtualListSelected pfClick) {
    wid_pfFetchData = pfFill;
    wid_pfSelected = pfClick;
  }

  // wid_iVirtualItemCount, 0 for a count below 0 (and one short of the
  // largest index, for the blank row).
  INDEX GetItemCount(void) const;
  // The rows that fit in the box (the last may be cut off), at most the
  // item count; one when the row height is 0.
  INDEX GetRowsThatFit(void) const;
  // Whether the last of those rows is cut off by the box's bottom.
  BOOL HasPartialRow(void) const;
  // The rows to scroll through: the items, and one blank row after them
  // when the last row is cut off, so that the last item scrolls wholly
  // into view; 0 for an empty list.
  INDEX GetTotalRows(void) const;
  // The width of the scroll column in logical units; 0 when every row is in
  // the box.
  FLOAT GetScrollColumnWidth(void) const;
  // The first and the last index in the window (-1 for an empty pool).
  INDEX GetFirstIndex(void) const;
  INDEX GetLastIndex(void) const;
  // The pool's record of the row widget, or -1.
  INDEX FindRow(const CWidget *pwid) const;
  // The pool's record of the item index, or -1.
  INDEX FindItem(INDEX iVirtualIndex) const;

  // Moves the window by rows (clamped to the rows there are) and refills.
  void ScrollBy(INDEX ctRows);
  // Gives each row its place: one row height below the one before, as wide
  // as the box less the scroll column.
  void LayOutRows(void);

private:
  // Focuses the row of the item (refilled into the window by the caller)
  // and makes the item the selection.
  void FocusItem(INDEX iVirtualIndex);
  // Moves the captured handle with the pointer (y in pixels from the list's
  // top) and scrolls to the index of its place.
  void DragHandle(FLOAT fPointY);
  // The spinner once on every row still waiting for data, each turned by
  // its index so that neighbours turn out of step.
  void RenderSpinners(CDrawPort *pdp);
  // Whether the pool is the window it should be for the item count and the
  // box: the right number of rows, within the rows there are, the blank
  // row where it belongs.
  BOOL IsWindowCurrent(void) const;
  // The scroll column's geometry in pixels.
  struct SColumn {
    SLONG c_slLeft = 0;         // the rows' right edge
    SLONG c_slTrackTop = 0;     // below the top arrow
    SLONG c_slTrackLength = 0;  // between the arrows
    SLONG c_slHandleTop = 0;    // within the track, without the drag's offset
    SLONG c_slHandleLength = 0;
  };
  SColumn GetColumn(void) const;
};
