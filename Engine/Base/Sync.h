#pragma once
// Events and the recursive lock that every shared structure of the engine
// carries. The lock never spins: contention waits on its auto-reset event.

#include "Engine/Base/Types.h"

// Bits of CSyncEvent's flags.
#define SEF_MANUALRESET      (1UL << 0)
#define SEF_INITIALLYSIGNALED (1UL << 1)

class CSyncEvent {
public:
  ULONG se_ulFlags = 0;       // flags given at creation
  void *se_hEvent = nullptr;  // platform event, null when there is none

  CSyncEvent() = default;
  CSyncEvent(const CSyncEvent &) = delete;
  CSyncEvent &operator=(const CSyncEvent &) = delete;

  void *Create(ULONG ulFlags);
  BOOL Set(void);
  BOOL Reset(void);
  // Waits without a time-out; returns 0 when the event was signalled.
  ULONG Wait(void);
  // False when there was no event to close.
  BOOL Close(void);
};

// Recursive lock: counter -1 when free, +1 per acquisition (recursive ones
// included), so after a full release a value >= 0 means threads are waiting.
class CSyncMutex {
public:
  SLONG sm_slCounter = -1;
  ULONG sm_ulOwner = 0;
  SLONG sm_slDepth = 0;
  CSyncEvent sm_seEvent;

  // Counter -1, owner 0, depth 0, the auto-reset event created not signalled.
  void Setup(void);
  void Lock(void);
  void Unlock(void);
};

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

SLONG thrInterlockedIncrement(volatile SLONG *pslCounter);
SLONG thrInterlockedDecrement(volatile SLONG *pslCounter);
// -1 until the main thread registers (and after it unregisters); otherwise the
// calling thread's system id.
ULONG thrGetCurrentThreadID(void);
