#pragma once
// The routes of menu input: keys, typed text, the commands bound on the
// menu's binding set (game pads) and the mouse reach the top screen of the
// stack through these. Each route notes the time of the input and the input
// mode it came in (MEN_INPUT_MODE_..., ScreenStack.h), which the focus rules
// and the widgets read, and does nothing while no screen is open. Main
// thread only, inside the menu state's frame.

#include "Engine/Base/Types.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Menus/Framework/Input/MenuCommandFilter.h"

// The screenshot key of the engine's key table.
#define MEN_KEY_SCREENSHOT 91

// The key flags the routes take: the window system's modifier bits (WMOD_
// of WindowEvent.h) and, for a key the window system repeats while it is
// held, MEN_KEY_REPEATED. A repeat counts as a modifier, so that a held
// Escape or Enter acts once while held arrows step on.
#define MEN_KEY_MODIFIERS 0xE0000000UL
#define MEN_KEY_REPEATED  0x00000001UL

// The input mode is one of the three; the time of the last menu input.
void menSetInputMode(const char *strMode);
BOOL menIsInputMode(const char *strMode);

// The menu command of a key (MC_NONE for the keys the menus do not
// translate). F1 to F4, Escape, Backspace, Enter and Space translate only
// without flags.
MenuCommand menTranslateKey(ULONG ulKey, ULONG ulFlags);

// A key went down with its flags and the text it typed (at most three
// bytes, none with Ctrl or Alt; may be null): offered to the top screen's
// OnKeyDown, else translated and dispatched as a menu command, else the
// text goes to the top screen's OnCharDown. The screenshot key without
// flags then takes a screenshot.
void menOnKeyPressed(ULONG ulKey, ULONG ulFlags, const char *strTyped = nullptr);
// A key went up: offered to the top screen's OnKeyUp, else its command
// (without the flag condition) is released.
void menOnKeyReleased(ULONG ulKey);

// Once a frame from the menu state's step: reads the menu's binding set and
// hands its commands on, in the order of the menu command list. The four
// directions repeat while held (the repeat flag true); the other commands
// fire once on a press, which is then kept from every later reader.
void menPollCommands(void);
// While blocked the poll still reads the devices but hands no command on:
// the key-binding and start screens block it while they are on top (their
// activation sets it, their deactivation clears it).
void menBlockCommandPolling(BOOL bBlock);
BOOL menIsCommandPollingBlocked(void);
// The poll's once-only presses still held are forgotten (their releases
// are not told); the menu state does it when it ends.
void menForgetHeldCommands(void);
// A bound command went down (the flag true while it repeats), or up.
void menOnBoundCommandPressed(INDEX iCommand, BOOL bRepeat);
void menOnBoundCommandReleased(INDEX iCommand);

// The routes' command filter (menFilterMenuCommand) and the modifier's
// hold (menIsModifierHeld) are in MenuCommandFilter.h.

// The widget mouse event (WME_...) of a window mouse kind (WMC_...); -1 for
// the kinds the menus do not take (refresh, middle button, enter, leave).
INDEX menGetMouseEvent(INDEX iWindowKind);
// A window mouse event of the menu state: the mouse becomes the input mode
// and the event goes to the top screen's OnMouseEvent. A left press or
// double click is dropped while the running game has not finished its
// start-up. FALSE for the kinds the menus do not take.
BOOL menOnMouseEventFromState(INDEX iWindowKind);
