#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/System/ExecutionEnvironment.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Platform/Threads/PlatformThread.h"
#include <cstring>
#include <new>

// All of these are constant-initialised, so they hold their values before any
// static constructor runs.
static ULONG thr_ulMainThreadID = THR_NO_THREAD_ID;
static volatile SLONG thr_slActiveThreads = 0;
// Around thread creation and every change of the active count.
static constinit CSyncMutex thr_smCreation;
// Guards the thread list.
static constinit CSyncMutex thr_smThreadList;
static constinit thread_local SThreadRecord *thr_ptrCurrent = nullptr;
static constinit thread_local ULONG thr_ulStockOperation = 0;

ULONG *thrGetStockOperationFlag(void) { return &thr_ulStockOperation; }

// ---- the main thread

void thrRegisterMainThread(void) {
  // The system's name of the main thread is the process's name in listings,
  // so it is left as it is.
  __atomic_store_n(&thr_ulMainThreadID, pltGetCurrentThreadId(), __ATOMIC_SEQ_CST);
}

void thrUnregisterMainThread(void) {
  __atomic_store_n(&thr_ulMainThreadID, THR_NO_THREAD_ID, __ATOMIC_SEQ_CST);
}

ULONG thrGetMainThreadID(void) {
  return __atomic_load_n(&thr_ulMainThreadID, __ATOMIC_ACQUIRE);
}

BOOL thrIsMainThread(void) {
  // A system thread id is never THR_NO_THREAD_ID, so this is false while no
  // main thread is registered.
  return pltGetCurrentThreadId() == thrGetMainThreadID();
}

ULONG thrGetCurrentThreadID(void) {
  if (thrGetMainThreadID() == THR_NO_THREAD_ID) return THR_NO_THREAD_ID;
  return pltGetCurrentThreadId();
}

// ---- the active-thread count

static CSyncEvent *MakeIdleEvent(void) {
  // Never freed: threads may touch it until the process ends.
  CSyncEvent *pse = new (memAllocate(sizeof(CSyncEvent), nullptr)) CSyncEvent;
  CSyncLock sl(thr_smCreation);
  ULONG ulFlags = SEF_MANUALRESET;
  if (thrGetActiveThreadCount() == 0) ulFlags |= SEF_INITIALLYSIGNALED;
  pse->Create(ulFlags);
  return pse;
}

CSyncEvent &thrGetIdleEvent(void) {
  static CSyncEvent *pse = MakeIdleEvent();
  return *pse;
}

SLONG thrCountActiveThread(void) {
  CSyncLock sl(thr_smCreation);
  const SLONG slCount = thrInterlockedIncrement(&thr_slActiveThreads);
  if (slCount == 1) thrGetIdleEvent().Reset();
  return slCount;
}

SLONG thrUncountActiveThread(void) {
  CSyncLock sl(thr_smCreation);
  const SLONG slCount = thrInterlockedDecrement(&thr_slActiveThreads);
  if (slCount == 0) thrGetIdleEvent().Set();
  return slCount;
}

void thrOnThreadExit(void) { thrUncountActiveThread(); }

CSyncMutex &thrGetActivityGate(void) { return thr_smCreation; }

SLONG thrGetActiveThreadCount(void) {
  return __atomic_load_n(&thr_slActiveThreads, __ATOMIC_ACQUIRE);
}

// A record's mark is set by whoever releases the thread into work (under the
// gate, so that exclusive access keeps every thread from starting) and cleared
// by the thread itself when its work is done. A thread that finds itself
// counted already takes no lock; one that stops being counted takes the gate
// only when the count reaches 0, to signal the idle event unless a new unit
// has raised the count again meanwhile. Either way the event agrees with the
// count once the gate is free.
void thrMarkThreadCounted(SThreadRecord *ptr) {
  if (ptr == nullptr || __atomic_load_n(&ptr->tr_slCounted, __ATOMIC_ACQUIRE) == 1) return;
  CSyncLock sl(thr_smCreation);
  SLONG slExpected = 0;
  if (__atomic_compare_exchange_n(&ptr->tr_slCounted, &slExpected, 1, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    thrCountActiveThread();
  }
}

void thrUncountThread(SThreadRecord *ptr) {
  if (ptr == nullptr) return;
  SLONG slExpected = 1;
  if (!__atomic_compare_exchange_n(&ptr->tr_slCounted, &slExpected, 0, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    return;
  }
  if (thrInterlockedDecrement(&thr_slActiveThreads) != 0) return;
  CSyncLock sl(thr_smCreation);
  if (thrGetActiveThreadCount() == 0) thrGetIdleEvent().Set();
}

// ---- the thread list

// Never freed: a thread may still leave it while the process ends.
static CStaticStackArray<SThreadRecord *> &GetThreadList(void) {
  static CStaticStackArray<SThreadRecord *> *paptr =
    new (memAllocate(sizeof(CStaticStackArray<SThreadRecord *>), nullptr)) CStaticStackArray<SThreadRecord *>;
  return *paptr;
}

INDEX thrGetThreadCount(void) {
  CSyncLock sl(thr_smThreadList);
  return GetThreadList().Count();
}

SThreadRecord *thrGetCurrentThreadRecord(void) {
  return thr_ptrCurrent;
}

SThreadRecord *thrReferenceThreadRecord(SThreadRecord *ptr) {
  if (ptr != nullptr) thrInterlockedIncrement(&ptr->tr_ctReferences);
  return ptr;
}

void thrReleaseThreadRecord(SThreadRecord *ptr) {
  if (ptr == nullptr) return;
  if (thrInterlockedDecrement(&ptr->tr_ctReferences) > 0) return;
  ptr->tr_seStarted.Close();
  ptr->tr_seEnded.Close();
  memDeleteObject(ptr);
}

void thrJoinThread(SThreadRecord *ptr) {
  if (ptr == nullptr) return;
  if (!CODEGUARD_CHECK(ptr == thr_ptrCurrent)) ptr->tr_seEnded.Wait();
  thrReleaseThreadRecord(ptr);
}

// ---- creation

// Owned by the new thread.
struct SThreadStart {
  SThreadRecord *ts_ptr;
  void *ts_pvObject;
  FThreadBody ts_pfBody;
  CExecutionEnvironmentSet *ts_pees;  // owned copy, or null
};

static void *ThreadStart(void *pvStart) {
  SThreadStart *pts = (SThreadStart *)pvStart;
  SThreadRecord *ptr = pts->ts_ptr;
  thr_ptrCurrent = ptr;
  ptr->tr_ulThreadID = pltGetCurrentThreadId();
  ptr->tr_seStarted.Set();

  if (pts->ts_pees != nullptr) CExecutionEnvironment::PushSet(pts->ts_pees);
  pts->ts_pfBody(pts->ts_pvObject);

  {
    CSyncLock sl(thr_smThreadList);
    GetThreadList().RemoveValue(ptr);
  }
  if (pts->ts_pees != nullptr) {
    CExecutionEnvironment::PopSet(pts->ts_pees);
    pts->ts_pees->Destroy();
  }
  memDelete(pts);
  thrUncountThread(ptr);
  thr_ptrCurrent = nullptr;
  // After this only the record's own reference is touched: a joiner holds
  // another one, so the event outlives its wake-up.
  ptr->tr_seEnded.Set();
  thrReleaseThreadRecord(ptr);
  return nullptr;
}

SThreadRecord *thrCreateThread(CExecutionEnvironmentSet *pees, void *pvThreadObject, FThreadBody pfBody) {
  // Made before the creation lock is taken: it is taken alone.
  SThreadRecord *ptr = new (memAllocate(sizeof(SThreadRecord), nullptr)) SThreadRecord;
  __atomic_store_n(&ptr->tr_slCounted, 0, __ATOMIC_RELAXED);
  ptr->tr_ulThreadID = 0;
  ptr->tr_ctReferences = 2;  // the thread's and the caller's
  ptr->tr_seStarted.Create(SEF_MANUALRESET);
  ptr->tr_seEnded.Create(SEF_MANUALRESET);
  SThreadStart *pts = new (memAllocate(sizeof(SThreadStart), nullptr)) SThreadStart;
  pts->ts_ptr = ptr;
  pts->ts_pvObject = pvThreadObject;
  pts->ts_pfBody = pfBody;
  pts->ts_pees = pees != nullptr ? CExecutionEnvironment::CopySet(pees) : nullptr;
  // Counted before it can run.
  thrMarkThreadCounted(ptr);
  {
    CSyncLock sl(thr_smThreadList);
    GetThreadList().Push(ptr);
  }

  // Nobody joins the system thread: the record's ended event serves joiners.
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  const int iError = pthread_create(&ptr->tr_hThread, &attr, &ThreadStart, pts);
  pthread_attr_destroy(&attr);
  if (iError != 0) {
    sysFatalError("thrCreateThread(): Cannot create a thread (%1).\n", strerror(iError));
  }
  ptr->tr_seStarted.Wait();
  conLog("Created thread %1.\n", ptr->tr_ulThreadID);
  return ptr;
}

void thrSleep(FLOAT fSeconds) {
  const FLOAT fMilliseconds = fSeconds * 1000.0f;
  if (!(fMilliseconds >= 1.0f)) {
    pltSleepMilliseconds(0);
    return;
  }
  pltSleepMilliseconds(fMilliseconds >= 4294967295.0f ? 0xFFFFFFFFUL : (ULONG)fMilliseconds);
}

// ---- services

void svcStartMultiThreading(void) {
  thrGetIdleEvent();
}

void svcStopMultiThreadingSystem(void) {
  if (thrGetThreadCount() > 0) {
    conError("Some threads weren't deleted in time of stoping 'Service.MultiThreading_System' service.\n");
    return;
  }
  thrUnregisterMainThread();
}
