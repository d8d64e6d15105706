#include "Game/Menus/Screens/Saves/SaveGameScreens.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameRows.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/MessageBoxes.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Project/ProjectScriptFunctions.h"
#include "Game/Saving/GameSaving.h"
#include "Engine/Core/Translation/Translation.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

#define SAVED_GAME_DELETE_BOX "DeleteSavedGame"

BOOL HasSavedGameStorage(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  return pgei != nullptr && pgei->gei_pgdmManager != nullptr;
}

// The marked row when it has its saved game and the storage is there; null
// (with the code guard, once per case) otherwise.
CWidget *MarkedSavedGameRow(const CMenuScreen *pms) {
  CWidget *pwidRow = menGetMarkedRow(pms);
  if (CODEGUARD_CHECK(pwidRow == nullptr)) return nullptr;
  if (CODEGUARD_CHECK(menGetItemSavedGame(pwidRow) == nullptr)) return nullptr;
  if (CODEGUARD_CHECK(!HasSavedGameStorage())) return nullptr;
  return pwidRow;
}

void AskDeleteMarkedSavedGame(const CMenuScreen *pms, const char *strNote) {
  if (MarkedSavedGameRow(pms) == nullptr) return;
  menAskDeleteConfirmation(SAVED_GAME_DELETE_BOX, strNote);
}

// The label the editor was opened for, when it is one.
CLabelWidget *EditedLabel(CWidget *pwid) {
  CLabelWidget *plw = dynamic_cast<CLabelWidget *>(pwid);
  if (CODEGUARD_CHECK(plw == nullptr)) return nullptr;
  return plw;
}

}  // namespace

void menAskDeleteConfirmation(const char *strTitle, const char *strNote) {
  const CString strText = CString::PrintF("%1\n%2", strTranslate(MEN_ASK_SURE), strTranslate(strNote));
  menShowMessageBox(strTitle, strText, WMBT_YESNO, FALSE, nullptr, 0);
}

CString menGetEnteredText(void) {
  const INDEX iValue = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
  return iValue >= 0 ? menGetNamedValues()[iValue].nv_vntValue.GetString() : CString();
}

// ---- save screen

CListWidget *CMSSaveGame2::GetSavedGamesList(void) const {
  return dynamic_cast<CListWidget *>(ms_hSavedGamesList.Get());
}

BOOL CMSSaveGame2::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  return menDispatchOrCloseOnBack(*this, iCommand, ulFlag);
}

void CMSSaveGame2::AskDeleteSavedGame(void) {
  AskDeleteMarkedSavedGame(
    this, "RORUMenu.DeletedSaveGamesCannotBeRecovered=(deleted save games cannot be recovered.)");
}

void CMSSaveGame2::RenameSavedGame(void) { menEditMarkedRowName(this, "Rename"); }

void CMSSaveGame2::DeleteSavedGame_OnYes(void) {
  CWidget *pwidRow = menGetMarkedRow(this);
  CListWidget *plw = GetSavedGamesList();
  if (CODEGUARD_CHECK(pwidRow == nullptr || plw == nullptr || pwidRow->GetParent() != plw)) return;
  menDeleteSavedGameItem(pwidRow);
}

void CMSSaveGame2::SavedGameName_Rename(CWidget *pwid, const CString &strText) {
  if (CLabelWidget *plw = EditedLabel(pwid)) menRenameSavedGameItem(plw, strText);
}

void CMSSaveGame2::SavedGameName_Save(CWidget *pwid, const CString &strText) {
  if (EditedLabel(pwid) == nullptr) return;
  CWidget *pwidRow = menGetMarkedRow(this);
  if (CODEGUARD_CHECK(pwidRow == nullptr)) return;
  CListWidget *plw = GetSavedGamesList();
  if (CODEGUARD_CHECK(plw == nullptr || pwidRow->GetParent() != plw)) return;
  const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(pwidRow);
  if (CODEGUARD_CHECK(psgmd == nullptr)) return;
  // Taken before the row goes: the label is the row's.
  const CString strName = strText;
  if (!psgmd->sgmd_bNewGameMarker) menDeleteSavedGameItem(pwidRow);
  SSavingOptions so;
  so.so_bFadeIn = FALSE;
  prjQueueGameSaving(strName, FALSE, &so);
  menCloseAllScreens();
}

// ---- load screen

BOOL CMSLoadGame2::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  return menDispatchOrCloseOnBack(*this, iCommand, ulFlag);
}

void CMSLoadGame2::AskDeleteSavedGame(void) {
  AskDeleteMarkedSavedGame(this,
                           "RORUMenu.DeletedSaveGamesCannotBeRecovered=(deleted save games cannot be recovered)");
}

void CMSLoadGame2::EditSavedGameName(void) { menEditMarkedRowName(this, "SetText"); }

void CMSLoadGame2::LoadMarkedSavedGame(void) {
  CWidget *pwidRow = menGetMarkedRow(this);
  if (CODEGUARD_CHECK(pwidRow == nullptr)) return;
  CSavedGame *psg = menGetItemSavedGame(pwidRow);
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  prjLoadGame(psg);
}

void CMSLoadGame2::DeleteSavedGame_OnYes(void) {
  CWidget *pwidRow = menGetMarkedRow(this);
  if (CODEGUARD_CHECK(pwidRow == nullptr)) return;
  menDeleteSavedGameItem(pwidRow);
}

void CMSLoadGame2::SavedGameName_SetText(CWidget *pwid, const CString &strText) {
  if (CLabelWidget *plw = EditedLabel(pwid)) menRenameSavedGameItem(plw, strText);
}
