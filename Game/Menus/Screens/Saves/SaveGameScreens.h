#pragma once
// The load and save screens as far as their row handlers go: the list of
// saved-game rows (CSaveGameItem with CSavedGameMenuData), and what deleting,
// renaming, loading and saving do with the marked row of
// "WidgetGroup.Default". Opened by name as "CMSSaveGame2" and "CMSLoadGame2".

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CListWidget;

// The translations the delete prompts are made of.
#define MEN_ASK_SURE "RORUMenu.AreYouBrovik=Are you brovik?"

// Opens the yes/no box of the title with "%1\n%2" of the question and the
// note, both translated, without callback.
void menAskDeleteConfirmation(const char *strTitle, const char *strNote);

class CMSSaveGame2 : public CMenuScreen {
public:
  Handle<CWidget> ms_hSavedGamesList;

  CDataType *mdGetDataType(void) const override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  CListWidget *GetSavedGamesList(void) const;

  // The "DeleteSavedGame" prompt for the marked row; the note ends with a
  // full stop. Needs a marked row with its saved game and the storage.
  void AskDeleteSavedGame(void);
  // The marked row's name editor, its result to "SavedGameName_Rename".
  void RenameSavedGame(void);
  void Aux1_OnClick(void) { AskDeleteSavedGame(); }
  void Aux2_OnClick(void) { RenameSavedGame(); }
  // Deletes the marked row's saved game and row; the row must be of the list.
  void DeleteSavedGame_OnYes(void);
  // The edited name ("EnteredText") becomes the saved game's.
  void SavedGameName_Rename(CWidget *pwid, const CString &strText);
  // Saves the game under the edited name in place of the marked row (whose
  // game is deleted first), then closes every screen.
  void SavedGameName_Save(CWidget *pwid, const CString &strText);
};

class CMSLoadGame2 : public CMenuScreen {
public:
  Handle<CWidget> ms_hSavedGamesList;

  CDataType *mdGetDataType(void) const override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;

  // The "DeleteSavedGame" prompt; the note ends without a full stop.
  void AskDeleteSavedGame(void);
  // The marked row's name editor, its result to "SavedGameName_SetText".
  void EditSavedGameName(void);
  // Loads the marked row's saved game.
  void LoadMarkedSavedGame(void);
  void Aux1_OnClick(void) { AskDeleteSavedGame(); }
  void Aux2_OnClick(void) { EditSavedGameName(); }
  void LoadSavedGame_OnYes(void) { LoadMarkedSavedGame(); }
  void DeleteSavedGame_OnYes(void);
  void SavedGameName_SetText(CWidget *pwid, const CString &strText);
};

// The text last entered in a name editor.
CString menGetEnteredText(void);
