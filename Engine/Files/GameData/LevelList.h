#pragma once
// The game's level list and player-model list. Each is filled by a loading
// task on the "ResourceLoader" pool, which a game-data job queues and waits
// for, and is read while its event (manual reset) is set. What goes into the
// lists is the game's: it installs the fillers; without one a list completes
// empty.

#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"

class CResource;

// The bits of li_ulMapTypes each map type sets; a level plays as a type when
// all of its bits are set.
#define LMT_DM 0x3UL
#define LMT_CTF 0x5UL
#define LMT_COOP 0x2UL

// One level's information record, read from its info file.
struct SLevelInfo {
  CString li_strLoadingModel = "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl";
  CString li_strModelName = "Brovik Jorr";
  BOOL li_bModelRotates = FALSE;
  FLOAT li_fModelDistance = 1.0f;
  CStaticStackArray<CString> li_astrModelAnimations;
  // Empty for the multiplayer levels.
  CString li_strEpisodeName;
  CString li_strTitle;
  CString li_strDescription;
  // Texts such as "00:45:00" and "2"; their readers interpret them.
  CString li_strEstimatedTime = "00:00:00";
  CString li_strTimeBonusMultiplier = "1";
  CString li_strThumbnailFileName;
  CString li_strWorldFileName;
  CString li_strLoadingScreen;
  CStaticStackArray<CString> li_astrEpisodeMovies;
  CStaticStackArray<CString> li_astrIntroMovies;
  CStaticStackArray<CString> li_astrOutroMovies;
  BOOL li_bCustomLevel = TRUE;
  ULONG li_ulMapTypes = 0;
  BOOL li_bLocked = FALSE;
  // Kept out of the profile's level statistics.
  BOOL li_bNoStatistics = FALSE;

  SLevelInfo() { li_astrModelAnimations.SetAllocationStep(2); }
};

// One episode's record, read from its info file.
struct SEpisodeInfo {
  CString ei_strName = "<no episode>";
  CString ei_strThumbnailFileName = "Content/BrovikVimo/Textures/Thumbnails/Default.tex";
  CString ei_strInfoFileName;
};

// One player model's record, read from its info file.
struct SPlayerModelInfo {
  CString pmi_strName;
  CString pmi_strFileName;
  // Case-insensitive hash of the model file's name.
  ULONG pmi_ulModelPathHash = 0;
  // The model (a CModelConfiguration), obtained once the game needs it.
  Ptr<CResource> pmi_pmcModel;
  CString pmi_strDescription;
  IDENT pmi_idAnimation;
  BOOL pmi_bMale = TRUE;
};

typedef void (*FFillLevelList)(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &aei);
typedef void (*FFillPlayerModelList)(CStaticStackArray<SPlayerModelInfo> &apmi);

// The game's fillers, run on the loader thread (null: none).
void gdmSetLevelListFiller(FFillLevelList pf);
void gdmSetPlayerModelListFiller(FFillPlayerModelList pf);

// The lists; read them only while their events are set.
CStaticStackArray<SLevelInfo> &gdmGetLevelList(void);
// The episodes, sorted by info file name; loaded and released with the level
// list and read like it.
CStaticStackArray<SEpisodeInfo> &gdmGetEpisodeList(void);
CStaticStackArray<SPlayerModelInfo> &gdmGetPlayerModelList(void);
CSyncEvent &gdmGetLevelListEvent(void);
CSyncEvent &gdmGetPlayerModelListEvent(void);
// Waits until the level list is complete; FALSE at once when no level-list
// loading is active (never started, or stopped).
BOOL gdmWaitForLevelList(void);
// Whether level-list loading is active (started and not stopped).
BOOL gdmIsLevelListActive(void);
// Waits until the player-model list is complete; FALSE at once when its
// loading was never started.
BOOL gdmWaitForPlayerModelList(void);
// Holds the level-list lock for reading the list: waits for the list first,
// and IsReady() tells whether it is complete (not being reloaded) under the
// lock. The delete job clears the list under the same lock.
class CLevelListReadLock {
public:
  CLevelListReadLock();
  ~CLevelListReadLock();
  CLevelListReadLock(const CLevelListReadLock &) = delete;
  CLevelListReadLock &operator=(const CLevelListReadLock &) = delete;
  BOOL IsReady(void) const { return llrl_bReady; }
private:
  BOOL llrl_bReady = FALSE;
};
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
