#pragma once
// The filter every menu command passes before the top screen's dispatch:
// OK waits until the running game has loaded the menus' pictures, and the
// command stream is watched, while the sequence key is held (the right
// trigger of "GamepadX" in the game-pad mode, the modifier in the keyboard
// mode), for the hidden sequences: one asks whether cheats shall be on (or
// turns them off), two unlock the menus early. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Input/Bindings/SystemCommands.h"

// The hidden sequences, five menu commands each.
enum MenuCommandSequence : INDEX {
  MCS_CHEATS = 0,
  MCS_UNLOCK_A = 1,
  MCS_UNLOCK_B = 2,
  MCS_COUNT = 3,
};
#define MEN_SEQUENCE_LENGTH 5
extern const MenuCommand men_amcHiddenSequences[MCS_COUNT][MEN_SEQUENCE_LENGTH];

// TRUE swallows the command. Without a running game every command is
// swallowed; before its menu pictures are loaded MC_OK is; the modifier
// latches. The sequences' own commands pass on.
BOOL menFilterMenuCommand(INDEX iCommand);
// Between the modifier's press (as it passed the filter) and its release.
BOOL menIsModifierHeld(void);
void menReleaseModifier(void);
// The latch and the sequences' steps back to their start (the menus end).
void menResetCommandFilter(void);
// The running game's menus take OK from now on, loaded or not.
void menUnlockMenuSystem(void);
// The answer to "EnableCheats": Yes (position 0) turns cheats on.
void menEnableCheatsAnswer(INDEX iPosition, INDEX iContext);
