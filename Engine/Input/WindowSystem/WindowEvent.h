#pragma once
// One window event as the window system hands it to a window's handler and
// the application queues it: eight 32-bit words, word 0 the type, the others
// the type's payload. The window that receives the focus when another loses
// it is a pointer and travels beside the words.

#include "Engine/Base/Types.h"

class CWindow;

// Types (word 0).
#define WET_FOCUS_GAINED     0
#define WET_FOCUS_LOST       1   // we_pwndOther: the window that gets the focus, or null
#define WET_MOVED            2
#define WET_CLOSE            3
#define WET_PAINT            4
#define WET_MOUSE            5   // word 6: mouse code
#define WET_KEY              6   // words 2..5: key index, repeat, text, 17 down / 16 up
#define WET_REDRAW           7
#define WET_IDLE_BEGIN       8
#define WET_IDLE             9
#define WET_TIMER           10   // word 1: timer identifier
#define WET_PAINT_BEGIN     11
#define WET_PAINT_END       12
#define WET_APP_ACTIVATED   13
#define WET_APP_DEACTIVATED 14
#define WET_DISPLAY_CHANGED 15

// Words of the payload.
#define WE_WORDS        8
#define WE_TIMERID      1
#define WE_KEYINDEX     2   // key index of the keyboard table, -1 when unknown
#define WE_KEYREPEAT    3   // non-zero when the key was already down
#define WE_KEYTEXT      4   // up to three bytes of UTF-8 text and a zero
#define WE_KEYSTATE     5
#define WE_MOUSECODE    6

// Key states (word 5).
#define WEKS_RELEASED 16
#define WEKS_PRESSED  17

// Mouse codes (word 6 of WET_MOUSE).
#define WMC_MOVE          1
#define WMC_REFRESH       2
#define WMC_LEFT_UP       3
#define WMC_LEFT_DOWN     4
#define WMC_LEFT_DOUBLE   5
#define WMC_RIGHT_UP      6
#define WMC_RIGHT_DOWN    7
#define WMC_RIGHT_DOUBLE  8
#define WMC_MIDDLE_UP     9
#define WMC_MIDDLE_DOWN  10
#define WMC_MIDDLE_DOUBLE 11
#define WMC_WHEEL_UP     12
#define WMC_WHEEL_DOWN   13
#define WMC_ENTER        14
#define WMC_LEAVE        15

// The key index of Enter.
#define WKI_ENTER 101

// Modifier bits of GetModifierState.
#define WMOD_CTRL   0x80000000UL
#define WMOD_ALT    0x40000000UL
#define WMOD_SHIFT  0x20000000UL
#define WMOD_SPACE  0x10000000UL
#define WMOD_LMB    0x08000000UL
#define WMOD_RMB    0x04000000UL
#define WMOD_MMB    0x02000000UL

struct SWindowEvent {
  ULONG we_aulWords[WE_WORDS];
  CWindow *we_pwndOther;

  ULONG GetType(void) const { return we_aulWords[0]; }
  // The typed text of a key event (at most three bytes and a zero).
  void SetKeyText(const char *strText);
  void GetKeyText(char achText[4]) const;
};

inline SWindowEvent wndMakeEvent(ULONG ulType) {
  SWindowEvent we = {};
  we.we_aulWords[0] = ulType;
  return we;
}

// The handler of a window's events: non-zero when it handled the event.
typedef INDEX (*FWindowEventHandler)(CWindow *pwnd, const SWindowEvent &we, void *pvUserData);
