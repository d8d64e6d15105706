#pragma once
// The worker pool splits one compute job over several processors for the
// length of one call: the job's part 0 runs on the calling thread and part
// i on worker i, unless worker i has not started it by the time the caller
// is done with its own parts: the caller then takes it, so a worker the
// system has not run yet (asleep, or put aside for another thread) never
// holds the job up. The caller waits for the parts workers took and the job
// collects the results. Parts must not wait for each other: any of them may
// run on the caller, after the others. Main thread only, one job at a time;
// the pool takes no lock of its own. A job counts as one unit of background
// work while it runs (thrCountActiveThread), so exclusive access and jobs
// wait for each other; workers are not counted themselves: they run one
// endless unit and sleep on their own event between jobs, so an idle pool
// takes no processor time.
//
//   const INDEX ctWorkers = thr_pwtpWorkerPool->CreateThreads();
//   CMyJob job;                              // an IThreadedWorker
//   thr_pwtpWorkerPool->DoWork(job, ctWorkers);

#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Core/Threads/Thread.h"

class CDataType;
class CExecutionEnvironmentSet;
class CProfileTimer;
class CWorkerThreadPool;

// The most threads that take part in a job, the caller included.
#define WTP_MAX_THREADS 16
// The hand-over word of a worker that does not watch for jobs (asleep), and
// of one told to end its unit; job numbers skip both.
#define WTP_ASLEEP 0UL
#define WTP_QUIT 0xFFFFFFFFUL

// A job. Parts run at the same time, or one after another on the caller,
// and must stay independent until Collect.
class IThreadedWorker {
public:
  virtual CDataType *mdGetDataType(void) const = 0;
  virtual ~IThreadedWorker() = default;
  // Part number iThread; 0 is the caller's part, and the caller runs any
  // other part whose worker has not started it.
  virtual void Work(INDEX iThread) = 0;
  // Combines the parts once all have finished; told how many workers ran.
  virtual void Collect(INDEX ctWorkers) = 0;
};

// What the caller hands one worker for a job and what the worker hands
// back: the only memory both touch per job, on cache lines of its own.
struct SWorkerHandOver {
  UBYTE who_aubPadBefore[64];
  ULONG who_ulPosted;                   // number of the job to run, WTP_ASLEEP or WTP_QUIT
  // The number of the last job whose part somebody took: the worker or the
  // caller, whoever came first (job numbers only grow).
  ULONG who_ulTaken;
  ULONG who_ulFinished;                 // number of the last job whose part the worker finished
  IThreadedWorker *who_ptwJob;
  CExecutionEnvironmentSet *who_peesJob;
  UBYTE who_aubPadAfter[64];
};

class CWorkerThread : public CBaseThread {
public:
  CWorkerThreadPool *wt_pwtpPool = nullptr;
  INDEX wt_iIndex = -1;                     // from 1
  IDENT wt_idProfilerName;                  // "Thread01", "Thread02", ...
  CProfileTimer *wt_pptScope = nullptr;     // of the current job; null while profiling is off
  SWorkerHandOver wt_who = {};
  ULONG wt_ulLastJob = WTP_ASLEEP;          // the thread's own: the last job number it saw
  CSyncEvent wt_seWake;                     // set when a job is posted to it asleep
  ULONG wt_bStarted = 0;                    // its unit has begun (and uncounted it)

  CWorkerThread();
  ~CWorkerThread() override;
  CDataType *mdGetDataType(void) const override;
  // One unit for the life of the worker: runs the parts of the jobs handed
  // over, sleeping on its event between them, until the pool posts WTP_QUIT.
  void Run(void) override;

private:
  // The next job number, or WTP_QUIT.
  ULONG WatchForJob(void);
  void RunPart(ULONG ulJob);
};

// Takes part ulJob of the worker's hand-over for the caller of this, when
// nobody took it yet: TRUE for whoever comes first, FALSE for the other and
// for a job that is over.
BOOL thrTakeWorkerPart(SWorkerHandOver &who, ULONG ulJob);

class CWorkerThreadPool {
public:
  CStaticStackArray<CWorkerThread *> wtp_apwtWorkers;
  ULONG wtp_ulLastJob = WTP_ASLEEP;                 // the number of the last job handed out
  // A caller that waited for a part past its watching sleeps on the event,
  // which the worker finishing a part sets while the flag says so.
  UBYTE wtp_aubPad[64] = {};
  ULONG wtp_bCallerAsleep = 0;
  CSyncEvent wtp_sePartDone;
  CExecutionEnvironmentSet *wtp_peesJob = nullptr;  // the caller's, during a job
  IThreadedWorker *wtp_ptwJob = nullptr;            // null between jobs
  // Where the number of processors comes from (tests give their own).
  INDEX (*wtp_pfProcessorCount)(void) = &thrGetProcessorCount;

  CWorkerThreadPool();
  // Stops and joins every worker.
  ~CWorkerThreadPool();
  CWorkerThreadPool(const CWorkerThreadPool &) = delete;
  CWorkerThreadPool &operator=(const CWorkerThreadPool &) = delete;

  // Adjusts the workers to thr_iMaxWorkerThreads (re-created when the count
  // changes) and returns their number; call right before each DoWork.
  INDEX CreateThreads(void);
  // Runs the job's parts 0 to min(ctMaxWorkers, workers) on the workers and
  // the calling thread; returns once all parts are done and collected.
  void DoWork(IThreadedWorker &tw, INDEX ctMaxWorkers);
  INDEX GetWorkerCount(void) const { return wtp_apwtWorkers.Count(); }

private:
  void StopWorkers(void);
  void HandOver(CWorkerThread *pwt, ULONG ulJob, IThreadedWorker &tw);
  // Posts a number that needs no job (WTP_QUIT), waking the worker.
  void Post(CWorkerThread *pwt, ULONG ulPosted);
  void WaitForPart(CWorkerThread *pwt, ULONG ulJob);
};

// Threads taking part in a job, the caller included: clamped to 0..16 and
// written back; 0 is one per processor. Saved console variable.
extern INDEX thr_iMaxWorkerThreads;
// The number in use.
extern INDEX thr_iCurWorkerThreads;

// The pool of the service "WorkerThreadPool"; null while it is down.
extern CWorkerThreadPool *thr_pwtpWorkerPool;
void svcStartWorkerThreadPool(void);
void svcStopWorkerThreadPool(void);
