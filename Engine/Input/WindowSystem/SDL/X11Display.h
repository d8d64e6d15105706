#pragma once
// The X display server under SDL's X11 driver: its errors, and windows that
// another client destroys. Under any other driver these do nothing.
//
// Xlib's own error handler prints an error on standard error and ends the
// process with exit code 1. A window destroyed from outside the program (a
// tool, a window manager) turns every later draw into it into such an error,
// so the program takes display errors itself: the handler counts them and
// keeps the text of the first one, and the window system says what they mean.

#include "Engine/Base/Types.h"

// Installs the program's handler once SDL's video runs; again does nothing.
void wndInstallDisplayErrorHandler(void);
// Puts the handler back that was there before.
void wndRemoveDisplayErrorHandler(void);
// Errors taken since the handler was installed, and the first one's text
// ("" when none).
INDEX wndGetDisplayErrorCount(void);
const char *wndGetFirstDisplayError(void);

// Lets SDL hand the display's own events through (SDL_SYSWMEVENT), which
// tell of a window destroyed from outside.
void wndWatchDisplayEvents(void);
// Whether the SDL event (an SDL_Event) tells that the native window of the
// SDL window (an SDL_Window) was destroyed.
BOOL wndIsWindowDestroyedEvent(const void *pvSDLEvent, void *pvSDLWindow);
// Before SDL lets go of a window whose native window is gone: SDL hides a
// shown window first and waits for the display to say it is unmapped, which
// a window that no longer exists never does; the notice is given to it
// ahead, in the display's queue of events.
void wndPrepareGoneWindowRelease(void *pvSDLWindow);
