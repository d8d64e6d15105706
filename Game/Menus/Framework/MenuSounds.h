#pragma once
// The short sounds of the menus, played on the eight channels of the menu
// state that hosts the screens: the first channel not playing takes the
// sound; with all eight busy it is dropped.

#include "Engine/Base/Types.h"

class CBaseSound;

// Nothing unless the current state is a menu state.
void menPlaySound(CBaseSound *pbs, ULONG ulFlags);
// MC_OK plays the resource set's select sound, MC_BACK its back sound (none
// while the slot is empty); other commands none.
void menPlayCommandSound(INDEX iCommand);
// Stops the hosting menu state's sounds (nothing outside a menu state).
void menStopSounds(void);
