#include "Engine/Core/Threads/Thread.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Platform/Threads/PlatformThread.h"
#include <new>

static void ThreadLoop(void *pvThread) {
  CBaseThread *pbt = (CBaseThread *)pvThread;
  SThreadControl *ptc = pbt->bt_ptc;
  SThreadRecord *ptr = thrGetCurrentThreadRecord();

  // The first pass, handed over by Start.
  ptc->tc_seReady.Set();
  ptc->tc_seGo.Wait();
  ptc->tc_seDone.Set();
  thrUncountThread(ptr);
  ptc->tc_seReady.Set();
  ptc->tc_seGo.Wait();

  while (!__atomic_load_n(&ptc->tc_slQuit, __ATOMIC_ACQUIRE)) {
    // Usually counted already by Wake; a wake that came while the last unit
    // ran was uncounted when that unit finished.
    thrMarkThreadCounted(ptr);
    ptc->tc_ctRuns++;
    pbt->Run();
    thrUncountThread(ptr);
    ptc->tc_seDone.Set();
    ptc->tc_seGo.WaitWatching(__atomic_load_n(&ptc->tc_ulStayAwake, __ATOMIC_RELAXED));
  }
  // The object may be gone after this.
  pbt->Destroy();
}

static void ReleaseControl(SThreadControl *ptc) {
  if (thrInterlockedDecrement(&ptc->tc_ctReferences) > 0) return;
  ptc->tc_seGo.Close();
  ptc->tc_seDone.Close();
  ptc->tc_seReady.Close();
  thrReleaseThreadRecord(ptc->tc_ptr);
  memDeleteObject(ptc);
}

CBaseThread::CBaseThread() {
  bt_ptc = new (memAllocate(sizeof(SThreadControl), nullptr)) SThreadControl;
  bt_ptc->tc_ctReferences = 1;
  bt_ptc->tc_slQuit = 0;
  bt_ptc->tc_ctRuns = 0;
  bt_ptc->tc_ptr = nullptr;
  bt_ptc->tc_ulStayAwake = 0;
}

CBaseThread::~CBaseThread() {
  ReleaseControl(bt_ptc);
}

void CBaseThread::Destroy(void) {
  obDeleteObject(this);
}

void CBaseThread::Start(const char *strName) {
  SThreadControl *ptc = bt_ptc;
  if (CODEGUARD_CHECK(ptc->tc_ptr != nullptr)) return;
  ptc->tc_seGo.Create(0);
  ptc->tc_seDone.Create(SEF_MANUALRESET);
  ptc->tc_seReady.Create(SEF_MANUALRESET);
  ptc->tc_ptr = thrCreateThread(nullptr, this, &ThreadLoop);
  thrSetThreadName(ptc->tc_ptr, strName);

  ptc->tc_seReady.Wait();
  ptc->tc_seReady.Reset();
  ptc->tc_seGo.Set();
  ptc->tc_seReady.Wait();
}

void CBaseThread::Wake(void) {
  SThreadControl *ptc = bt_ptc;
  if (CODEGUARD_CHECK(ptc->tc_ptr == nullptr)) return;
  ptc->tc_seDone.Reset();
  thrMarkThreadCounted(ptc->tc_ptr);
  ptc->tc_seGo.Set();
}

void CBaseThread::WaitForUnit(ULONG ulWatchMicroseconds) {
  bt_ptc->tc_seDone.WaitWatching(ulWatchMicroseconds);
}

void CBaseThread::SetStayAwake(ULONG ulMicroseconds) {
  __atomic_store_n(&bt_ptc->tc_ulStayAwake, ulMicroseconds, __ATOMIC_RELAXED);
}

void CBaseThread::Stop(void) {
  SThreadControl *ptc = bt_ptc;
  // Not started, or asked by the thread itself (which would wait for its own
  // unit forever).
  if (CODEGUARD_CHECK(ptc->tc_ptr == nullptr || ptc->tc_ptr == thrGetCurrentThreadRecord())) return;
  ptc->tc_seDone.Wait();
  __atomic_store_n(&ptc->tc_slQuit, 1, __ATOMIC_RELEASE);
  ptc->tc_seDone.Reset();
  thrMarkThreadCounted(ptc->tc_ptr);
  // The go event must outlive the signal that may make the thread delete it.
  thrInterlockedIncrement(&ptc->tc_ctReferences);
  ptc->tc_seGo.Set();
  ReleaseControl(ptc);
}

void CBaseThread::StopAndJoin(void) {
  SThreadControl *ptc = bt_ptc;
  if (CODEGUARD_CHECK(ptc->tc_ptr == nullptr || ptc->tc_ptr == thrGetCurrentThreadRecord())) return;
  // The object may be deleted by its thread once it is stopped.
  SThreadRecord *ptr = thrReferenceThreadRecord(ptc->tc_ptr);
  Stop();
  thrJoinThread(ptr);
}

// ---- naming

void thrSetThreadName(SThreadRecord *ptr, const char *strName) {
  // A debugger prefix would take the whole room the system keeps for a
  // name, so the name goes on as it is.
  if (strName == nullptr) strName = "";
  const ULONG ulId = ptr != nullptr ? ptr->tr_ulThreadID : pltGetCurrentThreadId();
  pltSetThreadName(ulId, strName);
  conLog("Thread %1 named '%2'.\n", ulId, strName);
}
