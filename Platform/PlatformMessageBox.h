#pragma once
// A modal message box on the desktop, for messages that must be seen even
// when the program's own window is gone (fatal errors).

#include "Engine/Base/Types.h"

// Shows an error box with the text and title and waits until it is closed.
// False, without showing anything, when there is no display (neither DISPLAY
// nor WAYLAND_DISPLAY is set, or the video system cannot start): the caller
// then reports the text another way.
BOOL pltShowErrorMessageBox(const char *strTitle, const char *strText);
