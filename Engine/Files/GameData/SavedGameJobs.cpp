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

CLoadPlayerProfileJob::~CLoadPlayerProfileJob() {
  if (lppj_mpProfile.IsValid()) mdDeleteObject(lppj_mpProfile.mp_pdtDataType, lppj_mpProfile.mp_pvObject);
}

// Queues the job into the identifier, or trips the code guard and deletes it
// when there is no manager to run it.
static void StartWithManager(CGameDataJobID *pjid, CGameDataJob *pgdj) {
  if (CODEGUARD_CHECK(gdmGetManager() == nullptr)) {
    delete pgdj;
    return;
  }
  if (pjid != nullptr) pjid->Start(pgdj);
  else gdmAddJob(pgdj);
}

void StartDeleteSavedGameJob(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  CDeleteSavedGameJob *pjob = new CDeleteSavedGameJob;
  pjob->dsgj_hSavedGame = psg;
  StartWithManager(nullptr, pjob);
}

void StartTestForFreeSpaceJob(CGameDataJobID &jid, INDEX iKind) {
  CTestForFreeSpaceJob *pjob = new CTestForFreeSpaceJob;
  pjob->tfsj_iKind = iKind;
  StartWithManager(&jid, pjob);
}

void StartEnumerateSavedGamesJob(CGameDataJobID &jid) { StartWithManager(&jid, new CEnumerateSavedGamesJob); }

void StartGetSavedGameDataJob(CGameDataJobID &jid, CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  CGetSavedGameDataJob *pjob = new CGetSavedGameDataJob;
  pjob->gsgdj_hSavedGame = psg;
  StartWithManager(&jid, pjob);
}

void StartLoadPlayerProfileJob(CGameDataJobID &jid) { StartWithManager(&jid, new CLoadPlayerProfileJob); }
