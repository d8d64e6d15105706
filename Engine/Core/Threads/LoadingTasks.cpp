/*
 * Reports finished background work by writing into the target each task points to. The fence
 * stores the elapsed seconds and then clears a flag with release order, taking no lock, while the
 * marker changes two fields together under the target's lock.
 */
#include "Engine/Core/Threads/LoadingTasks.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Resources/LoadingJobs.h"

CDataType *CBootFenceTask::mdGetDataType(void) const {
  return nullptr;
}

void CBootFenceTask::Execute(CTaskPool *) {
  CGameDataJob *pgdj = bft_pgdjJob;
  SBootStage *pbs = bft_pbsStage;
  if (CODEGUARD_CHECK(pgdj == nullptr && pbs == nullptr)) return;
  FLOAT fSeconds = 0.0f;
  // With both targets set, the job wins and the stage stays pending.
  if (pgdj != nullptr) {
    fSeconds = pgdj->gdj_fBootSeconds = timToSeconds(timGetRealTime() - pgdj->gdj_tmBootStarted);
    __atomic_store_n(&pgdj->gdj_bBusy, FALSE, __ATOMIC_RELEASE);
  } else {
    fSeconds = pbs->bs_fSeconds = timToSeconds(timGetRealTime() - pbs->bs_tmStarted);
    // The owner may go as soon as the flag clears: nothing of it is touched
    // after this.
    __atomic_store_n(&pbs->bs_bPending, FALSE, __ATOMIC_RELEASE);
  }
  conLog("Boot stage completed in %1 seconds.\n", fmtOption(fSeconds, ".2f"));
}

CDataType *CLoadCompleteMarker::mdGetDataType(void) const {
  return nullptr;
}

void CLoadCompleteMarker::OnExecuteTask(CTaskPool *) {
  CLoadingProgressInfo *plpi = lcm_plpiTarget;
  if (CODEGUARD_CHECK(plpi == nullptr)) return;
  // Held for both writes, so a reader under the same lock never sees the busy flag cleared without
  // the new total.
  CSyncLock sl(plpi->lpi_smLock);
  plpi->lpi_bBusy = FALSE;
  plpi->lpi_ctTotal += lcm_ctAmount;
}
