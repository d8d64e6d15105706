#pragma once
// The one current world. Every engine-wide accessor that needs "the world"
// (passes, thinks, sync lists, entity creation) goes through it.

#include "Engine/Base/Types.h"

class CWorld;

// The current world, following a reloaded world resource to its successor
// (the reference is updated in place); null when none is current.
CWorld *wldGetCurrentWorld(void);
// Makes the world current (null clears), holding a reference to it: the
// previous world's scripting domain is deactivated and the static atlas
// cleared, the new world's scripting domain is activated and its atlas made
// current. With bActivate, a project loaded, the world in a resource file and
// no world-info entity yet, the project creates the world-info entity.
void wldSetCurrentWorld(CWorld *pwo, BOOL bActivate);
// wldGetSoundSyncList (SyncLists.h) answers the current world's
// wo_psslSoundList.

// While a world is being destroyed it is current for the time without a
// reference; these swap the current world without touching reference counts
// and give back the one that was current.
CWorld *wldSwapCurrentWorldUncounted(CWorld *pwo);
// Whether the world is the current one (as stored: no replacement followed).
BOOL wldIsCurrentWorld(const CWorld *pwo);

// Raised while a stopped world is deleted: its entities go without being
// announced to the peers one by one.
void wldSetDeletingWorld(BOOL bDeleting);
BOOL wldIsDeletingWorld(void);
