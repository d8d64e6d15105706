#include "Engine/Core/ThreadRegistry.h"
#include "Engine/Base/Sync.h"
#include "Platform/PlatformThread.h"

// Both are constant-initialised, so they hold their values before any static
// constructor runs.
static ULONG thr_ulMainThreadID = THR_NO_THREAD_ID;
static volatile SLONG thr_slActiveThreads = 0;

void thrRegisterMainThread(void) {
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

SLONG thrCountActiveThread(void) {
  return thrInterlockedIncrement(&thr_slActiveThreads);
}

SLONG thrUncountActiveThread(void) {
  return thrInterlockedDecrement(&thr_slActiveThreads);
}

SLONG thrGetActiveThreadCount(void) {
  return __atomic_load_n(&thr_slActiveThreads, __ATOMIC_ACQUIRE);
}
