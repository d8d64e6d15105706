#pragma once
// A modal message box on the desktop, for messages that must be seen even
// when the program's own window is gone (fatal errors).

#include "Engine/Base/Types.h"

// Shows an error box with the text and title and waits until it is closed.
// False, without showing anything, when there is no display (neither DISPLAY
// nor WAYLAND_DISPLAY is set, or the video system cannot start): the caller
// then reports the text another way.
BOOL pltShowErrorMessageBox(const char *strTitle, const char *strText);

// Asks a yes-or-no question in a box on the desktop and waits for the
// answer: TRUE for yes. Without a display, or when no box can be shown, the
// answer is the default, given without asking: the caller reports the text
// another way.
BOOL pltAskYesNo(const char *strTitle, const char *strText, BOOL bDefault);
// Replaces who answers the questions (null: the desktop again). For tests.
typedef BOOL (*FAskYesNo)(const char *strTitle, const char *strText, BOOL bDefault);
void pltSetQuestionAnswerer(FAskYesNo pfAsk);
