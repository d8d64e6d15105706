#include "Engine/Core/Threads/WorkerThreadPool.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Core/System/ExecutionEnvironment.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

// Microseconds a worker (and the caller joining it) stays awake after a unit
// before it sleeps: jobs given back to back within it cost no wake, which is
// most of a short job's price; an idle pool is asleep again that soon after.
#define WTP_STAYAWAKE_US 50

INDEX thr_iMaxWorkerThreads = 0;
INDEX thr_iCurWorkerThreads = 0;
CWorkerThreadPool *thr_pwtpWorkerPool = nullptr;

// ---- workers

CDataType *CWorkerThread::mdGetDataType(void) const {
  return nullptr;
}

void CWorkerThread::Run(void) {
  CWorkerThreadPool *pwtp = wt_pwtpPool;
  IThreadedWorker *ptw = pwtp != nullptr ? pwtp->wtp_ptwJob : nullptr;
  if (CODEGUARD_CHECK(ptw == nullptr)) return;
  CExecutionEnvironmentSet *pees = pwtp->wtp_peesJob;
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

// ---- the pool

CWorkerThreadPool::CWorkerThreadPool() {
  wtp_apwtWorkers.SetAllocationStep(16);
}

CWorkerThreadPool::~CWorkerThreadPool() {
  StopWorkers();
}

void CWorkerThreadPool::StopWorkers(void) {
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
    pwt->SetStayAwake(WTP_STAYAWAKE_US);
    wtp_apwtWorkers.Push(pwt);
  }
  thrSetThreadAffinity(nullptr, 0);
  for (INDEX i = 0; i < wtp_apwtWorkers.Count(); i++) {
    thrSetThreadAffinity(wtp_apwtWorkers[i]->GetThreadRecord(), i + 1);
  }
  return wtp_apwtWorkers.Count();
}

void CWorkerThreadPool::DoWork(IThreadedWorker &tw, INDEX ctMaxWorkers) {
  static const IDENT idDoWork("CWorkerThreadPool::DoWork");
  static const IDENT idThread00("Thread00");
  static const IDENT idJoining("Joining threads");
  static const IDENT idCollect("Collect");
  CProfileScope psDoWork(idDoWork);

  wtp_ptwJob = &tw;
  wtp_peesJob = CExecutionEnvironment::GetCurrentSet();
  const INDEX ctWorkers = std::clamp<INDEX>(ctMaxWorkers, 0, wtp_apwtWorkers.Count());
  CProfileTimer *pptParent = prfIsProfilingActive() ? prfGetCurrentNode() : nullptr;
  for (INDEX i = 0; i < ctWorkers; i++) {
    CWorkerThread *pwt = wtp_apwtWorkers[i];
    CProfileTimer *pptScope = pptParent != nullptr ? prfGetChildNode(pptParent, pwt->wt_idProfilerName) : nullptr;
    // Written only when it changes: the worker reads its object on every
    // unit, and a store would cost it a cache miss each time.
    if (pwt->wt_pptScope != pptScope) pwt->wt_pptScope = pptScope;
    pwt->Wake();
  }
  {
    CProfileScope ps(idThread00);
    tw.Work(0);
  }
  {
    CProfileScope ps(idJoining);
    for (INDEX i = 0; i < ctWorkers; i++) wtp_apwtWorkers[i]->WaitForUnit(WTP_STAYAWAKE_US);
  }
  {
    CProfileScope ps(idCollect);
    tw.Collect(ctWorkers);
  }
  wtp_ptwJob = nullptr;
  wtp_peesJob = nullptr;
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
