#pragma once
// Events and the recursive lock that every shared structure of the engine
// carries. A thread that finds the lock held first watches it for a short,
// bounded while and takes it if it comes entirely free; else it joins the
// waiters on the lock's auto-reset event, whose wait also watches briefly
// before it sleeps (Platform/PlatformEvent.h).

#include "Engine/Base/Types.h"
#include "Platform/Threads/PlatformThread.h"
#include <sys/single_threaded.h>

// Bits of CSyncEvent's flags.
#define SEF_MANUALRESET      (1UL << 0)
#define SEF_INITIALLYSIGNALED (1UL << 1)

// Result of CSyncEvent::Wait when there is no event to wait for.
#define SE_WAIT_FAILED 0xFFFFFFFFUL

// An event: signalled or not, auto or manual reset (see
// Platform/PlatformEvent.h for what each kind releases).
class CSyncEvent {
public:
  ULONG se_ulFlags = 0;       // flags given at creation
  void *se_hEvent = nullptr;  // platform event, null when there is none

  CSyncEvent() = default;
  CSyncEvent(const CSyncEvent &) = delete;
  CSyncEvent &operator=(const CSyncEvent &) = delete;

  // Stores the flags and makes the platform event: manual reset with
  // SEF_MANUALRESET, signalled at once with SEF_INITIALLYSIGNALED. Returns the
  // handle; a failed creation leaves it null. Creating over a live handle
  // replaces it without closing it.
  void *Create(ULONG ulFlags);
  // False when there is no event.
  BOOL Set(void);
  BOOL Reset(void);
  // Waits without a time-out; returns 0 when the event was signalled and
  // SE_WAIT_FAILED at once when there is no event.
  ULONG Wait(void);
  // The same, watching the event for up to the given time before it sleeps
  // (see CPlatformEvent::WaitWatching).
  ULONG WaitWatching(ULONG ulMicroseconds);
  // The same, asleep in the system at once (see CPlatformEvent::WaitSleeping).
  ULONG WaitSleeping(void);
  // Tests the event without waiting; FALSE when there is none. An auto-reset
  // event found set is set again, so the test takes no signal away.
  BOOL IsSet(void);
  // False when there was no event to close. Nobody may wait on or set the
  // event while it is closed.
  BOOL Close(void);
};

// Recursive lock: counter -1 when free, +1 per acquisition (recursive ones
// included), so after a full release a value >= 0 means threads are waiting.
//
// - Safe with any threads, counted engine threads or not (a library's own
//   thread, such as an audio callback, may take the heap lock while no engine
//   thread runs): the counter always changes with atomic operations, and the
//   owner is always the calling thread's real system id (never
//   the core's thrGetCurrentThreadID, which reads -1 before the main thread
//   registers).
// - Uncontended Lock()/Unlock() is one atomic increment/decrement and two
//   plain stores, inlined at the caller; the system is entered only to sleep,
//   or to wake a waiter that sleeps.
// - Setup() is optional. A lock with the default initialisers (which are
//   constant, so a static lock works before any constructor runs) makes its
//   event on first contention, race-free, with plain `new` (never the engine
//   heap). Setup() makes the event up front. The event is never closed by the
//   lock: a lock that lives to the end of the program keeps it.
// - Only the holder unlocks; nothing verifies it. Which waiter gets the lock
//   next is not defined.
class CSyncMutex {
public:
  SLONG sm_slCounter = -1;
  ULONG sm_ulOwner = 0;      // holder's system thread id, 0 when free
  SLONG sm_slDepth = 0;      // acquisitions by the holder
  CSyncEvent sm_seEvent;     // auto reset, not signalled at creation
  // Acquisitions so far, recursive ones included (statistics: counted by the
  // holder, so it needs no atomic operation; read it as a hint).
  ULONG sm_ctAcquisitions = 0;

  // Counter -1, owner 0, depth 0, the auto-reset event created not signalled
  // (an event the lock already has is kept). Not while the lock is in use.
  void Setup(void);
  inline void Lock(void);
  inline void Unlock(void);

private:
  void LockContended(ULONG ulMe);
  void WakeOneWaiter(void);
};

// The counter is the only word that threads race on; the owner is read by
// threads that do not hold the lock, so it is stored and loaded atomically
// (relaxed: a thread can only ever find its own id there while it holds the
// lock, because it clears the owner before its final release). The depth is
// touched by the holder alone. The counter's acquire/release and the event
// order each holder's work before the next holder's.
//
// While the C library knows of no second thread in the process (its flag
// falls at the first thread creation, a library's own threads included), no
// other thread can touch the counter, so plain arithmetic gives the same
// result without the cost of a locked instruction.
inline SLONG syncAddToCounter(SLONG *pslCounter, SLONG slDelta) {
  if (__libc_single_threaded) return *pslCounter += slDelta;
  return __atomic_add_fetch(pslCounter, slDelta, __ATOMIC_ACQ_REL);
}

inline void CSyncMutex::Lock(void) {
  const ULONG ulMe = pltGetCurrentThreadId();
  // A free lock (counter -1, nobody waiting) is taken by the step from -1 to
  // 0, the same counter change an increment makes there.
  SLONG slFree = -1;
  if (__builtin_expect(__libc_single_threaded ? (sm_slCounter == -1 ? (sm_slCounter = 0, true) : false)
                       : __atomic_compare_exchange_n(&sm_slCounter, &slFree, 0, false,
                                                     __ATOMIC_ACQUIRE, __ATOMIC_RELAXED), 1)) {
    sm_slDepth = 1;
    __atomic_store_n(&sm_ulOwner, ulMe, __ATOMIC_RELAXED);
    sm_ctAcquisitions++;
    return;
  }
  LockContended(ulMe);
}

inline void CSyncMutex::Unlock(void) {
  if (--sm_slDepth > 0) {
    syncAddToCounter(&sm_slCounter, -1);  // still held
    return;
  }
  __atomic_store_n(&sm_ulOwner, 0, __ATOMIC_RELAXED);
  if (__builtin_expect(syncAddToCounter(&sm_slCounter, -1) >= 0, 0)) {
    WakeOneWaiter();  // someone waits: release exactly one
  }
}

// Holds a lock for the lifetime of a scope, so every path releases it.
class CSyncLock {
public:
  explicit CSyncLock(CSyncMutex &sm) : sl_psm(&sm) { sl_psm->Lock(); }
  ~CSyncLock() { sl_psm->Unlock(); }
  CSyncLock(const CSyncLock &) = delete;
  CSyncLock &operator=(const CSyncLock &) = delete;
private:
  CSyncMutex *sl_psm;
};

// Atomic (sequentially consistent) increment and decrement; the new value.
SLONG thrInterlockedIncrement(volatile SLONG *pslCounter);
SLONG thrInterlockedDecrement(volatile SLONG *pslCounter);
