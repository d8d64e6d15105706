#pragma once
// The demo screen "CMSGameDemo": the demos of the demo folder
// (net_strDemoFolder), one row each (SavedGameRowBuilders.h), an info pane and the aux
// bar Back, Delete, Rename and Play or Record. The playback menu plays the
// chosen demo; the recording menu records a new demo ("<save a new one>",
// always its first row) or over an old one. A demo is the files of one base
// name: the recording ".dem", its information ".nfo" and its picture ".tga".
// Base names only ever come from the folder's listing or from the numbering
// of new demos, never from typed text.
//
// Parameters: "MenuTitle" (the frame's title) and "Function" ("Playback" or
// "Recording", letter case ignored; playback otherwise).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Screens/Levels/EpisodeLevels.h"

class CAuxButtonHolder;
class CInfoWidget;
class CListWidget;
class CScrollbarWidget;

// The picture a recording leaves beside its demo.
#define MEN_DEMO_PICTURE_WIDTH 512
#define MEN_DEMO_PICTURE_HEIGHT 256

class CMSGameDemo : public CMenuScreen {
public:
  CListWidget *ms_plwList = nullptr;  // owned by its parent widget, as the three below
  CScrollbarWidget *ms_pswScrollbar = nullptr;
  CInfoWidget *ms_piwInfo = nullptr;
  CAuxButtonHolder *ms_abhButtonBar = nullptr;
  BOOL ms_bPlaybackMenu = TRUE;
  // Raw-image warnings stay off while the screen lives (its pictures are
  // TGA files).
  CLevelScreenWarningsHold ms_lswhWarnings;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The list between the pane's picture and the scroll bar; the aux buttons
  // enabled for the marked row.
  void LayoutRoot(void) override;
  // A left press that leaves nothing focused focuses the marked row again.
  void OnMouseEvent(INDEX iEvent) override;

  // The "DeleteGameDemo" prompt, when the marked row is a demo's.
  void AskDeleteGameDemo(void);
  // The marked row's name editor, its result to "SavedGameName_SetText".
  void EditDemoName(void);
  // Deletes the files of the marked row's demo (its base name and "."
  // followed by anything, in its own folder; only when every one can be
  // deleted) and removes the row; the focus moves to the row now at its
  // place, else to the last row.
  void DeleteMarkedDemo(void);

  // What a row does when chosen: plays its demo, or asks for the new demo's
  // name, or asks before recording over an old one.
  void ChooseRow(CWidget *pwidRow);
  void GameDemo_OnClick(CWidget *pwid) { ChooseRow(pwid); }
  void Aux3_OnClick(void);
  void Aux1_OnClick(void) { AskDeleteGameDemo(); }
  void Aux2_OnClick(void) { EditDemoName(); }
  void DeleteGameDemo_OnYes(void) { DeleteMarkedDemo(); }
  // The old demo's name editor, its result to "SavedGameName_Save".
  void OverwriteGameDemo_OnYes(void);
  // The edited name ("EnteredText") goes into the demo's information file
  // and onto the label.
  void SavedGameName_SetText(CWidget *pwid, const CString &strText);
  // Records the marked row's demo under the edited name: the picture, the
  // information file, then the recording; every screen closes.
  void SavedGameName_Save(CWidget *pwid, const CString &strText);

  // The marked row when it is a row of the list with demo data; null (the
  // code guard once per case) otherwise.
  CWidget *GetMarkedDemoRow(void) const;
};

// The files that belong to the demo of that base name: those of its folder
// whose names begin with the base name and ".".
void menListDemoFiles(const CString &strBase, CStaticStackArray<CString> &astrFiles);
// Deletes those files when every one of them can be deleted (FALSE and
// nothing deleted otherwise); the first failure is written to the console
// with "%1\n" and ends the deleting (FALSE).
BOOL menDeleteDemoFiles(const CString &strBase);
// The number of a base name "Demo_<digits>" (its folder and letter case
// aside, at most nine digits); -1 for any other name.
INDEX menGetDemoNumber(const CString &strFile);
// The base name of a new demo in the folder: "Demo_" and the highest number
// of all files named "Demo_<digits>.<anything>" there plus one, at least
// four digits; "Demo_0000" without any.
CString menMakeNewDemoBase(const CString &strFolder);
