#pragma once
// Small calls the option screens make: a reflected global function by name,
// the test whether any linked option changed, and the close-all callback.

#include "Engine/Base/Types.h"

class CMenuScreen;

// Calls the reflected global function of that name without arguments; an
// exception's message goes to the console ("gfxRestart" restarts the
// graphics device when the graphics options ask for it).
void menCallGlobalFunction(const char *strFunction);
// Whether any widget of the screen's tree has a console-variable link whose
// value changed since it was saved.
BOOL menIsAnyOptionChanged(const CMenuScreen *pms);
// Closes every screen (menCloseAllScreens); handed on as what follows an
// action, such as a started vote. Its arguments are not read.
void menCloseAllScreensCallback(void *pvData, INDEX iButton);
// The screen's own dispatch first; a back command nothing took closes it
// with MC_BACK, so that a screen opened by name is never a dead end.
BOOL menDispatchOrCloseOnBack(CMenuScreen &ms, INDEX iCommand, ULONG ulFlag);
