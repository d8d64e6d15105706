#pragma once
// The drop-down of a multi-choice row: a list of the row's values beside its
// value area, under the row (above it when it does not fit below, else on
// the side with more room, cut to the middle 80 % of the screen, with a
// scroll bar). A click on a value closes the list at the next layout, then
// the row takes that value (its variable, "OnChange" and all); Back or a
// press beside the list closes it unchanged.
//
//   CMSMultichoiceMenu *pmcm = menOpenMultichoiceMenu(pmcw);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CListWidget;
class CMultichoiceWidget;
class CScrollbarWidget;

// The identifier of every row of the list ("listItem_OnClick").
#define MCM_LIST_ITEM "listItem"
// The gap between the row and its list, menu units.
#define MCM_LIST_GAP 1.75f

class CMSMultichoiceMenu : public CMenuScreen {
public:
  Handle<CMultichoiceWidget> ms_hmwMultichoice;
  Handle<CListWidget> ms_hlwListBox;
  Handle<CScrollbarWidget> ms_hswScrollbar;
  // The widest value text: it sizes the list.
  CString ms_strSizingString;
  // One row's height, menu units.
  FLOAT ms_fListItemHeight = 20.0f;
  // Set by a click on a row; the next layout closes the menu.
  BOOL ms_bExitMenu = FALSE;
  INDEX ms_iExitListItem = -1;

  // The client size is unknown until the opener or the frame gives it.
  CMSMultichoiceMenu();
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void OnBuilt(void) override { SetOpaque(FALSE); }
  BOOL HidesGameView(void) override { return FALSE; }
  // MC_BACK closes the menu with the back sound; so does any command while
  // there are no values. The rest goes to the base dispatch.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // A left press beside the list closes the menu as Back does.
  void OnMouseEvent(INDEX iEvent) override;
  // Places the list; after a click closes the menu and sets the value.
  void LayoutRoot(void) override;
  // The list's box filled and edged (with at least one value), then the rows.
  void Render(CDrawPort *pdp) override;

  // Ties the menu to its row and takes the client size of the row's screen.
  void SetOwner(CMultichoiceWidget *pmcw, const Vector2l &vClientSize);
  CMultichoiceWidget *GetOwner(void) const;
  CListWidget *GetListHolder(void) const;
  CScrollbarWidget *GetScrollbar(void) const;
  // The rows, in order.
  INDEX GetRowCount(void) const;
  CWidget *GetRow(INDEX iRow) const;
  // The list emptied and filled with a button per value of the row, the
  // sizing string measured and the current value focused.
  void FillFrom(CMultichoiceWidget *pmcw);
  // The row's click: noted, taken at the next layout.
  void listItem_OnClick(CWidget *pwid);
};

// Fills the whole draw port in the palette's multi-choice background
// (translucent) and edges it in its border colour.
void menDrawMultichoiceBox(CDrawPort *pdp);
// Pushes the menu for the row, gives it the row's screen's client size and
// fills it; null (with the code guard) without a row or when no such menu
// was pushed.
CMSMultichoiceMenu *menOpenMultichoiceMenu(CMultichoiceWidget *pmcw);
