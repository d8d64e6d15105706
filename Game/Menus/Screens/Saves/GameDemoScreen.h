#pragma once
// The demo screen as far as its row handlers go: the list of demo rows
// (CSaveGameItem with CGameDemoCustomData), the delete prompt, deleting the
// marked demo's files and row, and renaming a demo in place.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CListWidget;

class CMSGameDemo : public CMenuScreen {
public:
  CListWidget *ms_plwList = nullptr;  // owned by its parent widget

  CDataType *mdGetDataType(void) const override;

  // The "DeleteGameDemo" prompt, when the marked row is a demo's.
  void AskDeleteGameDemo(void);
  // The marked row's name editor, its result to "SavedGameName_SetText".
  void EditDemoName(void);
  // Deletes the files of the marked row's demo (its base name and "."
  // followed by anything, in its own folder; only when every one can be
  // deleted) and removes the row; the focus moves to the row now at its
  // place, else to the last row.
  void DeleteMarkedDemo(void);
  void Aux1_OnClick(void) { AskDeleteGameDemo(); }
  void Aux2_OnClick(void) { EditDemoName(); }
  void DeleteGameDemo_OnYes(void) { DeleteMarkedDemo(); }
  // The edited name ("EnteredText") goes into the demo's information file
  // and onto the label.
  void SavedGameName_SetText(CWidget *pwid, const CString &strText);
};

// The files that belong to the demo of that base name: those of its folder
// whose names begin with the base name and ".".
void menListDemoFiles(const CString &strBase, CStaticStackArray<CString> &astrFiles);
