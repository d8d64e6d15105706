/*
 * Queues tasks and runs them on background threads; whoever takes a task executes it and then
 * destroys it. QueueTask starts the threads if there are none, links the task and wakes one idle
 * thread, which drains the queue through TakeTask and goes idle again. One lock guards the thread
 * list, another the queue, and each thread has its own for its idle flag. Where they nest, the
 * order is thread list, a thread's own lock, queue; taking them the other way round can deadlock.
 */
#include "Engine/Core/Threads/TaskPool.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/System/ExecutionEnvironment.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"

// ---- tasks

CBaseTask::~CBaseTask() {
  // The pointer names the pool whose lock is needed, so it is read before locking and compared
  // again under the lock: TakeTask may have unlinked the task in between, and removing it twice
  // would spoil the list and the count.
  CTaskPoolImp *ptpi = __atomic_load_n(&bt_ptpiQueued, __ATOMIC_ACQUIRE);
  if (ptpi == nullptr) return;
  CSyncLock sl(ptpi->tp_smQueueLock);
  if (bt_ptpiQueued != ptpi) return;  // taken meanwhile
  bt_tlQueue.Remove();
  ptpi->tp_ctTasks--;
  bt_ptpiQueued = nullptr;
}

void CBaseTask::Destroy(void) {
  obDeleteObject(this);
}

CBaseTaskEx::~CBaseTaskEx() {
  if (btx_peesEnvironment != nullptr) btx_peesEnvironment->Destroy();
}

void CBaseTaskEx::CaptureEnvironment(void) {
  if (btx_peesEnvironment != nullptr) btx_peesEnvironment->Destroy();
  btx_peesEnvironment = CExecutionEnvironment::CopySet(nullptr);
  btx_bCaptured = TRUE;
}

void CBaseTaskEx::OnExecuteTask(CTaskPool *ptp) {
  CExecutionEnvironmentSet *pees = btx_bCaptured ? btx_peesEnvironment : nullptr;
  if (pees == nullptr) {
    Execute(ptp);
    return;
  }
  CExecutionEnvironment::PushSet(pees);
  Execute(ptp);
  CExecutionEnvironment::PopSet(pees);
}

// ---- pool threads

CTaskPoolThread::CTaskPoolThread() {
  tpt_smLock.Setup();
}

CTaskPoolThread::~CTaskPoolThread() {
  tpt_smLock.sm_seEvent.Close();
}

CDataType *CTaskPoolThread::mdGetDataType(void) const {
  return nullptr;
}

void CTaskPoolThread::Run(void) {
  CTaskPool *ptp = tpt_ptpTaskPool;
  for (;;) {
    tpt_smLock.Lock();
    CBaseTask *ptask = ptp->TakeTask();
    // Leaves holding the lock, so that an AddTask either sees the idle flag
    // set below or has queued its task before the take above.
    if (ptask == nullptr) break;
    // The task runs without the lock; otherwise a QueueTask on another thread would block here
    // until the task had finished. The idle flag stays clear meanwhile, and the next take finds
    // what was queued.
    tpt_smLock.Unlock();
    ptask->OnExecuteTask(ptp);
    ptask->Destroy();
  }
  tpt_bIdle = TRUE;
  tpt_smLock.Unlock();
}

void CTaskPoolThread::Destroy(void) {
  CTaskPoolImp *ptpi = tpt_ptpTaskPool->tp_ptpImp;
  {
    CSyncLock sl(ptpi->tp_smThreadLock);
    ptpi->tp_ctptThreads.Remove(this);
  }
  // The pool waits for the whole thread to end rather than for an event of
  // this object: it would still be setting that event while it is deleted.
  CBaseThread::Destroy();
}

// ---- the pool

CTaskPoolImp::CTaskPoolImp() {
  tp_smQueueLock.Setup();
  tp_smThreadLock.Setup();
}

CTaskPoolImp::~CTaskPoolImp() {
  tp_smQueueLock.sm_seEvent.Close();
  tp_smThreadLock.sm_seEvent.Close();
}

CDataType *CTaskPoolImp::mdGetDataType(void) const {
  return nullptr;
}

CDataType *CTaskPool::mdGetDataType(void) const {
  return nullptr;
}

void CTaskPool::Create(void) {
  if (CODEGUARD_CHECK(tp_ptpImp != nullptr)) return;
  tp_ptpImp = new (nullptr) CTaskPoolImp;
  tp_ptpImp->tp_ptpOwner = this;
}

void CTaskPool::Configure(const char *strName, INDEX ctMaxThreads, INDEX iPriority, BOOL bBindThreads) {
  CTaskPoolImp *ptpi = tp_ptpImp;
  if (CODEGUARD_CHECK(ptpi == nullptr)) return;
  CSyncLock sl(ptpi->tp_smThreadLock);
  ptpi->tp_strName = strName != nullptr ? strName : "";
  ptpi->tp_ctThreads = ctMaxThreads;
  ptpi->tp_iPriority = iPriority;
  ptpi->tp_bBindThreads = bBindThreads;
}

void CTaskPool::StartThreads(void) {
  CTaskPoolImp *ptpi = tp_ptpImp;
  if (CODEGUARD_CHECK(ptpi == nullptr)) return;
  CSyncLock sl(ptpi->tp_smThreadLock);
  // Threads are made once: later calls return here, so a Configure after that does not change the
  // running ones. The stopping flag matters once StopThreads has emptied the list, when a late
  // AddTask would otherwise start new threads.
  if (ptpi->tp_bStopping || ptpi->tp_ctptThreads.Count() > 0 || ptpi->tp_ctThreads <= 0) return;
  for (INDEX i = 0; i < ptpi->tp_ctThreads; i++) {
    CTaskPoolThread *ptpt = new (nullptr) CTaskPoolThread;
    ptpt->tpt_ptpTaskPool = this;
    ptpi->tp_ctptThreads.Add(ptpt);
    ptpt->Start(ptpi->tp_strName);
    thrSetThreadPriority(ptpt->GetThreadRecord(), ptpi->tp_iPriority);
    // Three bound threads get the indices 1, 2 and 3, so index 0 is not asked for here.
    if (ptpi->tp_bBindThreads) thrSetThreadAffinity(ptpt->GetThreadRecord(), i + 1);
  }
}

void CTaskPool::AddTask(CBaseTask *ptask) { QueueTask(ptask, TRUE); }

void CTaskPool::AppendTask(CBaseTask *ptask) { QueueTask(ptask, FALSE); }

void CTaskPool::QueueTask(CBaseTask *ptask, BOOL bFront) {
  if (CODEGUARD_CHECK(ptask == nullptr)) return;
  // Queued elsewhere already: linking it again would break that queue.
  if (CODEGUARD_CHECK(ptask->bt_ptpiQueued != nullptr)) return;
  CTaskPoolImp *ptpi = tp_ptpImp;
  if (CODEGUARD_CHECK(ptpi == nullptr)) {
    ptask->Destroy();  // the pool owns it now, and cannot run it
    return;
  }

  // StartThreads takes this lock again, so the mutex must let its owner re-enter. Holding it to
  // the end keeps the thread list unchanged during the wake loop.
  CSyncLock slThreads(ptpi->tp_smThreadLock);
  StartThreads();
  {
    CSyncLock slQueue(ptpi->tp_smQueueLock);
    // With A and B queued, adding C at the front gives C, A, B and at the back A, B, C. Several
    // tasks added at the front therefore run newest first.
    if (bFront) {
      ptpi->tp_lhTasks.AddHead(&ptask->bt_tlQueue);
    } else {
      ptpi->tp_lhTasks.AddTail(&ptask->bt_tlQueue);
    }
    ptask->bt_ptpiQueued = ptpi;
    ptpi->tp_ctTasks++;
  }
  // A busy thread takes the task in its drain; a sleeping one is woken.
  for (INDEX i = 0; i < ptpi->tp_ctptThreads.Count(); i++) {
    CTaskPoolThread *ptpt = ptpi->tp_ctptThreads[i];
    CSyncLock slThread(ptpt->tpt_smLock);
    if (ptpt->tpt_bIdle) {
      ptpt->tpt_bIdle = FALSE;
      // The idle flag is set inside Run, shortly before the thread loop signals that its unit is
      // done. Waking in that gap would let the old signal land after Wake's reset, and a later
      // stop would take the new unit for finished. The wait is short, as Run has nothing left to
      // do.
      ptpt->WaitForUnit();
      ptpt->Wake();
      break;
    }
  }
}

CBaseTask *CTaskPool::TakeTask(void) {
  CTaskPoolImp *ptpi = tp_ptpImp;
  if (CODEGUARD_CHECK(ptpi == nullptr)) return nullptr;
  CSyncLock sl(ptpi->tp_smQueueLock);
  if (ptpi->tp_ctTasks <= 0) return nullptr;
  // The cast holds because QueueTask and PromoteTask link nothing but a task's bt_tlQueue into
  // this list.
  CTaskLink *ptl = (CTaskLink *)ptpi->tp_lhTasks.lh_plnFirst;
  ptl->Remove();
  ptpi->tp_ctTasks--;
  CBaseTask *ptask = ptl->tl_ptask;
  __atomic_store_n(&ptask->bt_ptpiQueued, nullptr, __ATOMIC_RELEASE);
  return ptask;
}

BOOL CTaskPool::PromoteTask(CBaseTask *ptask) {
  CTaskPoolImp *ptpi = tp_ptpImp;
  if (ptask == nullptr || ptpi == nullptr) return FALSE;
  CSyncLock sl(ptpi->tp_smQueueLock);
  if (ptask->bt_ptpiQueued != ptpi) return FALSE;
  // The task was already counted and its wake already given, so neither is repeated. A task that
  // is at the front already is relinked there and still gives TRUE.
  ptask->bt_tlQueue.Remove();
  ptpi->tp_lhTasks.AddHead(&ptask->bt_tlQueue);
  return TRUE;
}

BOOL CTaskPool::RunOneTask(void) {
  CBaseTask *ptask = TakeTask();
  if (ptask == nullptr) return FALSE;
  ptask->OnExecuteTask(this);
  ptask->Destroy();
  return TRUE;
}

ULONG CTaskPoolThread::GetThreadID(void) const {
  const SThreadRecord *ptr = bt_ptc != nullptr ? GetThreadRecord() : nullptr;
  return ptr != nullptr ? ptr->tr_ulThreadID : thrGetMainThreadID();
}

ULONG CTaskPool::GetThreadID(INDEX iThread) {
  CTaskPoolImp *ptpi = tp_ptpImp;
  if (CODEGUARD_CHECK(ptpi == nullptr)) return 0xFFFFFFFFUL;
  CSyncLock sl(ptpi->tp_smThreadLock);
  if (CODEGUARD_CHECK(iThread < 0 || iThread >= ptpi->tp_ctptThreads.Count())) return 0xFFFFFFFFUL;
  SThreadRecord *ptr = ptpi->tp_ctptThreads[iThread]->GetThreadRecord();
  return ptr != nullptr ? ptr->tr_ulThreadID : 0xFFFFFFFFUL;
}

void CTaskPool::StopThreads(void) {
  CTaskPoolImp *ptpi = tp_ptpImp;
  if (ptpi == nullptr) return;
  {
    // A pool thread would wait for itself.
    CSyncLock sl(ptpi->tp_smThreadLock);
    // Checked before the stopping flag is set, so a refused call leaves the pool working as
    // before.
    SThreadRecord *ptrMe = thrGetCurrentThreadRecord();
    for (INDEX i = 0; i < ptpi->tp_ctptThreads.Count(); i++) {
      if (CODEGUARD_CHECK(ptrMe != nullptr && ptpi->tp_ctptThreads[i]->GetThreadRecord() == ptrMe)) return;
    }
    ptpi->tp_bStopping = TRUE;
  }
  // The list lock is released before each join: the ending thread takes it in its Destroy, and a
  // task still running may take it to queue another, so holding it here would deadlock.
  for (;;) {
    CTaskPoolThread *ptpt;
    {
      // Taken off the list first, so that no AddTask wakes it any more.
      CSyncLock sl(ptpi->tp_smThreadLock);
      const INDEX ct = ptpi->tp_ctptThreads.Count();
      if (ct == 0) break;
      ptpt = ptpi->tp_ctptThreads[ct - 1];
      ptpi->tp_ctptThreads.RemoveAt(ct - 1);
    }
    // Waits for the drain in progress, which runs everything queued so far;
    // the thread then deletes itself and ends.
    ptpt->StopAndJoin();
  }
}

CTaskPool::~CTaskPool() {
  CTaskPoolImp *ptpi = tp_ptpImp;
  if (ptpi == nullptr) return;
  StopThreads();
  // Tasks that no thread will take: a pool without threads, or tasks added
  // while it stopped.
  INDEX ctDropped = 0;
  // TakeTask reaches the queue through tp_ptpImp, so the pointer is cleared only after this loop.
  // The tasks are destroyed without being executed.
  while (CBaseTask *ptask = TakeTask()) {
    ptask->Destroy();
    ctDropped++;
  }
  if (ctDropped > 0) {
    conWarning("CTaskPool::~CTaskPool(): %1 tasks of pool '%2' were never run.\n", ctDropped, ptpi->tp_strName);
  }
  tp_ptpImp = nullptr;
  obDeleteObject(ptpi);
}

void CTaskPool::Delete(void) {
  obDeleteObject(this);
}

INDEX CTaskPool::GetTaskCount(void) {
  CTaskPoolImp *ptpi = tp_ptpImp;
  if (ptpi == nullptr) return 0;
  CSyncLock sl(ptpi->tp_smQueueLock);
  // A task being executed has already left the queue and is not counted, so 0 does not mean that
  // the pool has finished.
  return ptpi->tp_ctTasks;
}

INDEX CTaskPool::GetThreadCount(void) {
  CTaskPoolImp *ptpi = tp_ptpImp;
  if (ptpi == nullptr) return 0;
  CSyncLock sl(ptpi->tp_smThreadLock);
  return ptpi->tp_ctptThreads.Count();
}
