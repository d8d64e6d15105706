#pragma once
// Process-wide thread bookkeeping: the main thread's registration and the
// count of background threads that are running work.
//
// This is the least part of it; thread creation, the thread list, the idle
// event and the creation lock come with the engine's threads.

#include "Engine/Base/Types.h"

// The main-thread id while no main thread is registered.
#define THR_NO_THREAD_ID 0xFFFFFFFFUL

// Records the calling thread's system id as the main thread's. Done by the
// start of the multi-threading service when the application group reaches
// level 0; before that (and after thrUnregisterMainThread) the id is -1.
void thrRegisterMainThread(void);
// Sets the main-thread id back to -1. The service's stop operation calls this
// once no other engine thread is left.
void thrUnregisterMainThread(void);
// The recorded main-thread id; THR_NO_THREAD_ID while none is registered.
ULONG thrGetMainThreadID(void);
// Whether the calling thread is the registered main thread (false while none
// is registered).
BOOL thrIsMainThread(void);

// The count of background threads that are running: a thread is counted (with
// an interlocked increment) before it is released to run a unit of work, and
// uncounted only after it has finished the unit. Both return the new count.
SLONG thrCountActiveThread(void);
SLONG thrUncountActiveThread(void);
// Read without a lock; exact only while no thread is being counted or
// uncounted.
SLONG thrGetActiveThreadCount(void);
