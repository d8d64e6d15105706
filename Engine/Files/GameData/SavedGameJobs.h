#pragma once
// The game-data jobs of saved games, the profile and the game's level and
// player-model lists, and the starters that queue them. Objects are referred
// to through weak handles: a job never keeps a saved game or a project
// instance alive and finds it gone when it was deleted meanwhile.

#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"

class IProjectInstance;
class CResource;
class CStream;
class CStreamStack;

// A job that reads the running world on the job thread holds it from its
// queueing (on the main thread) until it no longer needs it; while any job
// holds it, svgIsWorldHeldForSaving is TRUE and the simulation does not
// tick. Going with the job releases it.
class CSavingWorldHold {
public:
  CSavingWorldHold() = default;
  CSavingWorldHold(const CSavingWorldHold &) = delete;
  CSavingWorldHold &operator=(const CSavingWorldHold &) = delete;
  ~CSavingWorldHold() { Release(); }
  void Hold(void);
  void Release(void);

private:
  BOOL swh_bHeld = FALSE;
};
// Whether a saving job holds the running world.
BOOL svgIsWorldHeldForSaving(void);

// Writes a new saved game.
class CCreateSavedGameJob : public CGameDataJob {
public:
  CString csgj_strDisplayName;
  CString csgj_strKind;
  UBYTE *csgj_pubPixels = nullptr;  // owned block, 0xAARRGGBB words
  INDEX csgj_iThumbnailWidth = 0;
  INDEX csgj_iThumbnailHeight = 0;
  BOOL csgj_bDummyThumbnail = FALSE;
  Handle<IProjectInstance> csgj_hProject;
  CStream *csgj_pstrmPrepared = nullptr;  // owned; null when none was prepared
  BOOL csgj_bResult = FALSE;
  // Held from queueing until the job ran: the information text and the
  // world's name come from the running game.
  CSavingWorldHold csgj_swhWorld;

  ~CCreateSavedGameJob() override;
  void Execute(CGameDataManager &gdm) override;
};

// Stores the game state in memory for the create job queued behind it.
class CPrepareSavedGameJob : public CGameDataJob {
public:
  Handle<IProjectInstance> psgj_hProject;
  Handle<CCreateSavedGameJob> psgj_hCreateJob;
  // Held from queueing until the state was written.
  CSavingWorldHold psgj_swhWorld;

  void Execute(CGameDataManager &gdm) override;
};

// Collects what a load menu shows of a saved game.
class CGetSavedGameDataJob : public CGameDataJob {
public:
  Handle<CSavedGame> gsgdj_hSavedGame;
  CString gsgdj_strInfo;
  Ptr<CResource> gsgdj_pThumbnail;
  CString gsgdj_strWorldFileName;
  BOOL gsgdj_bWorldNameFailed = FALSE;
  BOOL gsgdj_bWorldExists = FALSE;

  void Execute(CGameDataManager &gdm) override;
};

// Copies the front's list of saved games; the records stay the front's.
// Their display names are read with them, on the job thread, one per game.
class CEnumerateSavedGamesJob : public CGameDataJob {
public:
  CSavedGameList esgj_apsg;
  CStaticStackArray<CString> esgj_astrNames;

  CEnumerateSavedGamesJob() { esgj_apsg.SetAllocationStep(16); }
  void Execute(CGameDataManager &gdm) override;
};

class CDeleteSavedGameJob : public CGameDataJob {
public:
  Handle<CSavedGame> dsgj_hSavedGame;

  void Execute(CGameDataManager &gdm) override;
  BOOL IsKept(void) const override { return FALSE; }
};

// Gives a saved game another name in the store, on the job thread like
// every other store operation (a store need not be safe against a rename
// on the main thread while a job reads it).
class CRenameSavedGameJob : public CGameDataJob {
public:
  Handle<CSavedGame> rsgj_hSavedGame;
  CString rsgj_strName;

  void Execute(CGameDataManager &gdm) override;
  BOOL IsKept(void) const override { return FALSE; }
};

// Whether another saved game of the kind fits.
class CTestForFreeSpaceJob : public CGameDataJob {
public:
  INDEX tfsj_iKind = -1;
  INDEX tfsj_iResult = 0;

  void Execute(CGameDataManager &gdm) override;
};

class CSavePlayerProfileJob : public CGameDataJob {
public:
  CStreamStack *sppj_psstProfile = nullptr;  // owned, the prepared bytes

  ~CSavePlayerProfileJob() override;
  void Execute(CGameDataManager &gdm) override;
  BOOL IsKept(void) const override { return FALSE; }
};

class CLoadPlayerProfileJob : public CGameDataJob {
public:
  // The loaded profile, owned until taken; null until loaded.
  CMetaPointer lppj_mpProfile;

  ~CLoadPlayerProfileJob() override;
  void Execute(CGameDataManager &gdm) override;
};

// Releases the level list (when it is complete).
class CDeleteLevelListJob : public CGameDataJob {
public:
  void Execute(CGameDataManager &gdm) override;
  BOOL IsKept(void) const override { return FALSE; }
};

// Loads the level list on the loader thread and waits for it.
class COverseeLevelListLoadingJob : public CGameDataJob {
public:
  void Execute(CGameDataManager &gdm) override;
  BOOL IsKept(void) const override { return FALSE; }
};

class CDeletePlayerModelListJob : public CGameDataJob {
public:
  void Execute(CGameDataManager &gdm) override;
  BOOL IsKept(void) const override { return FALSE; }
};

class COverseePlayerModelListLoadingJob : public CGameDataJob {
public:
  void Execute(CGameDataManager &gdm) override;
  BOOL IsKept(void) const override { return FALSE; }
};

// Starters. Without a game-data manager, or given a null saved game, they
// trip the code guard and queue nothing.
void StartDeleteSavedGameJob(CSavedGame *psg);
// Queues the rename; not waited for.
void gdjStartRenameSavedGame(CSavedGame *psg, const CString &strName);
void gdjStartFreeSpaceTest(CGameDataJobID &jid, INDEX iKind);
void gdjStartEnumerateSavedGames(CGameDataJobID &jid);
// The holder without a job (-1).
inline void gdjInitJobId(CGameDataJobID &jid) { jid.gdjid_ulJobID = (ULONG)-1; }
// Whether the holder holds a job.
inline BOOL gdjIsPending(const CGameDataJobID &jid) { return jid.IsPending(); }
// Once the enumeration of the holder has finished: moves its list into the
// one given, releases the job and sets the holder back to -1; FALSE (the
// list as it was) while it runs or when the holder holds none.
BOOL gdjTakeSavedGames(CGameDataJobID &jid, CSavedGameList &apsg);
// The same with the games' display names, one per game in list order: the
// store's name of the game, else (no name stored) what its identifier
// shows after the sequence prefix.
BOOL gdjTakeSavedGamesAndNames(CGameDataJobID &jid, CSavedGameList &apsg, CStaticStackArray<CString> &astrNames);
// Once the holder's create job (CCreateSavedGameJob) has finished: its
// success flag, the job released and the holder back to -1; TRUE. FALSE
// (the flag as it was) while it runs or when the holder holds none.
BOOL gdjTakeSaveResult(CGameDataJobID &jid, BOOL &bSuccess);
// Releases the holder's job whether it ran or not (a running one is deleted
// by the job thread when it returns, so nothing waits on the main thread)
// and sets the holder back to -1.
void gdjCancelJob(CGameDataJobID &jid);
void gdjStartQuerySavedGameData(CGameDataJobID &jid, CSavedGame *psg);
void StartLoadPlayerProfileJob(CGameDataJobID &jid);
