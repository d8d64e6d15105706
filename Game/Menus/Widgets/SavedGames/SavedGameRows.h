#pragma once
// What the load, save and demo screens do with the rows of their lists: the
// saved game behind a row, stepping through the saved-game rows, removing a
// row with the focus moving on, deleting and renaming the saved game of a
// row, and editing a row's name in place.

#include "Engine/Base/Types.h"

class CLabelWidget;
class CListWidget;
class CMenuScreen;
class CSavedGame;
class CWidget;

// The label of a row that holds its name.
#define MEN_SAVED_GAME_NAME_LABEL "SavedGameName"

// The saved game of a row with CSavedGameMenuData (null once the storage
// dropped it); a row without that data trips the code guard and gives null.
CSavedGame *menGetItemSavedGame(const CWidget *pwidItem);
// Without an item, the list's first saved-game row (a child with
// CSavedGameMenuData that is not the new-game row); with one, the child that
// follows it when it is such a row of the list. Null when nothing matches.
CWidget *menNextSavedGameItem(const CListWidget *plw, const CWidget *pwidItem);
// Takes the row out of its parent and deletes it: the focus of its screen is
// cleared first, then goes to the row now at the removed row's index, else to
// the new last row, else nowhere. A null row or one without a parent trips
// the code guard and removes nothing.
void menRemoveListRow(CWidget *pwidRow);
// Queues the deletion of the row's saved game, then removes the row from its
// list (menRemoveListRow). A null row, one without saved-game data or one
// whose parent is no list trips the code guard (once per case) and stops
// there; the deletion is queued whenever the saved game was found.
void menDeleteSavedGameItem(CWidget *pwidItem);
// Gives the saved game of the label's row the new name in the storage and
// shows it on the label. No storage, no row or no saved game trips the code
// guard (once per case) and changes nothing.
void menRenameSavedGameItem(CLabelWidget *plwName, const char *strName);
// Opens the name editor on every "SavedGameName" label directly in the
// screen's marked row of "WidgetGroup.Default"; the edited name goes to the
// screen's "SavedGameName_<handler>". No marked row trips the code guard.
void menEditMarkedRowName(CMenuScreen *pms, const char *strHandler);
// The screen's marked row of "WidgetGroup.Default", or null.
CWidget *menGetMarkedRow(const CMenuScreen *pms);
