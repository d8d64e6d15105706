#pragma once
// What the rows of the saved-game and demo lists carry as their custom
// data: the saved game a row of the load and save screens stands for, and
// the files of a recorded demo on the demo screen.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/Widget.h"

class CSavedGame;

class CSavedGameMenuData : public CWidgetCustomData {
public:
  // A stored game that may be deleted and renamed.
  BOOL sgmd_bModifiable = FALSE;
  // The row "<save a new one>".
  BOOL sgmd_bNewGameMarker = FALSE;
  // None for the new row; null once the storage dropped the game.
  Handle<CSavedGame> sgmd_hsgSavedGame;

  CDataType *mdGetDataType(void) const override;
};

class CGameDemoCustomData : public CWidgetCustomData {
public:
  // The demo's path without extension; empty for the new row.
  CString gdcd_strFileNameBase;
  // The row "<save a new one>".
  BOOL gdcd_bNewDemo = FALSE;

  CDataType *mdGetDataType(void) const override;
};

// The row's data when it is of the kind (or derived from it); null for none,
// another kind or a null row.
CSavedGameMenuData *menGetSavedGameMenuData(const CWidget *pwidRow);
CGameDemoCustomData *menGetGameDemoData(const CWidget *pwidRow);
