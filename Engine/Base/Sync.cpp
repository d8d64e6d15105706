#include "Engine/Base/Sync.h"
#include "Engine/Core/ThreadRegistry.h"
#include "Platform/PlatformEvent.h"
#include "Platform/PlatformThread.h"
#include <sys/single_threaded.h>

// The event handle is read and written atomically: the lock may make its
// event while other threads look at it.
static CPlatformEvent *GetPlatformEvent(const CSyncEvent &se) {
  return (CPlatformEvent *)__atomic_load_n(&se.se_hEvent, __ATOMIC_ACQUIRE);
}

void *CSyncEvent::Create(ULONG ulFlags) {
  se_ulFlags = ulFlags;
  CPlatformEvent *ppe = new (std::nothrow) CPlatformEvent(
    (ulFlags & SEF_MANUALRESET) != 0, (ulFlags & SEF_INITIALLYSIGNALED) != 0);
  __atomic_store_n(&se_hEvent, (void *)ppe, __ATOMIC_RELEASE);
  return ppe;
}

BOOL CSyncEvent::Set(void) {
  CPlatformEvent *ppe = GetPlatformEvent(*this);
  if (ppe == nullptr) return FALSE;
  ppe->Set();
  return TRUE;
}

BOOL CSyncEvent::Reset(void) {
  CPlatformEvent *ppe = GetPlatformEvent(*this);
  if (ppe == nullptr) return FALSE;
  ppe->Reset();
  return TRUE;
}

ULONG CSyncEvent::Wait(void) {
  CPlatformEvent *ppe = GetPlatformEvent(*this);
  if (ppe == nullptr) return SE_WAIT_FAILED;
  ppe->Wait();
  return 0;
}

BOOL CSyncEvent::Close(void) {
  void *pv = __atomic_exchange_n(&se_hEvent, nullptr, __ATOMIC_ACQ_REL);
  if (pv == nullptr) return FALSE;
  delete (CPlatformEvent *)pv;
  return TRUE;
}

// The lock's event, made by whichever thread needs it first: a waiter and the
// releaser that signals it may both get here, and both end up with the one
// event that was installed.
static CPlatformEvent *GetLockEvent(CSyncEvent &se) {
  CPlatformEvent *ppe = GetPlatformEvent(se);
  if (ppe != nullptr) return ppe;
  CPlatformEvent *ppeNew = new CPlatformEvent(FALSE, FALSE);
  void *pvExpected = nullptr;
  if (__atomic_compare_exchange_n(&se.se_hEvent, &pvExpected, (void *)ppeNew, false,
                                  __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    return ppeNew;
  }
  delete ppeNew;
  return (CPlatformEvent *)pvExpected;
}

void CSyncMutex::Setup(void) {
  sm_slCounter = -1;
  sm_ulOwner = 0;
  sm_slDepth = 0;
  if (GetPlatformEvent(sm_seEvent) == nullptr) sm_seEvent.Create(0);
}

// The counter is the only word that threads race on; the owner is read by
// threads that do not hold the lock, so it is stored and loaded atomically
// (relaxed: a thread can only ever find its own id there while it holds the
// lock, because it clears the owner before its final release). The depth is
// touched by the holder alone. The counter's acquire/release and the event
// order each holder's work before the next holder's.

// While the C library knows of no second thread in the process (its flag
// falls at the first thread creation, a library's own threads included), no
// other thread can touch the counter, so plain arithmetic gives the same
// result without the cost of a locked instruction.
static inline SLONG AddToCounter(SLONG *pslCounter, SLONG slDelta) {
  if (__libc_single_threaded) return *pslCounter += slDelta;
  return __atomic_add_fetch(pslCounter, slDelta, __ATOMIC_ACQ_REL);
}

void CSyncMutex::Lock(void) {
  const ULONG ulMe = pltGetCurrentThreadId();
  if (AddToCounter(&sm_slCounter, 1) != 0) {
    // Held: by this thread (a recursive acquisition) or by another one.
    if (__atomic_load_n(&sm_ulOwner, __ATOMIC_RELAXED) == ulMe) {
      sm_slDepth++;
      return;
    }
    // The holder's final release signals the event once for each waiter.
    GetLockEvent(sm_seEvent)->Wait();
  }
  sm_slDepth = 1;
  __atomic_store_n(&sm_ulOwner, ulMe, __ATOMIC_RELAXED);
}

void CSyncMutex::Unlock(void) {
  if (--sm_slDepth > 0) {
    AddToCounter(&sm_slCounter, -1);  // still held
    return;
  }
  __atomic_store_n(&sm_ulOwner, 0, __ATOMIC_RELAXED);
  if (AddToCounter(&sm_slCounter, -1) >= 0) {
    GetLockEvent(sm_seEvent)->Set();  // someone waits: release exactly one
  }
}

SLONG thrInterlockedIncrement(volatile SLONG *pslCounter) {
  return __atomic_add_fetch(pslCounter, 1, __ATOMIC_SEQ_CST);
}

SLONG thrInterlockedDecrement(volatile SLONG *pslCounter) {
  return __atomic_sub_fetch(pslCounter, 1, __ATOMIC_SEQ_CST);
}

ULONG thrGetCurrentThreadID(void) {
  if (thrGetMainThreadID() == THR_NO_THREAD_ID) return THR_NO_THREAD_ID;
  return pltGetCurrentThreadId();
}
