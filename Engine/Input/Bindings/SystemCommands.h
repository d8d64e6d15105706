#pragma once
// The system command table and its default bindings, the menu's navigation
// commands and the commands of application states.

#include "Engine/Input/Bindings/InputBindings.h"

// The 49 system commands; made on first use.
CInputCommandDescTable *inpGetSystemCommands(void);
// Attaches a new map to the system table (version 1) with the defaults.
void inpSetupSystemBindings(CInputBindings &ib);

// MenuCommand: the values the menus are told and store.
enum MenuCommand : INDEX {
  MC_NONE = 0, MC_OK = 11, MC_BACK = 12, MC_LEFT = 13, MC_RIGHT = 14, MC_UP = 15, MC_DOWN = 16, MC_F1 = 21,
  MC_F2 = 22, MC_F3 = 23, MC_F4 = 24, MC_DELETE = 25, MC_MODIFIER = 26, MC_PAGEUP = 27, MC_PAGEDOWN = 28,
  MC_HOME = 29, MC_END = 30, MC_SPACE = 31,
};
// The 13 menu commands; made on first use.
CInputCommandDescTable *inpGetMenuCommands(void);
// Attaches a new map to the menu table (version 1) with its game-pad bindings.
void inpSetupMenuBindings(CInputBindings &ib);
// The menu command list in its order: a command of the menu table, its menu
// command and whether it repeats while held (the four directions).
struct SMenuCommandEntry {
  const char *mce_strCommand;
  MenuCommand mce_mc;
  BOOL mce_bRepeatable;
};
const SMenuCommandEntry *inpGetMenuCommandList(INDEX &ctEntries);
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
