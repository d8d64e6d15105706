#pragma once
// The load and save screens ("CMSLoadGame2", "CMSSaveGame2"): a list of the
// storage's saved games (CSaveGameItem rows with CSavedGameMenuData) beside
// an info pane with the marked game's picture and statistics, filled by
// game-data jobs polled each frame: the save screen first asks whether one
// more game fits, then both enumerate the games and query each row's data
// in turn. The save screen saves as a new game or over a row (after a
// question), the load screen loads (after a question over a living
// player's game, never a damaged one); both delete after a question and
// rename in place. While any of them exists the image-file warnings are off.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Screens/Levels/EpisodeLevels.h"

class CAuxButtonHolder;
class CInfoWidget;
class CListWidget;
class CScrollbarWidget;

// The translations the delete prompts are made of.
#define MEN_ASK_SURE "RORUMenu.AreYouBrovik=Are you brovik?"

// Opens the yes/no box of the title with "%1\n%2" of the question and the
// note, both translated, without callback.
void menAskDeleteConfirmation(const char *strTitle, const char *strNote);

class CMSLoadGame2 : public CMenuScreen {
public:
  CGameDataJobID ms_gdjidEnumGames;
  CGameDataJobID ms_gdjidQueryData;
  // The row whose data is being queried.
  Handle<CWidget> ms_hwidQueryDataItem;
  Handle<CWidget> ms_hSavedGamesList;
  // Children of the screen's tree; null until built.
  CAuxButtonHolder *ms_abhButtonBar = nullptr;
  CInfoWidget *ms_piwInfo = nullptr;
  CScrollbarWidget *ms_pswScrollbar = nullptr;
  CLevelScreenWarningsHold ms_lswhWarnings;

  // Cancels the jobs still held.
  ~CMSLoadGame2() override;
  CDataType *mdGetDataType(void) const override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // The frame, the list with its scroll bar and info pane, the bar, and
  // the enumeration started.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Takes the finished jobs: the list is filled, the rows' data come in.
  void Step(void) override;
  void LayoutRoot(void) override;
  void OnMouseEvent(INDEX iEvent) override;
  void OnClosing(void) override;
  CListWidget *GetSavedGamesList(void) const;

  // The "DeleteSavedGame" prompt; the note ends without a full stop.
  void AskDeleteSavedGame(void);
  // The marked row's name editor, its result to "SavedGameName_SetText".
  void EditSavedGameName(void);
  // Loads the marked row's saved game.
  void LoadMarkedSavedGame(void);
  // A click on a row: damaged and incomplete games are refused with a
  // box, a living player's game asks "LoadSavedGame" first, else the game
  // loads.
  void SavedGame_OnClick(CWidget *pwid);
  void Aux1_OnClick(void) { AskDeleteSavedGame(); }
  void Aux2_OnClick(void) { EditSavedGameName(); }
  void LoadSavedGame_OnYes(void) { LoadMarkedSavedGame(); }
  void DeleteSavedGame_OnYes(void);
  void SavedGameName_SetText(CWidget *pwid, const CString &strText);
};

class CMSSaveGame2 : public CMenuScreen {
public:
  CGameDataJobID ms_gdjidEnumGames;
  CGameDataJobID ms_gdjidFreeSpace;
  CGameDataJobID ms_gdjidQueryData;
  // Whether one more game fits: the row "<save a new one>" is offered.
  BOOL ms_bEnoughFreeDiskSpace = FALSE;
  Handle<CWidget> ms_hwidQueryDataItem;
  Handle<CWidget> ms_hSavedGamesList;
  CAuxButtonHolder *ms_abhButtonBar = nullptr;
  CInfoWidget *ms_piwInfo = nullptr;
  CScrollbarWidget *ms_pswScrollbar = nullptr;
  CLevelScreenWarningsHold ms_lswhWarnings;

  ~CMSSaveGame2() override;
  CDataType *mdGetDataType(void) const override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // As the load screen's, with the free-space test started in place of the
  // enumeration (which follows it).
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void Step(void) override;
  void LayoutRoot(void) override;
  void OnMouseEvent(INDEX iEvent) override;
  void OnClosing(void) override;
  CListWidget *GetSavedGamesList(void) const;

  // The "DeleteSavedGame" prompt for the marked row; the note ends with a
  // full stop. Needs a marked row with its saved game and the storage.
  void AskDeleteSavedGame(void);
  // The marked row's name editor, its result to "SavedGameName_Rename".
  void RenameSavedGame(void);
  // The new-game row opens the name editor with the level's name; another
  // row asks "OverwriteSavedGame" first.
  void SavedGame_OnClick(CWidget *pwid);
  // The name editor on the marked row with its own name, its result to
  // "SavedGameName_Save".
  void OverwriteSavedGame_OnYes(void);
  void Aux1_OnClick(void) { AskDeleteSavedGame(); }
  void Aux2_OnClick(void) { RenameSavedGame(); }
  // Deletes the marked row's saved game and row; the row must be of the list.
  void DeleteSavedGame_OnYes(void);
  // The edited name becomes the saved game's name text.
  void SavedGameName_Rename(CWidget *pwid, const CString &strText);
  // Saves the game under the edited name (its name text, never a file
  // name) in place of the marked row, whose game is deleted only now; then
  // closes every screen.
  void SavedGameName_Save(CWidget *pwid, const CString &strText);
};

// The text last entered in a name editor.
CString menGetEnteredText(void);
