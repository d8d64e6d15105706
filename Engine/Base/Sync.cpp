#include "Engine/Base/Sync.h"
#include "Engine/Core/ThreadRegistry.h"
#include "Platform/PlatformEvent.h"
#include "Platform/PlatformThread.h"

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

// Held: by this thread (a recursive acquisition) or by another one, whose
// final release signals the event once for each waiter.
void CSyncMutex::LockContended(ULONG ulMe) {
  if (__atomic_load_n(&sm_ulOwner, __ATOMIC_RELAXED) == ulMe) {
    sm_slDepth++;
    sm_ctAcquisitions++;
    return;
  }
  GetLockEvent(sm_seEvent)->Wait();
  sm_slDepth = 1;
  __atomic_store_n(&sm_ulOwner, ulMe, __ATOMIC_RELAXED);
  sm_ctAcquisitions++;
}

void CSyncMutex::WakeOneWaiter(void) {
  GetLockEvent(sm_seEvent)->Set();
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
