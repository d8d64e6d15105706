#include "Engine/Core/Threads/WorkerThreadPool.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Core/System/ExecutionEnvironment.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/Threads/PlatformPause.h"
#include "Platform/Threads/PlatformThread.h"
#include "Platform/PlatformTime.h"
#include <algorithm>

// Microseconds the caller watches for a worker's part (and for a new worker's
// start) before it sleeps: a part usually ends within it.
#define WTP_STAYAWAKE_US 50

INDEX thr_iMaxWorkerThreads = 0;
INDEX thr_iCurWorkerThreads = 0;
CWorkerThreadPool *thr_pwtpWorkerPool = nullptr;

// Looks until the test holds, for up to the given time: the first half
// between pauses, the second half giving the processor to whoever wants it
// between looks. FALSE when the time ran out.
template<class FTest> static BOOL WatchUntil(FTest fTest, ULONG ulMicroseconds) {
  // The clock is read once per this many looks.
  constexpr INDEX ctLooksPerClock = 64;
  const UQUAD uqStart = pltGetMonotonicNanoseconds();
  const UQUAD uqYieldFrom = uqStart + (UQUAD)ulMicroseconds * 500;
  const UQUAD uqEnd = uqStart + (UQUAD)ulMicroseconds * 1000;
  for (;;) {
    for (INDEX i = 0; i < ctLooksPerClock; i++) {
      if (fTest()) return TRUE;
      pltPauseProcessor();
    }
    const UQUAD uqNow = pltGetMonotonicNanoseconds();
    if (uqNow >= uqEnd) return fTest();
    if (uqNow >= uqYieldFrom) pltSleepMilliseconds(0);
  }
}

// ---- workers

BOOL thrTakeWorkerPart(SWorkerHandOver &who, ULONG ulJob) {
  ULONG ulTaken = __atomic_load_n(&who.who_ulTaken, __ATOMIC_ACQUIRE);
  // A number at or past the job's: taken already, or the job is over and a
  // later one posted (a worker may look late).
  while ((SLONG)(ulTaken - ulJob) < 0) {
    if (__atomic_compare_exchange_n(&who.who_ulTaken, &ulTaken, ulJob, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
      return TRUE;
    }
  }
  return FALSE;
}

CWorkerThread::CWorkerThread() { wt_seWake.Create(0); }

CWorkerThread::~CWorkerThread() { wt_seWake.Close(); }

CDataType *CWorkerThread::mdGetDataType(void) const {
  return nullptr;
}

void CWorkerThread::Run(void) {
  // The thread was counted active to be woken for this unit; the jobs it
  // runs parts of count for it (DoWork), so that the count falls to 0 when
  // a job ends, whether or not the worker got to its part.
  thrUncountThread(GetThreadRecord());
  __atomic_store_n(&wt_bStarted, 1, __ATOMIC_RELEASE);
  for (;;) {
    const ULONG ulJob = WatchForJob();
    if (ulJob == WTP_QUIT) return;
    RunPart(ulJob);
  }
}

ULONG CWorkerThread::WatchForJob(void) {
  ULONG *pulPosted = &wt_who.who_ulPosted;
  ULONG ulPosted = wt_ulLastJob;
  // An idle worker sleeps on its event at once, unless a job comes this
  // very moment (the caller then sees the word changed and does not set the
  // event): a pool between jobs keeps no processor busy.
  if (!__atomic_compare_exchange_n(pulPosted, &ulPosted, WTP_ASLEEP, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    return ulPosted;
  }
  // A signal left from an earlier post only makes one more look.
  while ((ulPosted = __atomic_load_n(pulPosted, __ATOMIC_ACQUIRE)) == WTP_ASLEEP) wt_seWake.WaitSleeping();
  return ulPosted;
}

void CWorkerThread::RunPart(ULONG ulJob) {
  wt_ulLastJob = ulJob;
  // The caller may have taken the part already; then the job, which may be
  // over, is not touched.
  if (!thrTakeWorkerPart(wt_who, ulJob)) return;
  CWorkerThreadPool *pwtp = wt_pwtpPool;
  IThreadedWorker *ptw = wt_who.who_ptwJob;
  CExecutionEnvironmentSet *pees = wt_who.who_peesJob;
  if (!CODEGUARD_CHECK(ptw == nullptr)) {
    if (pees != nullptr) CExecutionEnvironment::PushSet(pees);
    CProfileTimer *ppt = wt_pptScope;
    if (ppt != nullptr) {
      prfSetCurrentNode(ppt);
      ppt->Start();
    }
    ptw->Work(wt_iIndex);
    if (ppt != nullptr) {
      ppt->Stop();
      prfSetCurrentNode(nullptr);
    }
    if (pees != nullptr) CExecutionEnvironment::PopSet(pees);
  }
  // Both sequentially consistent, against the caller's flag and then look
  // (WaitForPart): one of the two sees the other.
  __atomic_store_n(&wt_who.who_ulFinished, ulJob, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&pwtp->wtp_bCallerAsleep, __ATOMIC_SEQ_CST) != 0) pwtp->wtp_sePartDone.Set();
}

// ---- the pool

CWorkerThreadPool::CWorkerThreadPool() {
  wtp_apwtWorkers.SetAllocationStep(16);
  wtp_sePartDone.Create(0);
}

CWorkerThreadPool::~CWorkerThreadPool() {
  StopWorkers();
  wtp_sePartDone.Close();
}

void CWorkerThreadPool::Post(CWorkerThread *pwt, ULONG ulPosted) {
  if (__atomic_exchange_n(&pwt->wt_who.who_ulPosted, ulPosted, __ATOMIC_ACQ_REL) == WTP_ASLEEP) pwt->wt_seWake.Set();
}

void CWorkerThreadPool::StopWorkers(void) {
  // Every worker ends its unit, watching or asleep, ready to be stopped.
  for (INDEX i = 0; i < wtp_apwtWorkers.Count(); i++) Post(wtp_apwtWorkers[i], WTP_QUIT);
  while (wtp_apwtWorkers.Count() > 0) {
    // The first stops; the last takes its place.
    wtp_apwtWorkers[0]->StopAndJoin();
    wtp_apwtWorkers.RemoveAt(0);
  }
  wtp_apwtWorkers.Clear();
}

INDEX CWorkerThreadPool::CreateThreads(void) {
  thr_iMaxWorkerThreads = std::clamp<INDEX>(thr_iMaxWorkerThreads, 0, WTP_MAX_THREADS);
  INDEX ctThreads = thr_iMaxWorkerThreads;
  // One per processor, within what the pool can run.
  if (ctThreads == 0) ctThreads = std::clamp<INDEX>(wtp_pfProcessorCount(), 1, WTP_MAX_THREADS);
  thr_iCurWorkerThreads = ctThreads;
  if (wtp_apwtWorkers.Count() == ctThreads - 1) return wtp_apwtWorkers.Count();

  StopWorkers();
  for (INDEX i = 1; i < ctThreads; i++) {
    CWorkerThread *pwt = new (nullptr) CWorkerThread;
    pwt->wt_pwtpPool = this;
    pwt->wt_iIndex = i;
    pwt->wt_idProfilerName = IDENT(CString::PrintF("Thread%1", fmtOption(i, "02")));
    pwt->Start("WorkerThreadPool");
    // Measured: at normal priority the caller, just after it wakes the
    // workers, is not pushed off its processor by them, and jobs finish sooner.
    thrSetThreadPriority(pwt->GetThreadRecord(), THR_PRIORITY_NORMAL);
    // The worker's one unit, which it begins by uncounting itself.
    pwt->Wake();
    wtp_apwtWorkers.Push(pwt);
  }
  thrSetThreadAffinity(nullptr, 0);
  for (INDEX i = 0; i < wtp_apwtWorkers.Count(); i++) {
    thrSetThreadAffinity(wtp_apwtWorkers[i]->GetThreadRecord(), i + 1);
  }
  // Jobs do not wait for workers that have not started, so the new ones
  // are waited for here: none is counted active once this returns.
  for (INDEX i = 0; i < wtp_apwtWorkers.Count(); i++) {
    const ULONG *pbStarted = &wtp_apwtWorkers[i]->wt_bStarted;
    while (!WatchUntil([&] { return __atomic_load_n(pbStarted, __ATOMIC_ACQUIRE) != 0; }, WTP_STAYAWAKE_US)) {
      pltSleepMilliseconds(1);
    }
  }
  return wtp_apwtWorkers.Count();
}

void CWorkerThreadPool::HandOver(CWorkerThread *pwt, ULONG ulJob, IThreadedWorker &tw) {
  // The worker reads these only after it took the part, and has finished
  // with the last job's (the caller waited for it, or took it).
  pwt->wt_who.who_ptwJob = &tw;
  pwt->wt_who.who_peesJob = wtp_peesJob;
  // Taken up to the job before: a worker that looks late at an older job
  // finds it taken, however long the worker sat out.
  __atomic_store_n(&pwt->wt_who.who_ulTaken, ulJob - 1, __ATOMIC_RELAXED);
  Post(pwt, ulJob);
}

void CWorkerThreadPool::WaitForPart(CWorkerThread *pwt, ULONG ulJob) {
  ULONG *pulFinished = &pwt->wt_who.who_ulFinished;
  if (WatchUntil([&] { return __atomic_load_n(pulFinished, __ATOMIC_ACQUIRE) == ulJob; }, WTP_STAYAWAKE_US)) return;
  __atomic_store_n(&wtp_bCallerAsleep, 1, __ATOMIC_SEQ_CST);
  // A signal left from a part that finished while nobody slept only makes
  // one more look.
  while (__atomic_load_n(pulFinished, __ATOMIC_SEQ_CST) != ulJob) wtp_sePartDone.Wait();
  __atomic_store_n(&wtp_bCallerAsleep, 0, __ATOMIC_SEQ_CST);
}

void CWorkerThreadPool::DoWork(IThreadedWorker &tw, INDEX ctMaxWorkers) {
  static const IDENT idDoWork("CWorkerThreadPool::DoWork");
  static const IDENT idThread00("Thread00");
  static const IDENT idJoining("Joining threads");
  static const IDENT idCollect("Collect");
  CProfileScope psDoWork(idDoWork);

  // The whole job is one unit of background work: it waits for exclusive
  // access to end, and exclusive access waits for it.
  thrCountActiveThread();
  wtp_ptwJob = &tw;
  wtp_peesJob = CExecutionEnvironment::GetCurrentSet();
  const INDEX ctWorkers = std::clamp<INDEX>(ctMaxWorkers, 0, wtp_apwtWorkers.Count());
  ULONG ulJob = ++wtp_ulLastJob;
  while (ulJob == WTP_ASLEEP || ulJob == WTP_QUIT) ulJob = ++wtp_ulLastJob;
  CProfileTimer *pptParent = prfIsProfilingActive() ? prfGetCurrentNode() : nullptr;
  for (INDEX i = 0; i < ctWorkers; i++) {
    CWorkerThread *pwt = wtp_apwtWorkers[i];
    CProfileTimer *pptScope = pptParent != nullptr ? prfGetChildNode(pptParent, pwt->wt_idProfilerName) : nullptr;
    // Written only when it changes: the worker reads its object on every
    // job, and a store would cost it a cache miss each time.
    if (pwt->wt_pptScope != pptScope) pwt->wt_pptScope = pptScope;
    HandOver(pwt, ulJob, tw);
  }
  // The parts the caller runs: its own, then those no worker has started.
  ULONG ulTakenByCaller = 0;
  {
    CProfileScope ps(idThread00);
    tw.Work(0);
    for (INDEX i = 0; i < ctWorkers; i++) {
      CWorkerThread *pwt = wtp_apwtWorkers[i];
      if (!thrTakeWorkerPart(pwt->wt_who, ulJob)) continue;
      ulTakenByCaller |= 1UL << i;
      tw.Work(pwt->wt_iIndex);
    }
  }
  {
    CProfileScope ps(idJoining);
    for (INDEX i = 0; i < ctWorkers; i++) {
      if (!(ulTakenByCaller & (1UL << i))) WaitForPart(wtp_apwtWorkers[i], ulJob);
    }
  }
  {
    CProfileScope ps(idCollect);
    tw.Collect(ctWorkers);
  }
  wtp_ptwJob = nullptr;
  wtp_peesJob = nullptr;
  thrUncountActiveThread();
}

// ---- the service

void svcStartWorkerThreadPool(void) {
  if (CODEGUARD_CHECK(thr_pwtpWorkerPool != nullptr)) return;
  thr_pwtpWorkerPool = new CWorkerThreadPool;
}

void svcStopWorkerThreadPool(void) {
  CWorkerThreadPool *pwtp = thr_pwtpWorkerPool;
  thr_pwtpWorkerPool = nullptr;
  delete pwtp;
}

static constexpr SDeclRecord _adrWorkerThreadPool[] = {
  MD_GLOBAL(thr_iMaxWorkerThreads, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_SAVED | MDGF_CONSOLEMARK),
  MD_GLOBAL(thr_iCurWorkerThreads, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Core", "Core/WorkerThreadPool", _adrWorkerThreadPool);
