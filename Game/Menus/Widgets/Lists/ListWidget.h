#pragma once
// The vertical list of the option and choice screens: its children (buttons,
// labels, check boxes, sliders, multi-choice rows, binding rows) stand in
// rows of one height, hidden rows taking no space. It scrolls through its
// wid_vPhysicalOffset (usually with a CScrollbarWidget beside it), moves the
// focus from row to row on the arrow, page, home and end commands, and can
// line its rows' captions and values up in two columns and place itself in
// its parent.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Game/Menus/Framework/Widget.h"

class CListWidget : public CWidget {
public:
  // One row's height in menu units (the palette's small font size), and
  // the gap between rows.
  FLOAT wid_fListItemHeight = 20.0f;
  FLOAT wid_fListItemSpacing = 0.0f;
  // Columns lined up and the list placed in its parent.
  BOOL wid_bAlignment = FALSE;
  // The placed list's offset from its anchor, menu units.
  Vector2f wid_vAlignmentOffset = Vector2f(0, 0);
  // The rows shown, counted by every layout.
  INDEX wid_ctVisibleItems = 0;
  // The anchor of the placed list across and along its parent.
  ETextAlignHorizontal wid_taAlignH = GFU_TEXTALIGN_CENTER;
  ETextAlignVertical wid_taAlignV = GFU_TEXTALIGN_MIDDLE;

  // Not focusable itself (its rows are), in the list items' colours.
  CListWidget();
  CDataType *mdGetDataType(void) const override;

  // Every label, button, slider, check box and multi-choice row takes the
  // row height as its font size.
  void OnPostCreate(void) override;
  // Stacks the shown rows, lines up the columns when asked, lays the rows
  // out and scrolls the focused row into view.
  void Layout(void) override;
  // The wheel scrolls three rows, never above the first nor past the last
  // full page.
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  // Up, down, page up, page down, home and end move the focus among the
  // rows while a row has it (TRUE); FALSE for the rest. Up and down wrap
  // unless the flag is set; the others never do, and stop on the last row
  // that can take the focus.
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;

  void SetItemHeight(FLOAT fHeight) { wid_fListItemHeight = fHeight; }
  // Turns the columns and the placing on, with the anchors across and
  // along the parent.
  void SetAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav);
  // The whole rows one page shows; a row height of 0 (or less) counts one
  // row per page.
  INDEX GetRowsPerPage(void) const;
  // The child's index among the rows; -1 when it is none of them.
  INDEX GetRowIndex(const CWidget *pwid) const;
  // Scrolls the least that shows the whole item (its place among the shown
  // rows); an index outside the rows does nothing.
  void ScrollToItem(INDEX iItem);
  // The same for one of the list's own rows; a hidden row stays where it
  // is, any other widget trips the code guard.
  void ScrollToChild(CWidget *pwidChild);

private:
  // The list's top and bottom in its parent by its vertical anchor.
  void PlaceVertically(void);
};
