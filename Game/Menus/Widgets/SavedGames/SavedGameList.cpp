/*
 * Creates a list and a scroll bar tied to it, both placed under the same parent.
 */
#include "Game/Menus/Widgets/SavedGames/SavedGameList.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Engine/Base/Log/CodeGuard.h"

CListWidget *menCreateSavedGameList(CWidget *pwidParent) {
  if (CODEGUARD_CHECK(pwidParent == nullptr)) return nullptr;
  CListWidget *plw = new CListWidget;
  plw->SetParent(pwidParent);
  // Without a palette the list keeps its own item height.
  if (const CMenuPalette *pmp = menGetMenuPalette()) plw->SetItemHeight(pmp->mp_fFontSizeSmall);

  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->wid_idIdentifier = IDENT("SavedGameScroller");
  // The bar is a sibling of the list, not one of its rows.
  psb->SetParent(pwidParent);
  psb->SetScrolledWidget(plw);
  psb->wid_spPlacement = SP_PARENT_BORDER;
  return plw;
}
