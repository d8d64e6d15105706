// Temporary single-threaded stand-in until the real primitives land.
#include "Engine/Base/Sync.h"

void *CSyncEvent::Create(ULONG ulFlags) { se_ulFlags = ulFlags; return nullptr; }
BOOL CSyncEvent::Set(void) { return TRUE; }
BOOL CSyncEvent::Reset(void) { return TRUE; }
ULONG CSyncEvent::Wait(void) { return 0; }
BOOL CSyncEvent::Close(void) { BOOL b = se_hEvent != nullptr; se_hEvent = nullptr; return b; }
void CSyncMutex::Setup(void) { sm_slCounter = -1; sm_ulOwner = 0; sm_slDepth = 0; sm_seEvent.Create(0); }
void CSyncMutex::Lock(void) { sm_slCounter++; sm_slDepth++; }
void CSyncMutex::Unlock(void) { sm_slCounter--; sm_slDepth--; }
SLONG thrInterlockedIncrement(volatile SLONG *p) { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
SLONG thrInterlockedDecrement(volatile SLONG *p) { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }
ULONG thrGetCurrentThreadID(void) { return (ULONG)-1; }
