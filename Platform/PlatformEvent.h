#pragma once
// An event object: signalled or not, with auto or manual reset, and threads
// that wait for it to be signalled.
//
// - Auto reset: one waiter that sees the event signalled takes the signal and
//   the event is unsignalled again; each Set() releases at most one waiter, and
//   a Set() with nobody waiting leaves the event signalled for the next one.
//   Setting an event that is already signalled changes nothing.
// - Manual reset: the event stays signalled, releasing every waiter, until
//   Reset().
//
// Built on the Linux futex, so an event is one small object that holds no
// system resource. A waiter first watches the event for a short while (a
// bounded number of rounds with the processor's pause), because a lock's
// holder usually signals within a few hundred cycles; only then does it go to
// sleep in the system. Set() enters the system only when a thread sleeps, so a
// hand-over to a watching thread costs no system call on either side. Events are
// made with plain `new` and never with the engine's memory manager, because
// the heap's own lock waits on one; the class takes its memory from the C heap
// itself, so that holds even where the global operator new is replaced. An event must not be deleted while another
// thread may still call into it. Which waiter an auto-reset event releases is
// not defined.

#include "Engine/Base/Types.h"
#include <new>

struct timespec;

// Wait results.
#define PLT_WAIT_SIGNALLED 0UL
#define PLT_WAIT_TIMEOUT   1UL
#define PLT_WAIT_FAILED    0xFFFFFFFFUL  // no event to wait for
// A time-out that never expires.
#define PLT_INFINITE       0xFFFFFFFFUL

class CPlatformEvent {
public:
  CPlatformEvent(BOOL bManualReset, BOOL bInitiallySignalled);
  CPlatformEvent(const CPlatformEvent &) = delete;
  CPlatformEvent &operator=(const CPlatformEvent &) = delete;

  // The C heap, whatever the global operator new does.
  static void *operator new(size_t size);
  static void *operator new(size_t size, const std::nothrow_t &) noexcept;
  static void operator delete(void *pv) noexcept;

  void Set(void);
  void Reset(void);
  // Waits without a time-out until the event is signalled (and takes the
  // signal when the event resets itself).
  void Wait(void);
  // Waits at most the given number of milliseconds (PLT_INFINITE: no limit; 0:
  // just looks). PLT_WAIT_SIGNALLED or PLT_WAIT_TIMEOUT.
  ULONG WaitFor(ULONG ulMilliseconds);
  // Waits like Wait, but watches the event for up to the given time before it
  // sleeps: the first half looking between pauses, the second half giving
  // the processor to whoever wants it between looks. For a thread that
  // expects the signal soon: a signal that comes while it watches costs
  // neither side a system call.
  void WaitWatching(ULONG ulMicroseconds);
  // Waits like Wait, but goes to sleep in the system at once without
  // watching: for a thread that has nothing to do until it is signalled
  // (an idle worker), which must not keep a processor busy.
  void WaitSleeping(void);
  // Whether the event is signalled at this moment (for tests and reports: the
  // answer may be stale as soon as it is given).
  BOOL IsSignalled(void) const;
  // Threads asleep in the system on the event, or about to be (as above).
  INDEX GetSleeperCount(void) const { return (INDEX)__atomic_load_n(&pe_ctSleepers, __ATOMIC_SEQ_CST); }
  BOOL IsManualReset(void) const { return pe_bManualReset; }

private:
  ULONG pe_ulSignalled;   // 1 signalled, 0 not; the futex word
  ULONG pe_ctSleepers;    // threads asleep in the system, or about to be
  BOOL pe_bManualReset;

  BOOL TryTake(void);
  BOOL SpinForSignal(void);
  BOOL WatchForSignal(ULONG ulMicroseconds);
  ULONG WaitUntil(const timespec *ptsDeadline, BOOL bWatchFirst = TRUE);
};
