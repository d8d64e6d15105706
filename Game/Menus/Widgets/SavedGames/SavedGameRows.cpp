#include "Game/Menus/Widgets/SavedGames/SavedGameRows.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"

CSavedGame *menGetItemSavedGame(const CWidget *pwidItem) {
  const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(pwidItem);
  if (CODEGUARD_CHECK(psgmd == nullptr)) return nullptr;
  return psgmd->sgmd_hsgSavedGame.Get();
}

CWidget *menNextSavedGameItem(const CListWidget *plw, const CWidget *pwidItem) {
  if (plw == nullptr) return nullptr;
  const CDynamicContainer<CWidget> &cwid = plw->wid_cwidWidgets;
  for (INDEX i = 0; i < cwid.Count(); i++) {
    CWidget *pwid = cwid[i];
    const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(pwid);
    if (psgmd == nullptr || psgmd->sgmd_bNewGameMarker) continue;
    if (pwidItem == nullptr) return pwid;
    if (pwid == pwidItem) return i + 1 < cwid.Count() ? cwid[i + 1] : nullptr;
  }
  return nullptr;
}

void menRemoveListRow(CWidget *pwidRow) {
  CWidget *pwidList = pwidRow != nullptr ? pwidRow->GetParent() : nullptr;
  if (CODEGUARD_CHECK(pwidList == nullptr)) return;
  const INDEX iRow = pwidList->wid_cwidWidgets.IndexOf(pwidRow);
  CMenuScreen *pms = pwidList->GetMenuScreen();
  if (pms != nullptr) pms->SetFocusedWidget(nullptr, FALSE);
  pwidRow->SetParent(nullptr);
  delete pwidRow;
  const INDEX ctLeft = pwidList->wid_cwidWidgets.Count();
  if (pms == nullptr || ctLeft == 0) return;
  pms->SetFocusedWidget(pwidList->wid_cwidWidgets[iRow >= 0 && iRow < ctLeft ? iRow : ctLeft - 1], FALSE);
}

void menDeleteSavedGameItem(CWidget *pwidItem) {
  if (CODEGUARD_CHECK(pwidItem == nullptr)) return;
  const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(pwidItem);
  if (CODEGUARD_CHECK(psgmd == nullptr)) return;
  if (CSavedGame *psg = psgmd->sgmd_hsgSavedGame.Get()) {
    CDeleteSavedGameJob *pjob = new CDeleteSavedGameJob;
    pjob->dsgj_hSavedGame = psg;
    // Not waited for: the list goes on without the row.
    gdmAddJob(pjob);
  }
  CWidget *pwidList = pwidItem->GetParent();
  if (CODEGUARD_CHECK(dynamic_cast<CListWidget *>(pwidList) == nullptr)) return;
  menRemoveListRow(pwidItem);
}

void menRenameSavedGameItem(CLabelWidget *plwName, const char *strName) {
  CGameEnvInterface *pgei = genvGetCurrent();
  CGameDataManager *pgdm = pgei != nullptr ? pgei->gei_pgdmManager : nullptr;
  if (CODEGUARD_CHECK(pgdm == nullptr)) return;
  CWidget *pwidRow = plwName != nullptr ? plwName->GetParent() : nullptr;
  if (CODEGUARD_CHECK(pwidRow == nullptr)) return;
  CSavedGame *psg = menGetItemSavedGame(pwidRow);
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  const CString strNew = strName != nullptr ? strName : "";
  // The store is the job thread's: the rename is queued behind its jobs.
  gdjStartRenameSavedGame(psg, strNew);
  plwName->SetText(strNew);
}

CWidget *menGetMarkedRow(const CMenuScreen *pms) {
  return pms != nullptr ? pms->GetMarkedWidget(IDENT("WidgetGroup.Default")) : nullptr;
}

void menEditMarkedRowName(CMenuScreen *pms, const char *strHandler) {
  CWidget *pwidRow = menGetMarkedRow(pms);
  if (CODEGUARD_CHECK(pwidRow == nullptr)) return;
  const IDENT idName(MEN_SAVED_GAME_NAME_LABEL);
  for (INDEX i = 0; i < pwidRow->wid_cwidWidgets.Count(); i++) {
    CLabelWidget *plw = dynamic_cast<CLabelWidget *>(pwidRow->wid_cwidWidgets[i]);
    if (plw != nullptr && plw->wid_idIdentifier == idName) plw->EditText(strHandler);
  }
}
