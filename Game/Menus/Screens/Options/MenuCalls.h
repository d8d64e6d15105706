#pragma once
// Small calls the option screens make: a reflected global function by name,
// the test whether any linked option changed, the saving of the options on
// closing, and the close-all callback.

#include "Engine/Base/Types.h"

class CMenuScreen;

// Calls the reflected global function of that name without arguments; an
// exception's message goes to the console ("gfxRestart" restarts the
// graphics device when the graphics options ask for it).
void menCallGlobalFunction(const char *strFunction);
// Whether any widget of the screen's tree has a console-variable link whose
// value changed since it was saved.
BOOL menIsAnyOptionChanged(const CMenuScreen *pms);
// The closing of an option screen: after any change of a linked variable
// the "profileoption" variables go into the player profile, which is saved
// unless it is the temporary one, and the running game gives the player's
// character the options again. Without a change nothing happens.
void menSaveOptionsOnClose(const CMenuScreen *pms);
// Closes every screen (menCloseAllScreens); handed on as what follows an
// action, such as a started vote. Its arguments are not read.
void menCloseAllScreensCallback(void *pvData, INDEX iButton);
// The screen's own dispatch first; a back command nothing took closes it
// with MC_BACK, so that a screen opened by name is never a dead end.
BOOL menDispatchOrCloseOnBack(CMenuScreen &ms, INDEX iCommand, ULONG ulFlag);
