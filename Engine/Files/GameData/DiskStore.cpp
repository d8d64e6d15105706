// The disk store: each saved game is four files in "save:/SavedGames/", the
// profile is "save:/PlayerProfile.dat". Every file is replaced whole (see
// savWriteFileReplacing_t), so a failed write keeps the last good copy.

#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/GameData/ProfileFiles.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

// The identifier is set before the name because SetSavedGameName builds the file path from it. The
// name goes to disk at once; if that write fails, the error is only logged and the caller still
// gets the object.
CSavedGame *CGameDataManagerImp::CreateSavedGame(const CString &strIdentifier, const CString &strDisplayName) {
  CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
  psg->sg_strIdentifier = strIdentifier;
  SetSavedGameName(psg, strDisplayName);
  return psg;
}

// Removes only the files: psg itself is not deleted and stays with the caller.
void CGameDataManagerImp::DeleteSavedGame(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  static const char *const astrSuffixes[] = {SAV_SUFFIX_STATE, SAV_SUFFIX_NAME, SAV_SUFFIX_INFO,
                                             SAV_SUFFIX_THUMBNAIL};
  for (const char *strSuffix : astrSuffixes) {
    const CString strFile = savGetSavedGamePath(psg->sg_strIdentifier, strSuffix);
    // A game may lack some of its files, and a missing one is no error here.
    if (!filFileExists(strFile)) continue;
    // A new context for each file lets the loop go on to the remaining files after one fails to
    // delete.
    CExceptionContext ec;
    filDeleteFile_t(ec, strFile);
    if (ec.HasException()) conError("%1\n", ec.GetText());
  }
}

// Appends to the list without clearing it, so entries already there remain. Only the identifier is
// filled in, for example "Game1" from "Game1.sav"; name and info are read from their files when
// asked for.
void CGameDataManagerImp::EnumerateSavedGames(CSavedGameList &apsg) {
  CStaticStackArray<CString> astrFiles;
  filListDiskFolder(astrFiles, SAV_SAVED_GAMES_FOLDER, "*.sav");
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    const CString strIdentifier = astrFiles[i].GetFileBaseName();
    if (strIdentifier.IsEmpty()) continue;
    CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
    psg->sg_strIdentifier = strIdentifier;
    apsg.Push() = psg;
  }
}

// The name is kept in its file and not in psg, so a failed write shows only in the log and
// GetSavedGameName then reads whatever the file holds.
void CGameDataManagerImp::SetSavedGameName(CSavedGame *psg, const CString &strName) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  CExceptionContext ec;
  savWriteTextFile_t(ec, savGetSavedGamePath(psg->sg_strIdentifier, SAV_SUFFIX_NAME), strName);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

CString CGameDataManagerImp::GetSavedGameName(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return CString();
  return savReadTextFile(savGetSavedGamePath(psg->sg_strIdentifier, SAV_SUFFIX_NAME));
}

void CGameDataManagerImp::SetSavedGameInfo(CSavedGame *psg, const CString &strInfo) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  CExceptionContext ec;
  savWriteTextFile_t(ec, savGetSavedGamePath(psg->sg_strIdentifier, SAV_SUFFIX_INFO), strInfo);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

CString CGameDataManagerImp::GetSavedGameInfo(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return CString();
  return savReadTextFile(savGetSavedGamePath(psg->sg_strIdentifier, SAV_SUFFIX_INFO));
}

// Builds the path from the identifier without checking that the file exists.
CString CGameDataManagerImp::GetSavedGameFileName(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return CString();
  return savGetSavedGamePath(psg->sg_strIdentifier, SAV_SUFFIX_STATE);
}

CString CGameDataManagerImp::GetSavedGameThumbnailFileName(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return CString();
  return savGetSavedGamePath(psg->sg_strIdentifier, SAV_SUFFIX_THUMBNAIL);
}

// The size limit comes from the game data settings in gdmi_gds. Unlike the setters above, this
// reports failure to the caller as well as to the log.
BOOL CGameDataManagerImp::SavePlayerProfile(CStreamStack &sstProfile) {
  CExceptionContext ec;
  savWriteProfileFile_t(ec, SAV_PROFILE_FILE, sstProfile, gdmi_gds.GetMaxPlayerProfileSize());
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    return FALSE;
  }
  return TRUE;
}

CMetaPointer CGameDataManagerImp::LoadPlayerProfile(void) {
  // Having no profile yet is a normal case: it gives an empty pointer and logs nothing.
  if (!filFileExists(SAV_PROFILE_FILE)) return CMetaPointer();
  CStreamStack ss;
  ss.SetMode("r");
  ss.SetCredentials(STRM_CREDENTIALS_LOCAL, FALSE, FALSE);
  CExceptionContext ec;
  ss.OpenFile(ec, SAV_PROFILE_FILE);
  // A failed open is not checked here but passed on in ec. As ec is local, the caller can judge
  // the outcome only by the returned pointer.
  return savReadProfileStack(ec, ss);
}
