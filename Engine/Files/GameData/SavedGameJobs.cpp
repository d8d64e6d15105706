// What the saved-game and profile jobs own, and their starters.

#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CCreateSavedGameJob::~CCreateSavedGameJob() {
  memFree(csgj_pubPixels);
  delete csgj_pstrmPrepared;
}

CSavePlayerProfileJob::~CSavePlayerProfileJob() { delete sppj_psstProfile; }

// A profile still held here is deleted through its data type, as the pointer itself is untyped.
// Whoever takes the profile must therefore clear lppj_mpProfile, or the object would be deleted
// under its new owner.
CLoadPlayerProfileJob::~CLoadPlayerProfileJob() {
  if (lppj_mpProfile.IsValid()) mdDeleteObject(lppj_mpProfile.mp_pdtDataType, lppj_mpProfile.mp_pvObject);
}

// Queues the job into the identifier, or trips the code guard and deletes it
// when there is no manager to run it.
static void StartWithManager(CGameDataJobID *pjid, CGameDataJob *pgdj) {
  // The caller gives up the job in either case and must not touch pgdj after this call.
  if (CODEGUARD_CHECK(gdmGetManager() == nullptr)) {
    delete pgdj;
    return;
  }
  // Without a holder the job is queued with no identifier kept, so its starter cannot wait for it
  // or ask for its result.
  if (pjid != nullptr) pjid->Start(pgdj);
  else gdmAddJob(pgdj);
}

void StartDeleteSavedGameJob(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  CDeleteSavedGameJob *pjob = new CDeleteSavedGameJob;
  // The handle is weak, so the saved game may be deleted before the job runs; the job has to look
  // it up again then.
  pjob->dsgj_hSavedGame = psg;
  StartWithManager(nullptr, pjob);
}

void gdjStartRenameSavedGame(CSavedGame *psg, const CString &strName) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  CRenameSavedGameJob *pjob = new CRenameSavedGameJob;
  pjob->rsgj_hSavedGame = psg;
  pjob->rsgj_strName = strName;
  StartWithManager(nullptr, pjob);
}

void gdjStartFreeSpaceTest(CGameDataJobID &jid, INDEX iKind) {
  CTestForFreeSpaceJob *pjob = new CTestForFreeSpaceJob;
  pjob->tfsj_iKind = iKind;
  StartWithManager(&jid, pjob);
}

void gdjStartEnumerateSavedGames(CGameDataJobID &jid) { StartWithManager(&jid, new CEnumerateSavedGamesJob); }

BOOL gdjTakeSavedGames(CGameDataJobID &jid, CSavedGameList &apsg) {
  // Both tests must pass before the result object below is made, because that object releases the
  // job and resets the holder. Returning here leaves a running job pending for the next poll.
  if (!jid.IsPending() || gdmGetFinishedJob(jid.gdjid_ulJobID) == nullptr) return FALSE;
  CGameDataJobResult<CEnumerateSavedGamesJob> res(jid);
  CEnumerateSavedGamesJob *pjob = res.Get();
  if (CODEGUARD_CHECK(pjob == nullptr)) return FALSE;
  apsg.Clear();
  // The entries are copied while res still keeps the job alive. Only pointers move over; the
  // records stay with the manager's front.
  for (INDEX i = 0; i < pjob->esgj_apsg.Count(); i++) apsg.Push() = pjob->esgj_apsg[i];
  return TRUE;
}

BOOL gdjTakeSavedGamesAndNames(CGameDataJobID &jid, CSavedGameList &apsg, CStaticStackArray<CString> &astrNames) {
  if (!jid.IsPending() || gdmGetFinishedJob(jid.gdjid_ulJobID) == nullptr) return FALSE;
  CGameDataJobResult<CEnumerateSavedGamesJob> res(jid);
  CEnumerateSavedGamesJob *pjob = res.Get();
  if (CODEGUARD_CHECK(pjob == nullptr)) return FALSE;
  apsg.Clear();
  astrNames.Clear();
  for (INDEX i = 0; i < pjob->esgj_apsg.Count(); i++) {
    apsg.Push() = pjob->esgj_apsg[i];
    // The caller indexes both lists alike, so a game without a name entry gets an empty string
    // instead of shortening the list.
    astrNames.Push() = i < pjob->esgj_astrNames.Count() ? pjob->esgj_astrNames[i] : CString();
  }
  return TRUE;
}

BOOL gdjTakeSaveResult(CGameDataJobID &jid, BOOL &bSuccess) {
  if (!jid.IsPending() || gdmGetFinishedJob(jid.gdjid_ulJobID) == nullptr) return FALSE;
  CGameDataJobResult<CCreateSavedGameJob> res(jid);
  const CCreateSavedGameJob *pjob = res.Get();
  if (CODEGUARD_CHECK(pjob == nullptr)) return FALSE;
  // The flag tells whether the save succeeded, while the return value only tells that the job has
  // finished.
  bSuccess = pjob->csgj_bResult;
  return TRUE;
}

void gdjCancelJob(CGameDataJobID &jid) {
  if (!jid.IsPending()) return;
  gdmRemoveJob(jid.gdjid_ulJobID);
  // No result object is involved here, so the holder is reset by hand. Otherwise it would go on
  // naming a job that was removed.
  jid.gdjid_ulJobID = (ULONG)-1;
}

void gdjStartQuerySavedGameData(CGameDataJobID &jid, CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  CGetSavedGameDataJob *pjob = new CGetSavedGameDataJob;
  pjob->gsgdj_hSavedGame = psg;
  StartWithManager(&jid, pjob);
}

void StartLoadPlayerProfileJob(CGameDataJobID &jid) { StartWithManager(&jid, new CLoadPlayerProfileJob); }
