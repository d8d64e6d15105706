// The front of the game-data storage and what the disk store does beside its
// files: the saved-game list, forwarding, the folder and its alias.

#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Base/Containers/ArraySort.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/GameEnv/GameEnvInterface.h"

// ---- saved games

CDataType *CSavedGame::mdGetDataType(void) const { return mdTypeOf<CSavedGame>(); }

// The array elements are pointers, so each argument points to a pointer and is dereferenced once
// to reach the record. The negated result turns the ascending comparison into a descending one:
// for "a" and "B" the comparison is negative, its negation is positive, and "B" comes first.
static INDEX CompareSavedGamesDescending(const void *pv1, const void *pv2) {
  const CSavedGame *psg1 = *(CSavedGame *const *)pv1;
  const CSavedGame *psg2 = *(CSavedGame *const *)pv2;
  return -strCompareNoCase(psg1->sg_strIdentifier, psg2->sg_strIdentifier);
}

void gdmSortSavedGames(CSavedGameList &apsg) {
  // Besides saving a needless sort, this keeps &apsg[0] below from being taken on an empty list.
  if (apsg.Count() < 2) return;
  arrQuickSort(&apsg[0], apsg.Count(), sizeof(CSavedGame *), CompareSavedGamesDescending);
}

// ---- the disk store's part that is not file work

CGameDataManagerImp::CGameDataManagerImp() { gdmi_csg.SetAllocationStep(16); }

// The list holds plain pointers, so destroying the array alone would leave the records allocated.
CGameDataManagerImp::~CGameDataManagerImp() { ClearSavedGames(); }

CDataType *CGameDataManagerImp::mdGetDataType(void) const { return mdTypeOf<CGameDataManagerImp>(); }

// Every record pointer handed out earlier is invalid afterwards. gdmi_bEnumerated is left as it
// was, so a caller that wants the list read from the store again must also see to that flag.
void CGameDataManagerImp::ClearSavedGames(void) {
  for (INDEX i = 0; i < gdmi_csg.Count(); i++) obDeleteObject(gdmi_csg[i]);
  gdmi_csg.PopAll();
}

void CGameDataManagerImp::FinishSavedGame(CSavedGame *) {}
void CGameDataManagerImp::Update(void) {}
BOOL CGameDataManagerImp::HasRoomForSavedGames(INDEX) { return TRUE; }
BOOL CGameDataManagerImp::ProvidesOwnSavedGameName(void) const { return FALSE; }

// ---- the front

CGameDataManager::CGameDataManager() { gdm_pgdmi = new (mdTypeOf<CGameDataManagerImp>()) CGameDataManagerImp; }

// The implementation takes its saved-game records with it, so no CSavedGame pointer obtained
// through this front may be used after this.
CGameDataManager::~CGameDataManager() { obDeleteObject(gdm_pgdmi); }

CDataType *CGameDataManager::mdGetDataType(void) const { return mdTypeOf<CGameDataManager>(); }

// The first call does the storage work; later calls return the cached list. The reference points
// into the current implementation and becomes invalid when SetImplementation replaces it.
CSavedGameList &CGameDataManager::GetSavedGames(void) {
  CGameDataManagerImp *pgdmi = gdm_pgdmi;
  if (!pgdmi->gdmi_bEnumerated) {
    // EnumerateSavedGames appends, so records already in the list would otherwise stand beside new
    // records for the same games.
    pgdmi->ClearSavedGames();
    pgdmi->EnumerateSavedGames(pgdmi->gdmi_csg);
    gdmSortSavedGames(pgdmi->gdmi_csg);
    // The flag, not the count, marks the list as read, so a store without saved games is not
    // enumerated again on each call.
    pgdmi->gdmi_bEnumerated = TRUE;
  }
  return pgdmi->gdmi_csg;
}

INDEX CGameDataManager::GetSavedGameCount(void) { return GetSavedGames().Count(); }

// The index counts in sorted order, so 0 is the game with the highest identifier. The list is
// fetched before the range check because the count is only meaningful once the store was
// enumerated; the first call may therefore touch storage even for a bad index.
CSavedGame *CGameDataManager::GetSavedGame(INDEX i) {
  CSavedGameList &apsg = GetSavedGames();
  if (CODEGUARD_CHECK(i < 0 || i >= apsg.Count())) return nullptr;
  return apsg[i];
}

// The list is not sorted again here, because its order depends on the identifier and not on the
// display name.
void CGameDataManager::RenameSavedGame(CSavedGame *psg, const CString &strName) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  gdm_pgdmi->SetSavedGameName(psg, strName);
}

void CGameDataManager::SetSavedGameInfo(CSavedGame *psg, const CString &strInfo) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  gdm_pgdmi->SetSavedGameInfo(psg, strInfo);
}

CString CGameDataManager::GetSavedGameInfo(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return CString();
  return gdm_pgdmi->GetSavedGameInfo(psg);
}

CString CGameDataManager::GetSavedGameFileName(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return CString();
  return gdm_pgdmi->GetSavedGameFileName(psg);
}

CString CGameDataManager::GetSavedGameThumbnailFileName(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return CString();
  return gdm_pgdmi->GetSavedGameThumbnailFileName(psg);
}

void CGameDataManager::FinishSavedGame(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  gdm_pgdmi->FinishSavedGame(psg);
}

BOOL CGameDataManager::SavePlayerProfile(CStreamStack &sstProfile) { return gdm_pgdmi->SavePlayerProfile(sstProfile); }

CMetaPointer CGameDataManager::LoadPlayerProfile(void) { return gdm_pgdmi->LoadPlayerProfile(); }

// This only reports the flag. The forwarding methods of the front pass their calls on without
// reading it, so a caller that must respect it has to ask first.
BOOL CGameDataManager::IsSavingEnabled(void) { return gdm_pgdmi->gdmi_bSavingEnabled; }

// The reference points into the implementation, so it must not be kept across SetImplementation.
const GameDataSizes &CGameDataManager::GetGameDataSizes(void) { return gdm_pgdmi->gdmi_gds; }

// The front takes ownership of the argument. The new implementation brings its own list and
// enumeration flag, so the next GetSavedGames works from the new store, and records of the old one
// are gone.
void CGameDataManager::SetImplementation(CGameDataManagerImp *pgdmi) {
  if (pgdmi == nullptr) pgdmi = new (mdTypeOf<CGameDataManagerImp>()) CGameDataManagerImp;
  // Without this test, installing the current implementation again would delete the object still
  // in use.
  if (pgdmi == gdm_pgdmi) return;
  CGameDataManagerImp *pgdmiOld = gdm_pgdmi;
  // The member is switched before the old object is deleted, so gdm_pgdmi never points to a
  // destroyed implementation.
  gdm_pgdmi = pgdmi;
  obDeleteObject(pgdmiOld);
}

// The identifier is stored in the current implementation and is not carried over by
// SetImplementation, so it has to be set again after a replacement.
void CGameDataManager::SetJobThreadID(ULONG ulThreadID) { gdm_pgdmi->gdmi_ulThreadID = ulThreadID; }

// ---- the environment's front

CGameDataManager *gdmGetManager(void) { return genvGetCurrent()->gei_pgdmManager; }

void gdmCreateManager(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei->gei_pgdmManager != nullptr) return;
  CGameDataManager *pgdm = new (mdTypeOf<CGameDataManager>()) CGameDataManager;
  // If the environment gives null, SetImplementation falls back to a new disk store, so the front
  // has an implementation either way.
  pgdm->SetImplementation(pgei->CreateGameDataManager());
  // The front is published last, so gdmGetManager does not return it before its final
  // implementation is installed.
  pgei->gei_pgdmManager = pgdm;
}

void gdmDeleteManager(CGameDataManager *&pgdmHolder) {
  CGameDataManager *pgdm = pgdmHolder;
  // The holder was cleared first, so code that runs during the deletion finds null there and not a
  // half-destroyed front.
  pgdmHolder = nullptr;
  // Stopping a service that never started its manager deletes nothing.
  if (pgdm != nullptr) obDeleteObject(pgdm);
}

// ---- the folder

CString gdmGetGameDataFolder(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  BOOL bPerUser = FALSE;
  CString strUserData;
  pgei->GetUserDataFolder(strUserData, bPerUser);
  // A per-user folder already separates the users, so the identifier is added only for a shared
  // one. With user data "D", user "U" and project "P", the shared case gives "D/U/P/" and the
  // per-user case "D/P/".
  const CString strUser = bPerUser ? CString() : pgei->GetUserIdentifier() + "/";
  return CString::PrintF("%1/%2%3/", strUserData, strUser, prjFindProjectName());
}

void gdmMountSaveAlias(void) { filAddPathAlias("save:/", "$" + gdmGetGameDataFolder()); }

void gdmUnmountSaveAlias(void) { filRemovePathAlias("save:/"); }

void genvGetLocalUserFolder(CString &strFolder, INDEX iUser) {
  // Cleared before the check, so a refused user does not leave the caller with an earlier folder.
  strFolder = CString();
  if (CODEGUARD_CHECK(iUser != GENV_LOCAL_USER)) return;
  // Asking for the folder also mounts the alias, which genvReleaseLocalUserFolder takes away
  // again.
  gdmMountSaveAlias();
  strFolder = gdmGetGameDataFolder();
}

void genvReleaseLocalUserFolder(INDEX iUser) {
  if (CODEGUARD_CHECK(iUser != GENV_LOCAL_USER)) return;
  gdmUnmountSaveAlias();
}

// ---- reflection

static constexpr SDeclMember _admSavedGame[] = {
  MD_MEMBER(CSavedGame, sg_strIdentifier, "CString"),
  MD_MEMBER(CSavedGame, sg_bDamagedSave, "BOOL"),
};
// The list gdmi_csg is not declared here, so reflection does not see the cached records.
static constexpr SDeclMember _admGameDataManagerImp[] = {
  MD_MEMBER(CGameDataManagerImp, gdmi_bEnumerated, "BOOL"),
  MD_MEMBER(CGameDataManagerImp, gdmi_bSavingEnabled, "BOOL"),
  MD_MEMBER(CGameDataManagerImp, gdmi_ulThreadID, "ULONG"),
  MD_MEMBER(CGameDataManagerImp, gdmi_gds, "GameDataSizes"),
};
// The index 0 refers to the pointer type declared with the same number in the record table below,
// so the two must change together. MDF_OWNS matches the destructor, which deletes the
// implementation.
static constexpr SDeclMember _admGameDataManager[] = {
  MD_MEMBER(CGameDataManager, gdm_pgdmi, mdByIndex(0)).Flags(MDF_OWNS),
};
static constexpr SDeclRecord _adrGameDataManager[] = {
  mdPointerType(0, "CGameDataManagerImp*", "CGameDataManagerImp"),
  mdStruct<GameDataSizes>("GameDataSizes"),
  mdStruct<CSavedGame>("CSavedGame").Base("CObject").Members(_admSavedGame),
  mdStruct<CGameDataManagerImp>("CGameDataManagerImp").Base("CObject").Members(_admGameDataManagerImp),
  mdStruct<CGameDataManager>("CGameDataManager").Base("CObject").Members(_admGameDataManager),
};
MD_DECLARE_BLOCK("Core", "Files/GameData/Manager", _adrGameDataManager);
