#include "Game/Menus/Widgets/Lists/VirtualListRefill.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>

namespace {

// A new row of the list for the item.
CButtonWidget *NewVirtualListRow(CVirtualListWidget *pvl, INDEX iVirtualIndex, BOOL bBlank) {
  CButtonWidget *pwid = new CButtonWidget;
  pwid->wid_idIdentifier = IDENT(VIRTUAL_LIST_ROW_IDENTIFIER);
  pwid->SetColorScheme(pvl->wid_wcsColorScheme);
  pwid->SetAutoFocus(TRUE);
  pwid->wid_wsStates |= WS_MARKABLE;
  // A row is chosen by one click, marked or not.
  pwid->wid_bDoubleClicks = FALSE;
  pwid->wid_mpEventTarget = CMetaPointer(pvl->mdGetDataType(), pvl);
  pwid->SetParent(pvl);
  if (bBlank) pwid->Gray();
  CMenuScreen *pms = pvl->GetMenuScreen();
  if (pms != nullptr && iVirtualIndex == pvl->wid_iSelectedVirtualIndex) {
    pms->MarkWidgetInGroup(pwid, IDENT(MEN_DEFAULT_WIDGET_GROUP));
  }
  return pwid;
}

// A row leaving the window gives up what the screen holds of it, then goes.
void DropVirtualListRow(CMenuScreen *pms, CButtonWidget *pwid) {
  if (pms != nullptr) {
    if (pms->GetFocusedWidget() == pwid) pms->SetFocusedWidget(nullptr, FALSE);
    if (pwid->IsMarked()) {
      for (INDEX i = 0; i < pms->ms_amwMarkedWidgets.Count(); i++) {
        if (pms->ms_amwMarkedWidgets[i].mw_hwidMarked.Get() == pwid) {
          pms->MarkWidgetInGroup(nullptr, pms->ms_amwMarkedWidgets[i].mw_idGroup);
        }
      }
    }
  }
  // The framework keeps plain pointers to what the mouse is over.
  if (CMenuFramework *pmf = menGetFramework()) {
    if (pmf->mf_pwidPointerTarget == pwid) pmf->mf_pwidPointerTarget = nullptr;
    if (pmf->mf_pwidLastMouseEvent == pwid) pmf->mf_pwidLastMouseEvent = nullptr;
  }
  delete pwid;
}

}  // namespace

void menRefillVirtualList(CVirtualListWidget *pvl, INDEX iFirst) {
  if (CODEGUARD_CHECK(pvl == nullptr)) return;
  const INDEX ctItems = pvl->GetItemCount();
  const INDEX ctTotal = pvl->GetTotalRows();
  const INDEX ctRows = std::min(ctTotal, pvl->GetRowsThatFit());
  // The window ends at the last row at most.
  const INDEX iStart = std::clamp(iFirst, (INDEX)0, std::max(ctTotal - ctRows, (INDEX)0));

  CStaticStackArray<CVirtualListItem> &avliOld = pvl->wid_avliItems;
  CStaticStackArray<CVirtualListItem> avliNew;
  avliNew.SetAllocationStep(16);
  avliNew.Reserve(ctRows);
  // The old rows are in consecutive index order: a kept one is found by
  // its offset from the old first index.
  const INDEX iOldFirst = avliOld.Count() > 0 ? avliOld[0].vli_iVirtualIndex : 0;
  for (INDEX i = 0; i < ctRows; i++) {
    const INDEX iVirtual = iStart + i;
    const BOOL bBlank = iVirtual >= ctItems;
    CVirtualListItem &vli = avliNew.Push();
    vli.vli_iVirtualIndex = iVirtual;
    const SQUAD sqOld = (SQUAD)iVirtual - iOldFirst;
    if (sqOld >= 0 && sqOld < avliOld.Count()) {
      CVirtualListItem &vliOld = avliOld[(INDEX)sqOld];
      // A row that was the blank one and now shows an item (or the other
      // way round) is not the row it was.
      if (vliOld.vli_pwidRow != nullptr && vliOld.vli_iVirtualIndex == iVirtual && vliOld.vli_bBlank == bBlank) {
        vli = vliOld;
        vliOld.vli_pwidRow = nullptr;
        continue;
      }
    }
    vli.vli_pwidRow = NewVirtualListRow(pvl, iVirtual, bBlank);
    vli.vli_bDataPending = TRUE;
    vli.vli_bBlank = bBlank;
  }
  CMenuScreen *pms = pvl->GetMenuScreen();
  for (INDEX i = 0; i < avliOld.Count(); i++) {
    if (avliOld[i].vli_pwidRow != nullptr) DropVirtualListRow(pms, avliOld[i].vli_pwidRow);
  }
  avliOld = avliNew;
  // The rows follow the list's other children, top to bottom, so that
  // drawing stops at the first one below the box.
  for (INDEX i = 0; i < avliOld.Count(); i++) {
    CWidget *pwidRow = avliOld[i].vli_pwidRow;
    pvl->wid_cwidWidgets.RemoveKeepOrder(pwidRow);
    pvl->wid_cwidWidgets.Add(pwidRow);
  }
  pvl->LayOutRows();
}
