#pragma once
// The two row builders of the saved-game and demo lists: a CSaveGameItem
// under the list, markable, both labels at the palette's small size in
// "InfoFont", with the custom data that names what the row stands for.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Ptr.h"

class CListWidget;
class CSaveGameItem;
class CSavedGame;
class CTexture;

// The identifiers whose "_OnClick" handlers the rows' clicks call.
#define MEN_SAVED_GAME_ROW "SavedGame"
#define MEN_GAME_DEMO_ROW "GameDemo"
#define MEN_ROW_FONT_TEMPLATE "InfoFont"

// A saved-game row: the name and time-stamp texts (shown as given), the
// quick-save picture hidden when asked, and CSavedGameMenuData with the
// saved game (none for the new-game row) and the two values
// (sgmd_bModifiable, sgmd_bNewGameMarker). A null list trips the code guard
// and makes nothing.
CSaveGameItem *menAddSavedGameRow(CListWidget *plw, CSavedGame *psg, const char *strName, const char *strStamp,
                                  BOOL bHideQuickSave, BOOL bModifiable, BOOL bNewGameMarker);
// A demo row: the display name, the file time (a local time read as UTC)
// as its time of day when it is today, else as its date, never the
// quick-save picture, and CGameDemoCustomData with the file name and the
// flag (gdcd_bNewDemo). With the flag 0 the row also gets its info: the
// picture and the lines "Name" and "Date" (the time with "%c"). A null
// list trips the code guard and makes nothing.
CSaveGameItem *menAddDemoRow(CListWidget *plw, const char *strFileName, const char *strName, const Time &tmFile,
                             const Ptr<CTexture> &ptxInfo, BOOL bFlag);
