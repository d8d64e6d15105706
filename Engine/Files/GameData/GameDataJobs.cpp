// The process-wide list of game-data jobs and the task that runs them.

#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/Threads/PlatformThread.h"

namespace {

// Guards the list, the counter and the jobs' done and running flags.
constinit CSyncMutex _smJobList;
ULONG _ulNextJobID = 1;

CStaticStackArray<CGameDataJob *> &JobList(void) {
  static CStaticStackArray<CGameDataJob *> *papgdj = [] {
    CStaticStackArray<CGameDataJob *> *pa = new CStaticStackArray<CGameDataJob *>;
    pa->SetAllocationStep(16);
    return pa;
  }();
  return *papgdj;
}

// Under the lock.
INDEX FindJob(ULONG ulJobID) {
  CStaticStackArray<CGameDataJob *> &apgdj = JobList();
  for (INDEX i = 0; i < apgdj.Count(); i++) {
    if (apgdj[i]->gdj_ulJobID == ulJobID) return i;
  }
  return -1;
}

// Under the lock: signals the all-jobs-done event when no listed job waits.
void SignalWhenAllDone(void) {
  CStaticStackArray<CGameDataJob *> &apgdj = JobList();
  for (INDEX i = 0; i < apgdj.Count(); i++) {
    if (__atomic_load_n(&apgdj[i]->gdj_slDone, __ATOMIC_ACQUIRE) == 0) return;
  }
  res_seGameDataJobs.Set();
}

}  // namespace

ULONG gdmAddJob(CGameDataJob *pgdj) {
  if (CODEGUARD_CHECK(pgdj == nullptr)) return (ULONG)-1;
  CTaskPool *ptp = res_ptpGameDataJobs;
  if (CODEGUARD_CHECK(ptp == nullptr)) {
    delete pgdj;
    return (ULONG)-1;
  }
  CSyncLock sl(_smJobList);
  const ULONG ulJobID = _ulNextJobID++;
  if (_ulNextJobID == (ULONG)-1) _ulNextJobID = 1;  // -1 stands for "no job"
  pgdj->gdj_ulJobID = ulJobID;
  JobList().Push(pgdj);
  CGameDataTask *pgdt = new (nullptr) CGameDataTask;
  pgdt->CaptureEnvironment();
  pgdt->gdt_pgdjJob = pgdj;
  pgdt->gdt_ulJobID = ulJobID;
  ptp->AppendTask(pgdt);
  res_seGameDataJobs.Reset();
  return ulJobID;
}

BOOL gdmIsJobDone(ULONG ulJobID) {
  CSyncLock sl(_smJobList);
  const INDEX i = FindJob(ulJobID);
  if (i < 0) return TRUE;
  return __atomic_load_n(&JobList()[i]->gdj_slDone, __ATOMIC_ACQUIRE) != 0;
}

CGameDataJob *gdmGetFinishedJob(ULONG ulJobID) {
  CSyncLock sl(_smJobList);
  CStaticStackArray<CGameDataJob *> &apgdj = JobList();
  if (apgdj.Count() == 0) return nullptr;
  CGameDataJob *pgdj = apgdj[0];
  if (pgdj->gdj_ulJobID != ulJobID || __atomic_load_n(&pgdj->gdj_slDone, __ATOMIC_ACQUIRE) == 0) return nullptr;
  return pgdj;
}

void gdmRemoveJob(ULONG ulJobID) {
  CGameDataJob *pgdjDelete = nullptr;
  {
    CSyncLock sl(_smJobList);
    const INDEX i = FindJob(ulJobID);
    if (i < 0) return;
    CGameDataJob *pgdj = JobList()[i];
    JobList().RemoveAtKeepOrder(i);
    // A job in Execute is deleted by the job thread when it returns.
    if (pgdj->gdj_bRunning) pgdj->gdj_bOrphaned = TRUE;
    else pgdjDelete = pgdj;
    SignalWhenAllDone();
  }
  delete pgdjDelete;
}

void gdmFinishJob(ULONG ulJobID) {
  for (INDEX iTry = 0; iTry < 200; iTry++) {
    {
      CSyncLock sl(_smJobList);
      if (gdmIsJobDone(ulJobID)) {
        gdmRemoveJob(ulJobID);
        return;
      }
    }
    pltSleepMilliseconds(100);
  }
}

void gdmWaitForJobs(void) { res_seGameDataJobs.Wait(); }

INDEX gdmGetJobCount(void) {
  CSyncLock sl(_smJobList);
  return JobList().Count();
}

void gdmDeleteAllJobs(void) {
  for (;;) {
    ULONG ulJobID;
    {
      CSyncLock sl(_smJobList);
      if (JobList().Count() == 0) return;
      ulJobID = JobList()[0]->gdj_ulJobID;
    }
    gdmRemoveJob(ulJobID);
  }
}

SGameDataJobRef gdmGetJobOfRequest(CGameDataJobID &jid) {
  SGameDataJobRef ref;
  ref.gjr_pgdjJob = gdmGetFinishedJob(jid.gdjid_ulJobID);
  if (ref.gjr_pgdjJob != nullptr) ref.gjr_pjidRecord = &jid;
  return ref;
}

void CGameDataJobID::Start(CGameDataJob *pgdj) {
  if (CODEGUARD_CHECK(pgdj == nullptr)) return;
  gdjid_ulJobID = gdmAddJob(pgdj);
}

// ---- the task

CDataType *CGameDataTask::mdGetDataType(void) const { return nullptr; }

void CGameDataTask::Execute(CTaskPool *ptp) {
  CGameDataJob *pgdj = gdt_pgdjJob;
  CGameDataManager *pgdm = gdmGetManager();
  if (CODEGUARD_CHECK(pgdm == nullptr)) return;
  {
    // A job removed before its turn is gone: there is nothing to run. From
    // here on a removal leaves the job to this thread.
    CSyncLock sl(_smJobList);
    const INDEX i = FindJob(gdt_ulJobID);
    if (i < 0 || JobList()[i] != pgdj) return;
    pgdj->gdj_bRunning = TRUE;
  }
  // The job runs on the pool's one thread: this one. (Asking the pool for its
  // thread 0 fails while the pool stops, as it drains its queue then.)
  pgdm->SetJobThreadID(ptp != nullptr ? pltGetCurrentThreadId() : (ULONG)-1);
  pgdj->Execute(*pgdm);

  const BOOL bKept = pgdj->IsKept();
  BOOL bDelete = FALSE;
  {
    CSyncLock sl(_smJobList);
    pgdj->gdj_bRunning = FALSE;
    if (pgdj->gdj_bOrphaned) {
      bDelete = TRUE;
    } else if (bKept) {
      __atomic_add_fetch(&pgdj->gdj_slDone, 1, __ATOMIC_ACQ_REL);
    } else {
      __atomic_store_n(&pgdj->gdj_slDone, 1, __ATOMIC_RELEASE);
      gdmRemoveJob(gdt_ulJobID);
    }
    SignalWhenAllDone();
  }
  if (bDelete) delete pgdj;
}

static constexpr SDeclMember _admGameDataJobID[] = {
  MD_MEMBER(CGameDataJobID, gdjid_ulJobID, "ULONG"),
};
static constexpr SDeclRecord _adrGameDataJobs[] = {
  mdStruct<CGameDataJobID>("CGameDataJobID").Members(_admGameDataJobID),
};
MD_DECLARE_BLOCK("Core", "Files/GameData/Jobs", _adrGameDataJobs);
