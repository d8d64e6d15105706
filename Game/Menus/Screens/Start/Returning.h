#pragma once
// Bringing the player back to the start screen or the main menu when a game
// ends, a world fails to load or the platform says the user signed in or
// out, with the small queries of the menu stack they use.

#include "Engine/Base/Types.h"
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"

class CMenuScreen;
class CInteractionStep;

// The first screen from the top down whose class name is the text (letter
// case counts); null when none.
CMenuScreen *menFindScreenByClassName(const char *strClassName);
BOOL menIsScreenOpen(const char *strClassName);
// Closes screens from the top until the one directly below the top is the
// start screen; without a start screen all but the bottom one close.
void menCloseScreensAboveStartScreen(void);
// The please-wait popup without time limits, closed once the poll answers
// anything but PFR_RUNNING.
CPopupMenuPleaseWait2 *menShowPleaseWaitUntil(const char *strEventName, const char *strMessage, FProgressFunc pfPoll);
// A game ended: every screen closes, the instance gets a simulation when it
// has none, the main menu is queued and a script waiting for "GameEnded"
// hears it.
void menReturnToMainMenuAfterGame(void);
void menOnWorldLoadFailed(void);
// The platform's user events by their identifiers ("EventID.UserSignedIn",
// ...; letter case counts); others do nothing.
void menOnUserEvent(const char *strEventID);
// The wait for the world's load or save before a sign-out returns to the
// start screen: PFR_RUNNING while it goes on.
EProgressFuncResult menPollSaveBeforeSignOut(void);
// Asks for another storage device with the message, once the storage
// selection step has finished.
void menShowReselectStorageDevice(const char *strMessage);
// The interaction step of the type (or one derived from it); null when none.
CInteractionStep *menFindInteractionStep(const char *strTypeName);

// Back to the start screen: the game ends, the menus close, the instance
// gets a simulation when it has none and the start screen's menu opens (with
// a fade when no menu was open).
void prjRevertToStartScreen(void);
