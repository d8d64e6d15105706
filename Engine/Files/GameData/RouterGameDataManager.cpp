// The router between the platform's store and a memory store.

#include "Engine/Files/GameData/RouterGameDataManager.h"
#include "Engine/Files/GameData/MemoryGameDataManager.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/GameEnv/GameEnvInterface.h"

// Only the memory store is made here; while rgdmi_pgdmiS is null, PlatformOrStandIn falls back on
// it.
CRouterGameDataManagerImp::CRouterGameDataManagerImp() {
  rgdmi_pgdmiM = new (mdTypeOf<CMemoryGameDataManagerImp>()) CMemoryGameDataManagerImp;
}

CRouterGameDataManagerImp::~CRouterGameDataManagerImp() {
  obDeleteObject(rgdmi_pgdmiS);
  obDeleteObject(rgdmi_pgdmiM);
}

CDataType *CRouterGameDataManagerImp::mdGetDataType(void) const { return mdTypeOf<CRouterGameDataManagerImp>(); }

// The platform store, or the memory store standing in for a missing one.
static CGameDataManagerImp *PlatformOrStandIn(CRouterGameDataManagerImp *prgdmi) {
  // The guard reports the missing store, but the call still gets a usable one; the forwarding
  // methods use the result without a null check.
  if (CODEGUARD_CHECK(prgdmi->rgdmi_pgdmiS == nullptr)) return prgdmi->rgdmi_pgdmiM;
  return prgdmi->rgdmi_pgdmiS;
}

// Saving is enabled on the environment's manager (the router's own flag
// when the environment has none).
static BOOL IsEnvironmentSavingEnabled(CRouterGameDataManagerImp *prgdmi) {
  CGameDataManager *pgdm = gdmGetManager();
  return pgdm != nullptr ? pgdm->IsSavingEnabled() : prgdmi->gdmi_bSavingEnabled;
}

// A forced index comes first: 0 takes the platform store, any other value except -1 the memory
// store, whatever the user or the saving flag. With -1, only user index 0 with saving enabled
// reaches the platform store; user 1 gets the memory store.
CGameDataManagerImp *CRouterGameDataManagerImp::ChooseStore(void) {
  if (rgdmi_iForcedManager != -1) {
    return rgdmi_iForcedManager == 0 ? PlatformOrStandIn(this) : rgdmi_pgdmiM;
  }
  if (genvGetActiveUserIndex() != 0 || !IsEnvironmentSavingEnabled(this)) return rgdmi_pgdmiM;
  return PlatformOrStandIn(this);
}

// Ignores the forced index and the active user. With rgdmi_iForcedManager at 1 and saving enabled,
// saved games go to memory while the profile still goes to the platform store.
CGameDataManagerImp *CRouterGameDataManagerImp::ChooseProfileStore(void) {
  return IsEnvironmentSavingEnabled(this) ? PlatformOrStandIn(this) : rgdmi_pgdmiM;
}

// The store is chosen anew on every call and is not remembered in the saved game. A game must
// therefore be used under the same choice that created it; the memory store's GetEntry, for one,
// rejects games of another class.
CSavedGame *CRouterGameDataManagerImp::CreateSavedGame(const CString &strIdentifier, const CString &strDisplayName) {
  return ChooseStore()->CreateSavedGame(strIdentifier, strDisplayName);
}
void CRouterGameDataManagerImp::DeleteSavedGame(CSavedGame *psg) { ChooseStore()->DeleteSavedGame(psg); }
// Lists the games of the chosen store only; the two stores are not merged.
void CRouterGameDataManagerImp::EnumerateSavedGames(CSavedGameList &apsg) { ChooseStore()->EnumerateSavedGames(apsg); }
void CRouterGameDataManagerImp::SetSavedGameName(CSavedGame *psg, const CString &strName) {
  ChooseStore()->SetSavedGameName(psg, strName);
}
CString CRouterGameDataManagerImp::GetSavedGameName(CSavedGame *psg) { return ChooseStore()->GetSavedGameName(psg); }
void CRouterGameDataManagerImp::SetSavedGameInfo(CSavedGame *psg, const CString &strInfo) {
  ChooseStore()->SetSavedGameInfo(psg, strInfo);
}
CString CRouterGameDataManagerImp::GetSavedGameInfo(CSavedGame *psg) { return ChooseStore()->GetSavedGameInfo(psg); }
// With saving disabled the profile goes to the memory store and can still return TRUE, but lasts
// only for the run. Once saving is enabled, LoadPlayerProfile asks the platform store and does not
// see that copy.
BOOL CRouterGameDataManagerImp::SavePlayerProfile(CStreamStack &sstProfile) {
  return ChooseProfileStore()->SavePlayerProfile(sstProfile);
}
CMetaPointer CRouterGameDataManagerImp::LoadPlayerProfile(void) { return ChooseProfileStore()->LoadPlayerProfile(); }
CString CRouterGameDataManagerImp::GetSavedGameFileName(CSavedGame *psg) {
  return ChooseStore()->GetSavedGameFileName(psg);
}
CString CRouterGameDataManagerImp::GetSavedGameThumbnailFileName(CSavedGame *psg) {
  return ChooseStore()->GetSavedGameThumbnailFileName(psg);
}
void CRouterGameDataManagerImp::FinishSavedGame(CSavedGame *psg) { ChooseStore()->FinishSavedGame(psg); }
// Only the store chosen at this moment is updated, not both.
void CRouterGameDataManagerImp::Update(void) { ChooseStore()->Update(); }
BOOL CRouterGameDataManagerImp::HasRoomForSavedGames(INDEX ctNew) { return ChooseStore()->HasRoomForSavedGames(ctNew); }
// Answered here without asking the chosen store.
BOOL CRouterGameDataManagerImp::ProvidesOwnSavedGameName(void) const { return TRUE; }

// The indices 0 and 1 match the pointer types in _adrRouterGameData. MDF_OWNS agrees with the
// destructor, which deletes both stores.
static constexpr SDeclMember _admRouterGameData[] = {
  MD_MEMBER(CRouterGameDataManagerImp, rgdmi_pgdmiS, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CRouterGameDataManagerImp, rgdmi_pgdmiM, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CRouterGameDataManagerImp, rgdmi_iForcedManager, "INDEX"),
};
static constexpr SDeclRecord _adrRouterGameData[] = {
  mdPointerType(0, "CGameDataManagerImp*", "CGameDataManagerImp"),
  mdPointerType(1, "CMemoryGameDataManagerImp*", "CMemoryGameDataManagerImp"),
  mdStruct<CRouterGameDataManagerImp>("CRouterGameDataManagerImp").Base("CGameDataManagerImp").Members(_admRouterGameData),
};
MD_DECLARE_BLOCK("Core", "Files/GameData/Router", _adrRouterGameData);
