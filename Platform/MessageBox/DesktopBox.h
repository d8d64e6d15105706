#pragma once
// The desktop box: a window of our own over SDL's video layer, drawn with
// the built-in font, that answers as desktop boxes do. It takes the
// keyboard focus when it opens (also on a desktop without a window
// manager); Enter, keypad Enter and Space take the highlighted button (the
// default at first), Escape and closing the window take the escape button,
// Tab and the arrow keys move the highlight, and a click takes the button
// under the pointer. A key counts when it is let go after going down in the
// box, so a key still held from before does not answer. A quit request
// (SIGINT, SIGTERM) closes it with the escape button within a tenth of a
// second. While it is open, the input meant for the program's other windows
// is dropped; their other events wait until it is closed. Main thread only.

#include "Engine/Base/Types.h"

struct SPltDesktopBox {
  const char *db_strTitle = "";
  const char *db_strText = "";
  const char *const *db_astrButtons = nullptr;
  INDEX db_ctButtons = 0;
  INDEX db_iDefault = 0;  // highlighted when the box opens
  INDEX db_iEscape = 0;   // taken by Escape, the window's close and a quit request
};

// The index of the button taken; -1 when no box could show (no video).
INDEX pltRunDesktopBox(const SPltDesktopBox &db);
