#include "Engine/Base/Sync/Sync.h"
#include "Platform/PlatformEvent.h"
#include "Platform/Threads/PlatformThread.h"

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

ULONG CSyncEvent::WaitWatching(ULONG ulMicroseconds) {
  CPlatformEvent *ppe = GetPlatformEvent(*this);
  if (ppe == nullptr) return SE_WAIT_FAILED;
  ppe->WaitWatching(ulMicroseconds);
  return 0;
}

ULONG CSyncEvent::WaitSleeping(void) {
  CPlatformEvent *ppe = GetPlatformEvent(*this);
  if (ppe == nullptr) return SE_WAIT_FAILED;
  ppe->WaitSleeping();
  return 0;
}

BOOL CSyncEvent::IsSet(void) {
  CPlatformEvent *ppe = GetPlatformEvent(*this);
  if (ppe == nullptr) return FALSE;
  if (ppe->WaitFor(0) != PLT_WAIT_SIGNALLED) return FALSE;
  if (!ppe->IsManualReset()) ppe->Set();
  return TRUE;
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

// How long a thread that finds the lock held by another one watches for it
// to become free before it joins the waiters. While it watches it is not a
// waiter: it is not counted, no release signals it, and it takes the lock
// only when the lock is entirely free (nobody holds it, nobody waits), so
// the waiters are still served one per release.
// Measured on a short critical section with two and four threads: without
// the watch every contended acquisition became a hand-over through the event
// (3.7x and 12x the time of std::mutex); with it, a thread that releases and
// comes back keeps the lock while the others watch, as with std::mutex. The
// budget is in pauses (some tens of microseconds on current processors).
#define SM_SPINROUNDS 2000
#define SM_MAXBACKOFF 64

static inline void CpuPause(void) {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  __asm__ __volatile__("yield");
#endif
}

// Held: by this thread (a recursive acquisition) or by another one, whose
// final release signals the event once for each waiter.
void CSyncMutex::LockContended(ULONG ulMe) {
  if (__atomic_load_n(&sm_ulOwner, __ATOMIC_RELAXED) == ulMe) {
    syncAddToCounter(&sm_slCounter, 1);
    sm_slDepth++;
    sm_ctAcquisitions++;
    return;
  }
  // The watch backs off (more pauses between looks, up to a limit), so the
  // watchers leave the counter's cache line to the holder.
  INDEX ctPauses = 1;
  for (INDEX iSpent = 0; iSpent < SM_SPINROUNDS; iSpent += ctPauses) {
    for (INDEX i = 0; i < ctPauses; i++) CpuPause();
    if (ctPauses < SM_MAXBACKOFF) ctPauses *= 2;
    SLONG slFree = -1;
    if (__atomic_load_n(&sm_slCounter, __ATOMIC_RELAXED) == -1
        && __atomic_compare_exchange_n(&sm_slCounter, &slFree, 0, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED)) {
      sm_slDepth = 1;
      __atomic_store_n(&sm_ulOwner, ulMe, __ATOMIC_RELAXED);
      sm_ctAcquisitions++;
      return;
    }
  }
  // Join the waiters; the lock may have come free meanwhile (the counter
  // steps from -1 to 0), else the holder's final release signals.
  if (syncAddToCounter(&sm_slCounter, 1) != 0) GetLockEvent(sm_seEvent)->Wait();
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
