#pragma once
// A modal message box on the desktop, for messages that must be seen even
// when the program's own window is gone (fatal errors).

#include "Engine/Base/Types.h"

// Shows an error box with the text and title and waits until it is closed.
// False, without showing anything, when there is no display (neither DISPLAY
// nor WAYLAND_DISPLAY is set, or the video system cannot start): the caller
// then reports the text another way.
BOOL pltShowErrorMessageBox(const char *strTitle, const char *strText);

// Icons of a general box.
enum EPltMessageIcon { PMI_ERROR, PMI_WARNING, PMI_INFORMATION, PMI_QUESTION };
// A box with one to three buttons (labels given) on the desktop, our own
// (Platform/MessageBox/DesktopBox.h): Enter and Space take the highlighted
// button, the default at first; Escape, closing the box and a quit request
// (SIGINT, SIGTERM) take the last button (No or Cancel: the answer that
// does not go on; the quit request stays for the caller to see). Gives the
// index of the button taken, or -1 when no box could be shown (no display):
// the caller reports the text another way.
INDEX pltShowMessageBox(const char *strTitle, const char *strText, const char *const *astrButtons,
                        INDEX ctButtons, INDEX iDefault, EPltMessageIcon pmi);
// Replaces who answers the general boxes (null: the desktop again). For tests.
typedef INDEX (*FShowMessageBox)(const char *strTitle, const char *strText, const char *const *astrButtons,
                                 INDEX ctButtons, INDEX iDefault, EPltMessageIcon pmi);
void pltSetMessageBoxAnswerer(FShowMessageBox pfShow);
