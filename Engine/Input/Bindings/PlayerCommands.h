#pragma once
// The player command table, the player's default bindings and the game-pad
// layouts.

#include "Engine/Input/Bindings/InputBindings.h"

// GamepadAxisLayout
#define GAL_STANDARD          14
#define GAL_ALTERNATIVE       15
#define GAL_LEFTY             16
#define GAL_LEFTY_ALTERNATIVE 17
// GamepadButtonLayout
#define GBL_STANDARD_A 3
#define GBL_STANDARD_B 4
#define GBL_LEFTY_A    5
#define GBL_LEFTY_B    6

#define INP_KEYBOARD_MOUSE "Keyboard+Mouse"
#define INP_GAMEPAD_ROUTER "GamepadX"

// The 48 player commands; made on first use.
CInputCommandDescTable *inpGetPlayerCommands(void);
// The keyboard and mouse defaults.
void inpAddDefaultPlayerBindings(CInputBindings &ib);
// Binds "GamepadX" to a layout; another value logs "Invalid axis layout\n"
// (nothing bound) or "Invalid button layout\n" (only the common part bound).
void inpBindGamepadAxisLayout(CInputBindings &ib, INDEX iAxisLayout);
void inpBindGamepadButtonLayout(CInputBindings &ib, INDEX iButtonLayout);
// Removes the "GamepadX" bindings, then binds both layouts.
void inpApplyGamepadLayoutsToBindings(CInputBindings &ib, INDEX iAxisLayout, INDEX iButtonLayout);
