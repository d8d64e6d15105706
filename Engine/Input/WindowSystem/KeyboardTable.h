#pragma once
// The keyboard table of window key events: hardware scan codes (set-1 make
// codes, 0x100 added for extended keys) to key indices, and SDL's scan codes
// to those scan codes.

#include "Engine/Base/Types.h"

// The key index of a scan code 0..511; -1 for other values and unknown keys.
INDEX wndGetKeyIndexFromScanCode(INDEX iScanCode);
// The set-1 scan code of an SDL scan code; 0 when the key has none.
INDEX wndScanCodeFromSDL(INDEX iSDLScanCode);
// The SDL scan code of a set-1 scan code; 0 (unknown) when none.
INDEX wndSDLFromScanCode(INDEX iScanCode);
