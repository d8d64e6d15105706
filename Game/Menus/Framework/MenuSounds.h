#pragma once
// The short sounds of the menus, played on the eight channels of the menu
// state that hosts the screens: the first channel not playing takes the
// sound; with all eight busy it is dropped.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"

class CBaseSound;

// The sounds of the menu commands; none until the menu palette sets them.
class CMenuSoundSet {
public:
  Ptr<CBaseSound> mss_psndSelect;
  Ptr<CBaseSound> mss_psndBack;
  // The focus moving, and a grayed widget asked to act.
  Ptr<CBaseSound> mss_psndMove;
  Ptr<CBaseSound> mss_psndError;
};
CMenuSoundSet &menGetSoundSet(void);

// Nothing unless the current state is a menu state.
void menPlaySound(CBaseSound *pbs, ULONG ulFlags);
// MC_OK plays the select sound, MC_BACK the back sound; other commands none.
void menPlayCommandSound(INDEX iCommand);
// Stops the hosting menu state's sounds (nothing outside a menu state).
void menStopSounds(void);
