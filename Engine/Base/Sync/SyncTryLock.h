#pragma once
// Taking a recursive lock without waiting: for a caller that must never
// block on the lock (a log listener running on any thread while the lock's
// holder may be waiting for that thread's log lock).

#include "Engine/Base/Sync/Sync.h"

// Takes the lock when it is free or already the caller's; never waits.
// FALSE when another thread holds it (or is about to). Release with Unlock.
inline BOOL syncTryLock(CSyncMutex &sm) {
  const ULONG ulMe = pltGetCurrentThreadId();
  if (__atomic_load_n(&sm.sm_ulOwner, __ATOMIC_RELAXED) == ulMe) {
    syncAddToCounter(&sm.sm_slCounter, 1);
    sm.sm_slDepth++;
    sm.sm_ctAcquisitions++;
    return TRUE;
  }
  // The same step from -1 (free, nobody waiting) to 0 that Lock takes.
  SLONG slFree = -1;
  if (__libc_single_threaded ? (sm.sm_slCounter == -1 ? (sm.sm_slCounter = 0, true) : false)
                             : __atomic_compare_exchange_n(&sm.sm_slCounter, &slFree, 0, false, __ATOMIC_ACQUIRE,
                                                           __ATOMIC_RELAXED)) {
    sm.sm_slDepth = 1;
    __atomic_store_n(&sm.sm_ulOwner, ulMe, __ATOMIC_RELAXED);
    sm.sm_ctAcquisitions++;
    return TRUE;
  }
  return FALSE;
}
