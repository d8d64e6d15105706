#pragma once
// The system command table and its default bindings, the menu's navigation
// commands and the commands of application states.

#include "Engine/Input/Bindings/InputBindings.h"

// The 49 system commands; made on first use.
CInputCommandDescTable *inpGetSystemCommands(void);
// Attaches a new map to the system table (version 1) with the defaults.
void inpSetupSystemBindings(CInputBindings &ib);

// MenuCommand
enum MenuCommand : INDEX {
  MC_NONE = 0, MC_OK, MC_BACK, MC_LEFT, MC_RIGHT, MC_UP, MC_DOWN, MC_F1, MC_F2, MC_HOME, MC_END, MC_PAGEUP,
  MC_PAGEDOWN,
};
// The 13 menu commands; made on first use.
CInputCommandDescTable *inpGetMenuCommands(void);
// Attaches a new map to the menu table (version 1) with its game-pad bindings.
void inpSetupMenuBindings(CInputBindings &ib);
// The menu command of this frame: the four directions repeat while held,
// the others fire on a press and block their controls. MC_NONE when none.
MenuCommand inpReadMenuCommand(CInputBindings &ib);

// The single-command tables of application states.
CInputCommandDescTable *inpGetCancelStateCommands(void);
CInputCommandDescTable *inpGetAbortStateCommands(void);
CInputCommandDescTable *inpGetStopMovieCommands(void);
// "ibcCancelState" on the keys and the four pads.
void inpSetupCancelStateBindings(CInputBindings &ib);
// "ibcAbortState" on the keys and "GamepadX".
void inpSetupAbortStateBindings(CInputBindings &ib);
// "ibcStopMoviePlayback" on the keys and either "GamepadX" or the four pads.
void inpSetupStopMovieBindings(CInputBindings &ib, BOOL bRouter);
