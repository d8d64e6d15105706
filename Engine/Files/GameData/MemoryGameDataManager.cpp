// The memory store and its saved games.

#include "Engine/Files/GameData/MemoryGameDataManager.h"
#include "Engine/Files/FileSystems/MemoryFileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/GameEnv/GameEnvInterface.h"

CDataType *CMemorySaveEntry::mdGetDataType(void) const { return mdTypeOf<CMemorySaveEntry>(); }
CDataType *CMemorySavedGame::mdGetDataType(void) const { return mdTypeOf<CMemorySavedGame>(); }

// Registers the file system under the prefix that GetSavedGameFileName and
// GetSavedGameThumbnailFileName put before their names, so the global file functions can reach the
// files.
CMemoryGameDataManagerImp::CMemoryGameDataManagerImp() {
  mgdmi_cmse.SetAllocationStep(16);
  mgdmi_pmfsFiles = new CMemoryFileSystemImp(GDM_MEMORYFILESYSTEM);
  filRegisterFileSystem(mgdmi_pmfsFiles);
}

CMemoryGameDataManagerImp::~CMemoryGameDataManagerImp() {
  // The saved games point into the entries: they go first.
  ClearSavedGames();
  for (INDEX i = 0; i < mgdmi_cmse.Count(); i++) obDeleteObject(mgdmi_cmse[i]);
  mgdmi_cmse.Clear();
  delete mgdmi_pstrmProfile;
  mgdmi_pstrmProfile = nullptr;
  // Unregistered before it is deleted, so no freed file system stays registered.
  filUnregisterFileSystem(mgdmi_pmfsFiles);
  delete mgdmi_pmfsFiles;
  mgdmi_pmfsFiles = nullptr;
}

CDataType *CMemoryGameDataManagerImp::mdGetDataType(void) const { return mdTypeOf<CMemoryGameDataManagerImp>(); }

// The dynamic_cast gives null for a null psg as well as for a game of another class, so one check
// covers both.
CMemorySaveEntry *CMemoryGameDataManagerImp::GetEntry(CSavedGame *psg) {
  CMemorySavedGame *pmsg = dynamic_cast<CMemorySavedGame *>(psg);
  if (CODEGUARD_CHECK(pmsg == nullptr || pmsg->msg_pmsd == nullptr)) return nullptr;
  return pmsg->msg_pmsd;
}

// Makes a new handle on an entry without taking ownership. Several handles can share one entry and
// then see the same name and information text.
static CMemorySavedGame *NewMemorySavedGame(CMemorySaveEntry *pmse) {
  CMemorySavedGame *pmsg = new (mdTypeOf<CMemorySavedGame>()) CMemorySavedGame;
  pmsg->sg_strIdentifier = pmse->mse_strIdent;
  pmsg->msg_pmsd = pmse;
  return pmsg;
}

// Adds only the entry; no ".sav" or thumbnail file is created here. Neither the room nor a
// duplicate identifier is checked, so callers must have done that.
CSavedGame *CMemoryGameDataManagerImp::CreateSavedGame(const CString &strIdentifier, const CString &strDisplayName) {
  CMemorySaveEntry *pmse = new (mdTypeOf<CMemorySaveEntry>()) CMemorySaveEntry;
  pmse->mse_strIdent = strIdentifier;
  pmse->mse_strPlayerUID = genvGetCurrent()->GetUserIdentifier();
  mgdmi_cmse.Push(pmse);
  CMemorySavedGame *pmsg = NewMemorySavedGame(pmse);
  SetSavedGameName(pmsg, strDisplayName);
  return pmsg;
}

// A missing file is no error. A failed deletion is logged and not passed on, so DeleteSavedGame
// still drops the entry.
static void DeleteMemoryFile(const CString &strFileName) {
  if (!filFileExists(strFileName)) return;
  CExceptionContext ec;
  filDeleteFile_t(ec, strFileName);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void CMemoryGameDataManagerImp::DeleteSavedGame(CSavedGame *psg) {
  CMemorySaveEntry *pmse = GetEntry(psg);
  if (pmse == nullptr) return;
  DeleteMemoryFile(GetSavedGameFileName(psg));
  DeleteMemoryFile(GetSavedGameThumbnailFileName(psg));
  for (INDEX i = 0; i < mgdmi_cmse.Count(); i++) {
    if (mgdmi_cmse[i] != pmse) continue;
    mgdmi_cmse.RemoveAt(i);
    break;
  }
  // GetEntry succeeded above, so the static_cast holds. With the link cleared, a later GetEntry on
  // this handle trips the guard instead of returning the freed entry. The handle itself is not
  // deleted here.
  static_cast<CMemorySavedGame *>(psg)->msg_pmsd = nullptr;
  obDeleteObject(pmse);
}

// Appends one new handle per entry without clearing apsg first, whichever user mse_strPlayerUID
// names.
void CMemoryGameDataManagerImp::EnumerateSavedGames(CSavedGameList &apsg) {
  for (INDEX i = 0; i < mgdmi_cmse.Count(); i++) apsg.Push(NewMemorySavedGame(mgdmi_cmse[i]));
}

void CMemoryGameDataManagerImp::SetSavedGameName(CSavedGame *psg, const CString &strName) {
  CMemorySaveEntry *pmse = GetEntry(psg);
  if (pmse != nullptr) pmse->mse_strName = strName;
}

CString CMemoryGameDataManagerImp::GetSavedGameName(CSavedGame *psg) {
  CMemorySaveEntry *pmse = GetEntry(psg);
  return pmse != nullptr ? pmse->mse_strName : CString();
}

void CMemoryGameDataManagerImp::SetSavedGameInfo(CSavedGame *psg, const CString &strInfo) {
  CMemorySaveEntry *pmse = GetEntry(psg);
  if (pmse != nullptr) pmse->mse_strInfo = strInfo;
}

CString CMemoryGameDataManagerImp::GetSavedGameInfo(CSavedGame *psg) {
  CMemorySaveEntry *pmse = GetEntry(psg);
  return pmse != nullptr ? pmse->mse_strInfo : CString();
}

// Built from the identifier alone, so it needs no entry: "Slot1" gives
// "memorysavedgames:Slot1.sav".
CString CMemoryGameDataManagerImp::GetSavedGameFileName(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return CString();
  return GDM_MEMORYFILESYSTEM + psg->sg_strIdentifier + ".sav";
}

CString CMemoryGameDataManagerImp::GetSavedGameThumbnailFileName(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return CString();
  return GDM_MEMORYFILESYSTEM + psg->sg_strIdentifier + "_Thumb.tga";
}

// With no entry, ctNew 1 gives 1 < 2 and TRUE; with one entry it gives 2 < 2 and FALSE.
BOOL CMemoryGameDataManagerImp::HasRoomForSavedGames(INDEX ctNew) { return mgdmi_cmse.Count() + ctNew < 2; }

BOOL CMemoryGameDataManagerImp::ProvidesOwnSavedGameName(void) const { return TRUE; }

static constexpr SDeclMember _admMemorySaveEntry[] = {
  MD_MEMBER(CMemorySaveEntry, mse_strIdent, "CString"),
  MD_MEMBER(CMemorySaveEntry, mse_strPlayerUID, "CString"),
  MD_MEMBER(CMemorySaveEntry, mse_strName, "CString"),
  MD_MEMBER(CMemorySaveEntry, mse_strInfo, "CString"),
};
// mdByIndex(0) refers to the pointer type declared with index 0 in _adrMemoryGameData. The member
// carries no MDF_OWNS flag, as the store owns the entry.
static constexpr SDeclMember _admMemorySavedGame[] = {
  MD_MEMBER(CMemorySavedGame, msg_pmsd, mdByIndex(0)),
};
static constexpr SDeclRecord _adrMemoryGameData[] = {
  mdPointerType(0, "CMemorySaveEntry*", "CMemorySaveEntry"),
  mdStruct<CMemorySaveEntry>("CMemorySaveEntry").Base("CObject").Members(_admMemorySaveEntry),
  mdStruct<CMemorySavedGame>("CMemorySavedGame").Base("CSavedGame").Members(_admMemorySavedGame),
  mdStruct<CMemoryGameDataManagerImp>("CMemoryGameDataManagerImp").Base("CGameDataManagerImp"),
};
MD_DECLARE_BLOCK("Core", "Files/GameData/Memory", _adrMemoryGameData);
