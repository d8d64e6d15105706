#pragma once
// The game's level list and player-model list. Each is filled by a loading
// task on the "ResourceLoader" pool, which a game-data job queues and waits
// for, and is read while its event (manual reset) is set. What goes into the
// lists is the game's: it installs the fillers; without one a list completes
// empty.

#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Sync/Sync.h"

struct SLevelInfo {
  CString li_strWorldFileName;
  CString li_strTitle;
  CString li_strThumbnailFileName;
  // Kept out of the profile's level statistics.
  BOOL li_bNoStatistics = FALSE;
};

struct SPlayerModelInfo {
  CString pmi_strName;
  CString pmi_strModelFileName;
};

typedef void (*FFillLevelList)(CStaticStackArray<SLevelInfo> &ali);
typedef void (*FFillPlayerModelList)(CStaticStackArray<SPlayerModelInfo> &apmi);

// The game's fillers, run on the loader thread (null: none).
void gdmSetLevelListFiller(FFillLevelList pf);
void gdmSetPlayerModelListFiller(FFillPlayerModelList pf);

// The lists; read them only while their events are set.
CStaticStackArray<SLevelInfo> &gdmGetLevelList(void);
CStaticStackArray<SPlayerModelInfo> &gdmGetPlayerModelList(void);
CSyncEvent &gdmGetLevelListEvent(void);
CSyncEvent &gdmGetPlayerModelListEvent(void);
// Waits until the level list is complete; FALSE at once when no level-list
// loading is active (never started, or stopped).
BOOL gdmWaitForLevelList(void);
// The entry of a world file in the complete level list (case ignored), or
// null; waits for the list like gdmWaitForLevelList.
const SLevelInfo *gdmFindLevelInfo(const char *strWorldFileName);

// The game's flag that the player-model list is in use; deleting the list
// clears it.
extern BOOL prj_bPlayerModelListInUse;

// Start makes the event, follows the environment's "CGameEnv_ChangedDLCEvent"
// and (unless the environment's flags say not to) loads the list; Restart
// queues the release and the load; Stop stops following and queues the
// release.
void StartLevelListLoading(void);
void RestartLevelListLoading(void);
void StopLevelListLoading(void);
void StartPlayerModelListLoading(void);
void StopPlayerModelListLoading(void);
// Closes the two events once no job uses them (the job service's stop).
void gdmCloseListEvents(void);

// The level list's title of the running world, or the world's file name
// without folder and extension when the list has none. Without a running
// simulation the code guard trips and the result is empty.
CString GetCurrentLevelTitle(void);
