// The load and save screens' handlers: what a row's click, the questions'
// answers, the bar's Delete and Rename and the name editor's result do with
// the marked row of "WidgetGroup.Default".

#include "Game/Menus/Screens/Saves/SaveGameScreens.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameRows.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/MessageBoxes.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/ProjectScriptFunctions.h"
#include "Game/Saving/GameSaving.h"
#include "Engine/Files/GameData/LevelList.h"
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

// The row's "SavedGameName" label; null when it has none.
CLabelWidget *SgsRowNameLabel(const CWidget *pwidRow) {
  if (pwidRow == nullptr) return nullptr;
  const IDENT idName(MEN_SAVED_GAME_NAME_LABEL);
  for (INDEX i = 0; i < pwidRow->wid_cwidWidgets.Count(); i++) {
    CLabelWidget *plw = dynamic_cast<CLabelWidget *>(pwidRow->wid_cwidWidgets[i]);
    if (plw != nullptr && plw->wid_idIdentifier == idName) return plw;
  }
  return nullptr;
}

// The row's name as shown (a translation string shows its translation).
CString SgsRowName(const CWidget *pwidRow) {
  const CLabelWidget *plw = SgsRowNameLabel(pwidRow);
  return plw != nullptr ? plw->wid_mtxtText.GetText(TRUE) : CString();
}

// Opens the label's editor as CLabelWidget::EditText does, but on the text
// given: the new-game row offers a name, not its own caption.
void SgsEditLabelWithText(CLabelWidget *plw, const char *strText, const char *strHandler) {
  const IDENT &idFont = !plw->wid_idEditFontTemplate.IsEmpty() ? plw->wid_idEditFontTemplate
                                                                 : plw->wid_mtxtText.mtxt_idFontTemplate;
  CMSStringInputMenu *psim =
    menShowStringInput(plw, strText, strHandler, plw->wid_boxText, plw->wid_mtxtText.mtxt_taTextAlignH,
                       plw->wid_mtxtText.mtxt_taTextAlignV, plw->wid_fFontSize, idFont, plw->wid_ulEditTextLimit);
  if (psim == nullptr) return;
  psim->ms_bDecorateEditBox = plw->wid_bDecorateEditBox;
  psim->ms_bTargetSizeEditBox = plw->wid_bTargetSizeEditBox;
  plw->wid_bEditMode = TRUE;
}

// The marked row when it is a row of the list with saved-game data; null
// (with the code guard) otherwise.
CWidget *SgsMarkedListRow(const CMenuScreen *pms, const CListWidget *plw) {
  CWidget *pwidRow = menGetMarkedRow(pms);
  if (CODEGUARD_CHECK(pwidRow == nullptr)) return nullptr;
  if (CODEGUARD_CHECK(plw == nullptr || pwidRow->GetParent() != plw)) return nullptr;
  if (CODEGUARD_CHECK(menGetSavedGameMenuData(pwidRow) == nullptr)) return nullptr;
  return pwidRow;
}

// A clicked row of the list becomes the marked one, so the answers of the
// questions it opens act on it.
void SgsMarkClickedRow(CMenuScreen *pms, CListWidget *plw, CWidget *pwid) {
  if (pwid != nullptr && plw != nullptr && pwid->GetParent() == plw) pms->MarkWidget(pwid);
}

// Whether a game runs whose local player lives.
BOOL SgsLocalPlayerLives(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CPlayerPuppetEntity *ppup = ppi != nullptr ? ppi->GetPlayerPuppet() : nullptr;
  return ppup != nullptr && ppup->IsAlive();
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

BOOL CMSSaveGame2::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  return menDispatchOrCloseOnBack(*this, iCommand, ulFlag);
}

void CMSSaveGame2::AskDeleteSavedGame(void) {
  AskDeleteMarkedSavedGame(
    this, "RORUMenu.DeletedSaveGamesCannotBeRecovered=(deleted save games cannot be recovered.)");
}

void CMSSaveGame2::RenameSavedGame(void) { menEditMarkedRowName(this, "Rename"); }

void CMSSaveGame2::SavedGame_OnClick(CWidget *pwid) {
  CListWidget *plw = GetSavedGamesList();
  SgsMarkClickedRow(this, plw, pwid);
  CWidget *pwidRow = SgsMarkedListRow(this, plw);
  if (pwidRow == nullptr) return;
  if (CODEGUARD_CHECK(!HasSavedGameStorage())) return;
  const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(pwidRow);
  if (psgmd->sgmd_bNewGameMarker) {
    CLabelWidget *plwName = SgsRowNameLabel(pwidRow);
    if (CODEGUARD_CHECK(plwName == nullptr)) return;
    SgsEditLabelWithText(plwName, GetCurrentLevelTitle(), "Save");
    return;
  }
  const CString strQuestion = CString::PrintF(
    strTranslate("RORUMenu.OverwriteSaveGameConfirmation=Are you sure you want to overwrite saved game \"%1\"?"),
    SgsRowName(pwidRow));
  menShowMessageBox("OverwriteSavedGame", strQuestion, WMBT_YESNO, FALSE, nullptr, 0);
}

void CMSSaveGame2::OverwriteSavedGame_OnYes(void) {
  if (SgsMarkedListRow(this, GetSavedGamesList()) == nullptr) return;
  menEditMarkedRowName(this, "Save");
}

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
  CWidget *pwidRow = SgsMarkedListRow(this, GetSavedGamesList());
  if (pwidRow == nullptr) return;
  const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(pwidRow);
  // Taken before the row goes: the text may be the row's.
  const CString strName = strText;
  // The old game goes only now that the new name is confirmed.
  if (!psgmd->sgmd_bNewGameMarker) menDeleteSavedGameItem(pwidRow);
  SSavingOptions so;
  so.so_bFadeIn = FALSE;
  // The name is the saved game's name text; its files are named by the
  // storage's sequence number and kind.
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

void CMSLoadGame2::SavedGame_OnClick(CWidget *pwid) {
  CListWidget *plw = GetSavedGamesList();
  SgsMarkClickedRow(this, plw, pwid);
  if (CODEGUARD_CHECK(pwid == nullptr || menGetSavedGameMenuData(pwid) == nullptr)) return;
  if (const CSaveGameItem *psgi = dynamic_cast<const CSaveGameItem *>(pwid)) {
    if (psgi->wid_bDamagedSave) {
      menShowMessageBox("ContentDamaged",
                        strTranslate("RORUSimulation.UnableToLoadDamagedGame=Unable to load saved game.\nSaved game "
                                     "appears to be damaged."),
                        WMBT_OK, FALSE, nullptr, 0);
      return;
    }
    if (!psgi->wid_bContentAvailable) {
      menShowMessageBox("ContentUnavailable",
                        strTranslate("RORUSimulation.SaveGameContentUnavailable=Content required to load this save "
                                     "game is currently not available."),
                        WMBT_OK, FALSE, nullptr, 0);
      return;
    }
  }
  if (SgsLocalPlayerLives()) {
    const CString strText =
      CString::PrintF("%1\n%2", strTranslate(MEN_ASK_SURE),
                      strTranslate("RORUMenu.YouWillLoseAnyUnsavedProgress=(you will lose any unsaved progress)"));
    menShowMessageBox("LoadSavedGame", strText, WMBT_YESNO, FALSE, nullptr, 0);
    return;
  }
  CSavedGame *psg = menGetItemSavedGame(pwid);
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  prjLoadGame(psg);
}

void CMSLoadGame2::DeleteSavedGame_OnYes(void) {
  CWidget *pwidRow = menGetMarkedRow(this);
  CListWidget *plw = GetSavedGamesList();
  if (CODEGUARD_CHECK(pwidRow == nullptr || (plw != nullptr && pwidRow->GetParent() != plw))) return;
  menDeleteSavedGameItem(pwidRow);
}

void CMSLoadGame2::SavedGameName_SetText(CWidget *pwid, const CString &strText) {
  if (CLabelWidget *plw = EditedLabel(pwid)) menRenameSavedGameItem(plw, strText);
}
