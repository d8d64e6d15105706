#pragma once
// The router: sends each storage call to the platform's store or to a memory
// store of its own, by the active user and whether saving is enabled. It is
// made only by class name through the reflection; whoever makes it gives it
// its platform store.

#include "Engine/Files/GameData/GameDataManager.h"

class CMemoryGameDataManagerImp;

class CRouterGameDataManagerImp : public CGameDataManagerImp {
public:
  CGameDataManagerImp *rgdmi_pgdmiS = nullptr;       // platform store, owned
  CMemoryGameDataManagerImp *rgdmi_pgdmiM = nullptr;  // memory store, owned
  // -1: chosen per call; 0: the platform store; other: the memory store.
  INDEX rgdmi_iForcedManager = -1;

  CRouterGameDataManagerImp();
  ~CRouterGameDataManagerImp() override;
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
  void FinishSavedGame(CSavedGame *psg) override;
  void Update(void) override;
  BOOL HasRoomForSavedGames(INDEX ctNew) override;
  BOOL ProvidesOwnSavedGameName(void) const override;

  // The store of saved-game calls and of profile calls. Without a platform
  // store where one is chosen, the code guard trips and the memory store
  // stands in.
  CGameDataManagerImp *ChooseStore(void);
  CGameDataManagerImp *ChooseProfileStore(void);
};
