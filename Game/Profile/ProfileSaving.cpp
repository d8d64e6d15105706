/*
 * Saves a profile in three steps: the option variables are copied into it, it is written to a
 * stream stack, and a job with that stack is queued.
 */
#include "Game/Profile/ProfileSaving.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/GameData/ProfileFiles.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

void StoreProfileOptions(CPlayerProfile &pp) {
  CDataType *pdt = mdFindDataTypeByName("CProfileOptions2");
  if (pdt != nullptr) cvarSyncHintedCvars(pdt, &pp.pp_poOptions2, CVAR_HINT_PROFILEOPTION, CVAR_SYNC_TOSTRUCT);
}

void SaveProfileOptions(CPlayerProfile &pp) {
  // Must come before the job starts, or the save would hold the older options. Calling
  // StartSavePlayerProfileJob directly skips this copy.
  StoreProfileOptions(pp);
  StartSavePlayerProfileJob(&pp);
}

void prjSavePlayerProfile(CPlayerProfile *ppp) {
  // The temporary profile stands for nobody: it is never written.
  if (CODEGUARD_CHECK(ppp == nullptr || prjIsTemporaryProfile(ppp))) return;
  SaveProfileOptions(*ppp);
}

void StartSavePlayerProfileJob(CPlayerProfile *ppp) {
  CGameDataManager *pgdm = gdmGetManager();
  if (CODEGUARD_CHECK(ppp == nullptr || pgdm == nullptr)) return;
  CSavePlayerProfileJob *pjob = new CSavePlayerProfileJob;
  pjob->sppj_psstProfile = new CStreamStack;
  CExceptionContext ec;
  savPrepareProfileStack_t(ec, *pjob->sppj_psstProfile, mdFindDataTypeByName("CPlayerProfile"), ppp,
                           pgdm->GetGameDataSizes().GetMaxPlayerProfileSize());
  // Failures arrive in the exception context; the job is then deleted here, as it was never
  // queued.
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    delete pjob;
    return;
  }
  // From here the job belongs to the queue and is not touched again.
  gdmAddJob(pjob);
}
