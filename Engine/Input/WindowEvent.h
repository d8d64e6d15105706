#pragma once
// One window event as the window system hands it to the application: eight
// 32-bit words, the first the kind, the rest the window system's payload.

#include "Engine/Base/Types.h"

// Kinds.
#define WEK_MOVED     2   // moved or resized; no payload read
#define WEK_CLOSE     3   // close requested
#define WEK_ACTIVATE  4   // handled by the window system, never queued
#define WEK_MOUSE     5   // mouse data from word WE_MOUSEDATA on
#define WEK_KEY       6   // key data from word WE_KEYDATA on

// Words of the payload.
#define WE_WORDS       8
#define WE_KEYDATA     2  // key code, repeat flag, a byte, key state
#define WE_KEYCODE     2
#define WE_KEYREPEAT   3  // nonzero when the key was already down
#define WE_KEYBYTE     4
#define WE_KEYSTATE    5
#define WE_MOUSEDATA   6
#define WE_MOUSEWORDS  2

// Key states.
#define WEKS_RELEASED 16
#define WEKS_PRESSED  17

// The key code of Enter.
#define WEKC_ENTER 101

struct SWindowEvent {
  ULONG we_aulWords[WE_WORDS];

  ULONG GetKind(void) const { return we_aulWords[0]; }
};
static_assert(sizeof(SWindowEvent) == 32, "window events are 32 bytes");

// The application's handler of the main window's events: TRUE when the event
// is handled, FALSE when the window system goes on with its default handling.
typedef INDEX (*FWindowEventCallback)(void *pvWindow, const SWindowEvent &we);
