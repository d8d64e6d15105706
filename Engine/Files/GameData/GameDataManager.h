#pragma once
// Storage of saved games and the player profile. The front object
// (CGameDataManager) belongs to the game environment and owns one storage
// implementation: the disk store (CGameDataManagerImp itself), the memory
// store or the router between a platform store and a memory store. Every
// operation that touches storage runs on the "GameDataJobs" thread
// (GameDataJobs.h); the main thread only queues jobs and takes their results.

#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CStreamStack;

// The size limits of saved games and profiles, and the thumbnail size.
class GameDataSizes {
public:
  SLONG gds_slMaxSavedGameFile = 3145728;     // a ".sav" file
  SLONG gds_slMaxPreparedGame = 12582912;     // a game state prepared in memory
  SLONG gds_slMaxPlayerProfile = 98304;       // "PlayerProfile.dat"
  SLONG gds_slReservedSmall = 4096;           // read by no operation
  SLONG gds_slReservedLarge = 8192;           // read by no operation
  SLONG gds_slThumbnailWidth = 256;           // pixels
  SLONG gds_slThumbnailHeight = 256;

  SLONG GetMaxSavedGameFileSize(void) const { return gds_slMaxSavedGameFile; }
  SLONG GetMaxPreparedGameSize(void) const { return gds_slMaxPreparedGame; }
  SLONG GetMaxPlayerProfileSize(void) const { return gds_slMaxPlayerProfile; }
  SLONG GetThumbnailWidth(void) const { return gds_slThumbnailWidth; }
  SLONG GetThumbnailHeight(void) const { return gds_slThumbnailHeight; }
};

// One saved game as the store lists it; its identifier is the base of its
// file names.
class CSavedGame : public CObject {
public:
  CString sg_strIdentifier;
  BOOL sg_bDamagedSave = FALSE;

  CDataType *mdGetDataType(void) const override;
};

typedef CStaticStackArray<CSavedGame *> CSavedGameList;

// The storage interface, and the disk store: saved games as files under
// "save:/SavedGames/", the profile as "save:/PlayerProfile.dat".
class CGameDataManagerImp : public CObject {
public:
  BOOL gdmi_bEnumerated = FALSE;
  // Owned; newest (highest identifier) first.
  CSavedGameList gdmi_csg;
  BOOL gdmi_bSavingEnabled = TRUE;
  // The job thread's system id, written before each job runs.
  ULONG gdmi_ulThreadID = 144765;
  GameDataSizes gdmi_gds;

  CGameDataManagerImp();
  // Deletes the saved games of the list.
  ~CGameDataManagerImp() override;
  CDataType *mdGetDataType(void) const override;

  // A new record of a saved game with the identifier, its display name
  // stored; null when the store refuses the identifier.
  virtual CSavedGame *CreateSavedGame(const CString &strIdentifier, const CString &strDisplayName);
  virtual void DeleteSavedGame(CSavedGame *psg);
  // Appends a new record for each saved game the store holds.
  virtual void EnumerateSavedGames(CSavedGameList &apsg);
  virtual void SetSavedGameName(CSavedGame *psg, const CString &strName);
  virtual CString GetSavedGameName(CSavedGame *psg);
  virtual void SetSavedGameInfo(CSavedGame *psg, const CString &strInfo);
  virtual CString GetSavedGameInfo(CSavedGame *psg);
  // Stores the profile from the assembled stack; finishing the stack is this store's work.
  virtual BOOL SavePlayerProfile(CStreamStack &sstProfile);
  // The stored profile, or the null meta pointer.
  virtual CMetaPointer LoadPlayerProfile(void);
  virtual CString GetSavedGameFileName(CSavedGame *psg);
  virtual CString GetSavedGameThumbnailFileName(CSavedGame *psg);
  // After the files of a new saved game were written. The disk and memory
  // stores have nothing to do.
  virtual void FinishSavedGame(CSavedGame *psg);
  // Periodic upkeep of the store; the disk and memory stores have none.
  virtual void Update(void);
  // Whether ctNew more saved games fit. The disk store always has room.
  virtual BOOL HasRoomForSavedGames(INDEX ctNew);
  // Whether the class answers saved-game names itself instead of through the
  // disk store's name files.
  virtual BOOL ProvidesOwnSavedGameName(void) const;

  // Deletes the records of the list and empties it.
  void ClearSavedGames(void);
};

// Sorts saved games by identifier, highest first, ignoring ASCII case.
void gdmSortSavedGames(CSavedGameList &apsg);

// The front: the current implementation and its cached list of saved games.
// Forwarding operations given a null saved game trip the code guard and do
// nothing (or give the empty text).
class CGameDataManager : public CObject {
public:
  CGameDataManagerImp *gdm_pgdmi = nullptr;  // owned, never null

  // With a new disk store.
  CGameDataManager();
  ~CGameDataManager() override;
  CDataType *mdGetDataType(void) const override;

  // The list, filled from the store on the first call and sorted.
  CSavedGameList &GetSavedGames(void);
  INDEX GetSavedGameCount(void);
  // An index outside the list trips the code guard and gives null.
  CSavedGame *GetSavedGame(INDEX i);
  // A new saved game of the kind, with the next sequence number; null when
  // the store refused 1000 identifiers in a row.
  CSavedGame *CreateSavedGame(const CString &strDisplayName, const CString &strKind);
  // Takes the saved game out of the list, deletes it in the store and
  // deletes the record.
  void DeleteSavedGame(CSavedGame *psg);

  // Hands the saved game and the name on to the store's rename.
  void RenameSavedGame(CSavedGame *psg, const CString &strName);
  void SetSavedGameInfo(CSavedGame *psg, const CString &strInfo);
  CString GetSavedGameInfo(CSavedGame *psg);
  CString GetSavedGameFileName(CSavedGame *psg);
  CString GetSavedGameThumbnailFileName(CSavedGame *psg);
  void FinishSavedGame(CSavedGame *psg);
  BOOL SavePlayerProfile(CStreamStack &sstProfile);
  CMetaPointer LoadPlayerProfile(void);

  BOOL IsSavingEnabled(void);
  const GameDataSizes &GetGameDataSizes(void);
  // Installs the implementation (null: a new disk store) and deletes the
  // previous one.
  void SetImplementation(CGameDataManagerImp *pgdmi);
  CGameDataManagerImp *GetImplementation(void) { return gdm_pgdmi; }
  void SetJobThreadID(ULONG ulThreadID);
};

// The front of the current game environment; null when it has none.
CGameDataManager *gdmGetManager(void);
// Gives the current environment its front: a disk store replaced by the
// implementation the environment makes. Nothing when it already has one.
void gdmCreateManager(void);
// Deletes the front held by the holder and clears the holder.
void gdmDeleteManager(CGameDataManager *&pgdmHolder);

// The game-data folder as a system path ending in "/": the environment's
// user-data folder, the user's own sub-folder when that folder is shared by
// all users, and the project's name.
CString gdmGetGameDataFolder(void);
// Maps "save:/" to the game-data folder (made when missing), and back.
void gdmMountSaveAlias(void);
void gdmUnmountSaveAlias(void);

// The user whose folder the program keeps; other users have none here.
#define GENV_LOCAL_USER 0
// For the local user: maps "save:/" to the game-data folder and gives it.
// Any other user trips the code guard and gets the empty string.
void genvGetLocalUserFolder(CString &strFolder, INDEX iUser);
// For the local user: removes the "save:/" mapping. Any other user trips the
// code guard.
void genvReleaseLocalUserFolder(INDEX iUser);
