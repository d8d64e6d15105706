#pragma once
// The memory store: saved games and the profile kept in memory for the run,
// for users whose storage cannot be written. It holds one saved game. Its
// ".sav" and thumbnail files live in the memory file system
// "memorysavedgames:"; the names and information texts in its entries.

#include "Engine/Files/GameData/GameDataManager.h"

class CStream;
class CMemoryFileSystemImp;

#define GDM_MEMORYFILESYSTEM "memorysavedgames:"

class CMemorySaveEntry : public CObject {
public:
  CString mse_strIdent;
  CString mse_strPlayerUID;  // the environment's user identifier at creation
  CString mse_strName;
  CString mse_strInfo;

  CDataType *mdGetDataType(void) const override;
};

class CMemorySavedGame : public CSavedGame {
public:
  CMemorySaveEntry *msg_pmsd = nullptr;  // not owned

  CDataType *mdGetDataType(void) const override;
};

class CMemoryGameDataManagerImp : public CGameDataManagerImp {
public:
  CStaticStackArray<CMemorySaveEntry *> mgdmi_cmse;  // owned
  // The profile's bytes; null until the first save.
  CStream *mgdmi_pstrmProfile = nullptr;
  CMemoryFileSystemImp *mgdmi_pmfsFiles = nullptr;

  // Registers the memory file system.
  CMemoryGameDataManagerImp();
  // Deletes the entries and the profile, unregisters and deletes the file
  // system.
  ~CMemoryGameDataManagerImp() override;
  CDataType *mdGetDataType(void) const override;

  CSavedGame *CreateSavedGame(const CString &strIdentifier, const CString &strDisplayName) override;
  void DeleteSavedGame(CSavedGame *psg) override;
  void EnumerateSavedGames(CSavedGameList &apsg) override;
  void SetSavedGameName(CSavedGame *psg, const CString &strName) override;
  CString GetSavedGameName(CSavedGame *psg) override;
  void SetSavedGameInfo(CSavedGame *psg, const CString &strInfo) override;
  CString GetSavedGameInfo(CSavedGame *psg) override;
  BOOL SavePlayerProfile(CStreamStack &sstProfile) override;
  CMetaPointer LoadPlayerProfile(void) override;
  CString GetSavedGameFileName(CSavedGame *psg) override;
  CString GetSavedGameThumbnailFileName(CSavedGame *psg) override;
  // TRUE while the entries plus ctNew stay below two.
  BOOL HasRoomForSavedGames(INDEX ctNew) override;
  BOOL ProvidesOwnSavedGameName(void) const override;

  // The entry of a saved game of this store; a game of another class or
  // without an entry trips the code guard and gives null.
  CMemorySaveEntry *GetEntry(CSavedGame *psg);
};
