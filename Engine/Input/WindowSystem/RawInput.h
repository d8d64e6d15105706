#pragma once
// Key and mouse-button transitions as the platform layer delivers them, fed
// to one listener (the keyboard-and-mouse device) in delivery order and
// before any window handler sees them.

#include "Engine/Base/Types.h"

#define RIK_KEY    1   // ri_iCode: scan code (set 1, 0x100 added for extended keys)
#define RIK_BUTTON 2   // ri_iCode: mouse button 1..5
#define RIK_WHEEL  3   // ri_iCode: whole notches, positive up

struct SRawInput {
  INDEX ri_iKind;
  INDEX ri_iCode;
  BOOL ri_bDown;
};

typedef void (*FRawInputListener)(const SRawInput &ri);

// Null removes the listener.
void wndSetRawInputListener(FRawInputListener pfListener);
void wndFeedRawInput(const SRawInput &ri);
