// The work of the saved-game and profile jobs on the job thread.

#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/GameData/SavedGameWorld.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"

// Gathers the text first, then the picture, then the world, each from the manager's store. A game
// deleted since queueing trips the code guard and leaves the fields at their defaults.
void CGetSavedGameDataJob::Execute(CGameDataManager &gdm) {
  CSavedGame *psg = gsgdj_hSavedGame.Get();
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  // The information text is unsigned display data: only its keys are looked
  // up, and the picture it leads to is read like any outside picture.
  gsgdj_strInfo = gdm.GetSavedGameInfo(psg);
  // The lookup has two levels: "#" separates the groups of the information text, and ";" separates
  // the keys inside one group.
  const CString strParams = strGetKeyValue(gsgdj_strInfo, "SaveGameParams", "#");
  const CString strDummy = strGetKeyValue(strParams, "SaveParam.DummyThumbnail", ";");
  CString strPicture;
  INDEX iCredentials = STRM_CREDENTIALS_NONE;
  if (strCompareNoCase(strDummy, "TRUE") == 0) {
    const CString strLevel = strGetKeyValue(gsgdj_strInfo, "LevelStats", "#");
    const SLevelInfo *pli = gdmFindLevelInfo(strGetKeyValue(strLevel, "Level.FileName", ";"));
    // A level that is not in the list leaves the picture name empty, so no resource is requested
    // and the thumbnail stays null.
    if (pli != nullptr) strPicture = pli->li_strThumbnailFileName;
    // The level's own picture is requested with official credentials, whereas the thumbnail stored
    // with a saved game is requested with none.
    iCredentials = STRM_CREDENTIALS_OFFICIAL;
  } else {
    strPicture = gdm.GetSavedGameThumbnailFileName(psg);
  }
  if (!strPicture.IsEmpty()) {
    resObtainResource(gsgdj_pThumbnail, mdTypeOf<CTexture>(), 0, FALSE, TRUE, iCredentials, strPicture, "");
  }
  BOOL bFailed = FALSE;
  gsgdj_strWorldFileName = ProbeWorldFileOfSavedGame(gdm.GetSavedGameFileName(psg), bFailed);
  gsgdj_bWorldNameFailed = bFailed;
  // After a failure the name is the saved game's own path, not a world. Without the bFailed test,
  // an existing save file would count as an existing world.
  gsgdj_bWorldExists = !bFailed && !gsgdj_strWorldFileName.IsEmpty() && filFileExists(gsgdj_strWorldFileName);
}

void CEnumerateSavedGamesJob::Execute(CGameDataManager &gdm) {
  // Both lists start empty and each pass pushes one entry to each, so the same index means the
  // same game in both.
  esgj_apsg.PopAll();
  esgj_astrNames.PopAll();
  const CSavedGameList &apsg = gdm.GetSavedGames();
  for (INDEX i = 0; i < apsg.Count(); i++) {
    CSavedGame *psg = apsg[i];
    esgj_apsg.Push() = psg;
    CString strName = gdm.gdm_pgdmi->GetSavedGameName(psg);
    const CString &strIdentifier = psg->sg_strIdentifier;
    // The length test keeps savGetDisplayIdentifier from tripping its code guard. An unnamed
    // "0000000007_QuickSave" is listed as "QuickSave"; an identifier of 11 characters or fewer
    // keeps the empty name.
    if (strName.IsEmpty() && strLength(strIdentifier) > SAV_SEQUENCE_PREFIX_LENGTH) {
      strName = savGetDisplayIdentifier(strIdentifier);
    }
    esgj_astrNames.Push() = strName;
  }
}

void CDeleteSavedGameJob::Execute(CGameDataManager &gdm) {
  CSavedGame *psg = dsgj_hSavedGame.Get();
  // Unlike a rename, a deletion whose game is already gone trips the code guard.
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  gdm.DeleteSavedGame(psg);
}

void CRenameSavedGameJob::Execute(CGameDataManager &gdm) {
  // A game deleted since has nothing left to rename.
  CSavedGame *psg = rsgj_hSavedGame.Get();
  if (psg != nullptr) gdm.RenameSavedGame(psg, rsgj_strName);
}

void CTestForFreeSpaceJob::Execute(CGameDataManager &) { tfsj_iResult = CheckRoomForSavedGame(tfsj_iKind); }

// The formatter prints FLOAT values (not DOUBLE ones).
static FLOAT Kilobytes(SLONG slBytes) { return (FLOAT)((DOUBLE)slBytes / 1024.0); }

void CSavePlayerProfileJob::Execute(CGameDataManager &gdm) {
  if (CODEGUARD_CHECK(sppj_psstProfile == nullptr)) return;
  if (gdm.SavePlayerProfile(*sppj_psstProfile)) {
    SStreamSizes ss;
    sppj_psstProfile->GetBottomStream().GetSizes(ss);
    conLog("Player profile saved with size %1kB(%2kB) at %3.\n", fmtOption(Kilobytes(ss.ss_slWritten), ".2f"),
           fmtOption(Kilobytes(ss.ss_slBacking), ".2f"), timFormatDateTime(timFromCalendarTime(timGetSystemTime())));
  } else {
    conError("Failed to save player profile.\n");
  }
  CExceptionContext ec;
  // The stream is finished after a failed save too. An error here is only logged and does not
  // change the outcome reported above.
  sppj_psstProfile->Finish_t(ec);
  if (ec.HasException()) conLog("%1\n", ec.GetText());
}

void CLoadPlayerProfileJob::Execute(CGameDataManager &gdm) {
  const CMetaPointer mp = gdm.LoadPlayerProfile();
  // Nothing loaded leaves lppj_mpProfile null, which is how the job's reader recognises it.
  if (!mp.IsValid()) return;
  // Only exactly a profile is taken; anything else found in the file goes.
  if (mp.mp_pdtDataType != mdFindDataTypeByName("CPlayerProfile")) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return;
  }
  // From here the job's destructor deletes the profile unless someone takes it first.
  lppj_mpProfile = mp;
}
