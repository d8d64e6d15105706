#include "Engine/Core/Threads/LoadingTasks.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Resources/LoadingJobs.h"

CDataType *CBootFenceTask::mdGetDataType(void) const {
  return nullptr;
}

void CBootFenceTask::Execute(CTaskPool *) {
  CGameDataJob *pgdj = bft_pgdjJob;
  if (CODEGUARD_CHECK(pgdj == nullptr)) return;
  pgdj->gdj_fBootSeconds = timToSeconds(timGetRealTime() - pgdj->gdj_tmBootStarted);
  __atomic_store_n(&pgdj->gdj_bBusy, FALSE, __ATOMIC_RELEASE);
  conLog("Boot stage completed in %1 seconds.\n", pgdj->gdj_fBootSeconds);
}

CDataType *CLoadCompleteMarker::mdGetDataType(void) const {
  return nullptr;
}

void CLoadCompleteMarker::OnExecuteTask(CTaskPool *) {
  CLoadingProgressInfo *plpi = lcm_plpiTarget;
  if (CODEGUARD_CHECK(plpi == nullptr)) return;
  CSyncLock sl(plpi->lpi_smLock);
  plpi->lpi_bBusy = FALSE;
  plpi->lpi_ctTotal += lcm_ctAmount;
}
