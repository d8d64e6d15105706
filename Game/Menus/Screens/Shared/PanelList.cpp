/*
 * Creates a list and its scroll bar as siblings under one parent and links them; the pointer to a
 * palette member lets each caller choose the row height, which is read once, at creation.
 */
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"

CListWidget *menCreatePanelList(CWidget *pwidParent, const Box2f &boxList, FLOAT CMenuPalette::*pfRowHeight) {
  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(boxList);
  plw->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  if (const CMenuPalette *pmp = menGetMenuPalette()) plw->SetItemHeight(pmp->*pfRowHeight);
  plw->SetParent(pwidParent);
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidParent);
  psb->SetScrolledWidget(plw);
  return plw;
}
