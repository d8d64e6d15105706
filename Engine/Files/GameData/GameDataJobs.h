#pragma once
// Game-data jobs: every save, load and profile operation runs as a job on the
// one thread of the pool "GameDataJobs", one at a time in queue order. The
// main thread queues a job (gdmAddJob, or CGameDataJobID::Start), keeps its
// identifier, polls until the job is the first finished one of the list,
// moves its results out and releases it:
//
//   CGameDataJobID jid;
//   jid.Start(new CEnumerateSavedGamesJob);
//   ... later frames:
//   CGameDataJobResult<CEnumerateSavedGamesJob> res(jid);
//   if (res.Get() != nullptr) { take res.Get()->esgj_apsg ... }   // released with res
//
// Results are taken in queue order: only the first job of the list can be
// collected. Jobs that are not kept are deleted by the job thread right
// after they ran.

#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Types.h"
#include "Engine/Core/Threads/TaskPool.h"
#include "Engine/Base/Memory/Object.h"

class CGameDataManager;

// A save, load or profile job.
class CGameDataJob : public CMemoryObject {
public:
  // Set while queued; (ULONG)-1 before.
  ULONG gdj_ulJobID = (ULONG)-1;
  // Nonzero once the job ran.
  SLONG gdj_slDone = 0;
  // The job thread is in Execute; a job removed meanwhile is deleted by the
  // job thread when Execute returns.
  BOOL gdj_bRunning = FALSE;
  BOOL gdj_bOrphaned = FALSE;
  // A job with a boot stage: set while its work is queued, cleared by its
  // fence task; the real time when the stage began and the seconds it took.
  volatile BOOL gdj_bBusy = FALSE;
  Time gdj_tmBootStarted = {0};
  FLOAT gdj_fBootSeconds = 0.0f;

  CGameDataJob() = default;
  CGameDataJob(const CGameDataJob &) = delete;
  CGameDataJob &operator=(const CGameDataJob &) = delete;
  virtual ~CGameDataJob() = default;

  // The work, on the job thread.
  virtual void Execute(CGameDataManager &gdm) = 0;
  // Whether the job stays in the list after it ran, until its requester
  // takes the result.
  virtual BOOL IsKept(void) const { return TRUE; }
};

// The identifier of a job a requester waits for; -1 when none is pending.
class CGameDataJobID {
public:
  ULONG gdjid_ulJobID = (ULONG)-1;

  // Queues the job and keeps its identifier; a null job trips the code
  // guard and leaves the identifier as it was.
  void Start(CGameDataJob *pgdj);
  BOOL IsPending(void) const { return gdjid_ulJobID != (ULONG)-1; }
};

// The task that runs one job on the job thread.
class CGameDataTask : public CBaseTaskEx {
public:
  CGameDataJob *gdt_pgdjJob = nullptr;
  ULONG gdt_ulJobID = (ULONG)-1;

  CDataType *mdGetDataType(void) const override;
  void Execute(CTaskPool *ptp) override;
};

// Queues the job behind every queued job and gives its identifier (the
// list owns the job now). A null job, or no running "GameDataJobs" service,
// trips the code guard, deletes the job and gives -1.
ULONG gdmAddJob(CGameDataJob *pgdj);
// TRUE when the job ran, or when no job with the identifier is listed.
BOOL gdmIsJobDone(ULONG ulJobID);
// The current job: the first of the list when it has the identifier and has
// run; else null.
CGameDataJob *gdmGetFinishedJob(ULONG ulJobID);
// Takes the job out of the list (the rest keep their order) and deletes it;
// an identifier that is not listed does nothing. A job that has not run yet
// is never run.
void gdmRemoveJob(ULONG ulJobID);
// Waits until the job ran, then removes it; gives up after 200 tries 0.1 s
// apart (about 20 s) and leaves it listed.
void gdmFinishJob(ULONG ulJobID);
// Waits until every listed job has run.
void gdmWaitForJobs(void);
// Jobs in the list.
INDEX gdmGetJobCount(void);
// Deletes every listed job (once the job thread has stopped).
void gdmDeleteAllJobs(void);

// A requester's view of its job: the current job for the record's
// identifier and the record itself, both null when the job is not current.
struct SGameDataJobRef {
  CGameDataJob *gjr_pgdjJob = nullptr;
  CGameDataJobID *gjr_pjidRecord = nullptr;
};
SGameDataJobRef gdmGetJobOfRequest(CGameDataJobID &jid);

// Holds a finished kept job while its requester moves the results out;
// releasing it removes the job and clears the identifier. Get() is null
// while the job is not the current one.
template<class T> class CGameDataJobResult {
public:
  explicit CGameDataJobResult(CGameDataJobID &jid) : gjr_ref(gdmGetJobOfRequest(jid)) {}
  ~CGameDataJobResult() {
    if (gjr_ref.gjr_pjidRecord == nullptr) return;
    gdmRemoveJob(gjr_ref.gjr_pjidRecord->gdjid_ulJobID);
    gjr_ref.gjr_pjidRecord->gdjid_ulJobID = (ULONG)-1;
  }
  CGameDataJobResult(const CGameDataJobResult &) = delete;
  CGameDataJobResult &operator=(const CGameDataJobResult &) = delete;

  T *Get(void) const { return dynamic_cast<T *>(gjr_ref.gjr_pgdjJob); }

private:
  SGameDataJobRef gjr_ref;
};
