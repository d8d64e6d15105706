#pragma once
// The drop-down of a multi-choice row: a column of the row's choices right
// under its value (above it when there is more room there), over the screen
// the row is on. Up and down move through the choices (the wheel scrolls a
// list longer than its room), OK or a click takes one, which is written
// back to the row as its own step would ("OnChange" and all); back or a
// click beside the list closes it unchanged.
//
//   pmcw->OpenPopup();  // pushes "CMSMultichoiceMenu" and fills its list

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CHolderWidget;
class CMultichoiceWidget;

// The popup's own row height in menu units.
#define MCM_DEFAULT_ITEM_HEIGHT 30.0f
// The identifier of every row of the list.
#define MCM_LIST_ITEM "listItem"

class CMSMultichoiceMenu : public CMenuScreen {
public:
  Handle<CWidget> mcm_hwidOwner;
  // The list's holder: a child of the root, one button per choice.
  CHolderWidget *mcm_pwidList = nullptr;
  // The row height in menu units.
  FLOAT mcm_fListItemHeight = MCM_DEFAULT_ITEM_HEIGHT;
  // The widest text of the rows (or the owner's value) and its width in
  // menu units, for the list's width.
  CString mcm_strWidestText;
  FLOAT mcm_fWidestText = 0.0f;
  // The owner's current choice as the popup opened (-1 for none).
  INDEX mcm_iCurrentChoice = -1;
  // The size of the owner's screen.
  Vector2l mcm_vOwnerScreenSize = Vector2l(0, 0);
  // The next layout scrolls the focused row into view.
  BOOL mcm_bRevealFocused = FALSE;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void OnBuilt(void) override { SetOpaque(FALSE); }
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  void OnMouseEvent(INDEX iEvent) override;
  void LayoutRoot(void) override;

  // Ties the popup to its row, the row's screen size and its current choice.
  void SetOwner(CMultichoiceWidget *pmcw, const Vector2l &vScreenSize, INDEX iCurrentChoice);
  CMultichoiceWidget *GetOwner(void) const;
  CHolderWidget *GetListHolder(void) const { return mcm_pwidList; }
  // The rows, in order.
  INDEX GetRowCount(void) const;
  CWidget *GetRow(INDEX iRow) const;
  // The row's place in the list; -1 for a widget that is none of them.
  INDEX FindRow(const CWidget *pwid) const;
  // Focuses the row (clamped to the list); the next layout scrolls it
  // into view.
  void FocusRow(INDEX iRow);
  // Scrolls the list by rows (down for more than 0), within its rows.
  void ScrollRows(INDEX ctRows);
  // A row was clicked (or took OK): the choice is written back to the
  // owner and the popup closes.
  void listItem_OnClick(CWidget *pwid);
  // Takes the choice: closes, then the owner selects it.
  void Choose(INDEX iRow);
  // The list's box in pixels on the screen, from the owner's value area.
  Box2l ComputeListBox(void) const;
};
