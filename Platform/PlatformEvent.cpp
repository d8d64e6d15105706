#include "Platform/PlatformEvent.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

// Sleeps while *pul is ulExpected, until woken, interrupted or (when a
// deadline is given) the absolute monotonic deadline has passed.
static void FutexWait(ULONG *pul, ULONG ulExpected, const timespec *ptsDeadline) {
  // FUTEX_WAIT_BITSET takes an absolute time on the monotonic clock.
  syscall(SYS_futex, pul, FUTEX_WAIT_BITSET_PRIVATE, ulExpected, ptsDeadline, nullptr,
          FUTEX_BITSET_MATCH_ANY);
}

static void FutexWake(ULONG *pul, int ctThreads) {
  syscall(SYS_futex, pul, FUTEX_WAKE_PRIVATE, ctThreads, nullptr, nullptr, 0);
}

void *CPlatformEvent::operator new(size_t size) {
  void *pv = std::malloc(size);
  if (pv == nullptr) throw std::bad_alloc();
  return pv;
}

void *CPlatformEvent::operator new(size_t size, const std::nothrow_t &) noexcept {
  return std::malloc(size);
}

void CPlatformEvent::operator delete(void *pv) noexcept { std::free(pv); }

CPlatformEvent::CPlatformEvent(BOOL bManualReset, BOOL bInitiallySignalled)
  : pe_ulSignalled(bInitiallySignalled ? 1 : 0), pe_ctSleepers(0),
    pe_bManualReset(bManualReset ? TRUE : FALSE) {}

// Every access to the signalled word and to the sleeper count is sequentially
// consistent: Set() stores the signal and then reads the sleeper count, a
// sleeper counts itself and then reads the signal, so at least one of the two
// sees the other and no wake-up is lost. A thread that only watches the word
// is not counted: it sees the signal without being woken.

void CPlatformEvent::Set(void) {
  if (__atomic_exchange_n(&pe_ulSignalled, 1, __ATOMIC_SEQ_CST) == 1) {
    return;  // already signalled: whoever signalled it woke the waiters
  }
  if (__atomic_load_n(&pe_ctSleepers, __ATOMIC_SEQ_CST) != 0) {
    FutexWake(&pe_ulSignalled, pe_bManualReset ? INT_MAX : 1);
  }
}

void CPlatformEvent::Reset(void) {
  __atomic_store_n(&pe_ulSignalled, 0, __ATOMIC_SEQ_CST);
}

BOOL CPlatformEvent::IsSignalled(void) const {
  return __atomic_load_n(&pe_ulSignalled, __ATOMIC_SEQ_CST) != 0;
}

// Takes the signal if there is one: an auto-reset event is unsignalled by the
// one waiter that takes it, a manual-reset event stays signalled.
BOOL CPlatformEvent::TryTake(void) {
  if (pe_bManualReset) return __atomic_load_n(&pe_ulSignalled, __ATOMIC_SEQ_CST) != 0;
  ULONG ulExpected = 1;
  return __atomic_compare_exchange_n(&pe_ulSignalled, &ulExpected, 0, false,
                                     __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}

static BOOL DeadlinePassed(const timespec &tsDeadline) {
  timespec tsNow;
  clock_gettime(CLOCK_MONOTONIC, &tsNow);
  return tsNow.tv_sec > tsDeadline.tv_sec
      || (tsNow.tv_sec == tsDeadline.tv_sec && tsNow.tv_nsec >= tsDeadline.tv_nsec);
}

// How long a waiter watches before it sleeps: long enough to cover a short
// critical section of a lock's holder, short enough that a waiter on a busy
// machine gives its processor back soon.
#define PE_SPINROUNDS 200

static inline void CpuPause(void) {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  __asm__ __volatile__("yield");
#endif
}

// Watches the signalled word for a bounded number of rounds; takes the
// signal when it comes.
BOOL CPlatformEvent::SpinForSignal(void) {
  for (INDEX i = 0; i < PE_SPINROUNDS; i++) {
    if (__atomic_load_n(&pe_ulSignalled, __ATOMIC_RELAXED) != 0 && TryTake()) return TRUE;
    CpuPause();
  }
  return FALSE;
}

static UQUAD MonotonicNanoseconds(void) {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (UQUAD)ts.tv_sec * 1000000000ULL + (UQUAD)ts.tv_nsec;
}

// Looks at the clock once per this many looks at the word.
#define PE_WATCHROUNDS 64

BOOL CPlatformEvent::WatchForSignal(ULONG ulMicroseconds) {
  const UQUAD uqStart = MonotonicNanoseconds();
  const UQUAD uqYieldFrom = uqStart + (UQUAD)ulMicroseconds * 500;
  const UQUAD uqEnd = uqStart + (UQUAD)ulMicroseconds * 1000;
  for (;;) {
    for (INDEX i = 0; i < PE_WATCHROUNDS; i++) {
      if (__atomic_load_n(&pe_ulSignalled, __ATOMIC_RELAXED) != 0 && TryTake()) return TRUE;
      CpuPause();
    }
    const UQUAD uqNow = MonotonicNanoseconds();
    if (uqNow >= uqEnd) return FALSE;
    if (uqNow >= uqYieldFrom) sched_yield();
  }
}

void CPlatformEvent::WaitWatching(ULONG ulMicroseconds) {
  if (TryTake()) return;
  if (ulMicroseconds > 0 && WatchForSignal(ulMicroseconds)) return;
  WaitUntil(nullptr);
}

ULONG CPlatformEvent::WaitUntil(const timespec *ptsDeadline, BOOL bWatchFirst) {
  if (bWatchFirst && SpinForSignal()) return PLT_WAIT_SIGNALLED;
  __atomic_add_fetch(&pe_ctSleepers, 1, __ATOMIC_SEQ_CST);
  ULONG ulResult = PLT_WAIT_SIGNALLED;
  // A woken waiter always tries to take the signal before it looks at the
  // clock, so a wake-up that coincides with the time-out is not lost.
  while (!TryTake()) {
    if (ptsDeadline != nullptr && DeadlinePassed(*ptsDeadline)) {
      ulResult = PLT_WAIT_TIMEOUT;
      break;
    }
    FutexWait(&pe_ulSignalled, 0, ptsDeadline);
  }
  __atomic_sub_fetch(&pe_ctSleepers, 1, __ATOMIC_SEQ_CST);
  return ulResult;
}

void CPlatformEvent::Wait(void) {
  if (TryTake()) return;
  WaitUntil(nullptr);
}

void CPlatformEvent::WaitSleeping(void) {
  if (TryTake()) return;
  WaitUntil(nullptr, FALSE);
}

ULONG CPlatformEvent::WaitFor(ULONG ulMilliseconds) {
  if (TryTake()) return PLT_WAIT_SIGNALLED;
  if (ulMilliseconds == 0) return PLT_WAIT_TIMEOUT;
  if (ulMilliseconds == PLT_INFINITE) return WaitUntil(nullptr);
  timespec tsDeadline;
  clock_gettime(CLOCK_MONOTONIC, &tsDeadline);
  tsDeadline.tv_sec += ulMilliseconds / 1000;
  tsDeadline.tv_nsec += (long)(ulMilliseconds % 1000) * 1000000L;
  if (tsDeadline.tv_nsec >= 1000000000L) {
    tsDeadline.tv_sec += 1;
    tsDeadline.tv_nsec -= 1000000000L;
  }
  return WaitUntil(&tsDeadline);
}
