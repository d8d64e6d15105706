#pragma once
// Process-wide thread bookkeeping: the main thread's registration, the count
// of background threads that are running work (with the idle event that
// follows it), the list of live engine threads and the one routine that
// creates them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Sync/Sync.h"
#include <pthread.h>

class CExecutionEnvironmentSet;

// The main-thread id while no main thread is registered.
#define THR_NO_THREAD_ID 0xFFFFFFFFUL

// ---- the main thread

// Records the calling thread's system id as the main thread's. Start of the
// service "MultiThreading_System" (level 0 of "Group.Application"); before
// that (and after the main thread unregisters) the id is -1.
void thrRegisterMainThread(void);
// Sets the main-thread id back to -1.
void thrUnregisterMainThread(void);
// The recorded main-thread id; THR_NO_THREAD_ID while none is registered.
ULONG thrGetMainThreadID(void);
// Whether the calling thread is the registered main thread (false while none
// is registered).
BOOL thrIsMainThread(void);
// -1 until the main thread registers (and after it unregisters); otherwise the
// calling thread's system id.
ULONG thrGetCurrentThreadID(void);

// ---- the active-thread count

// The count of background threads that are running work: a thread is
// counted before it is released to run a unit, and uncounted only after it has
// finished the unit. Both return the new count. Changed under the creation
// lock; the idle event is reset when the count rises from 0 and set when it
// falls to 0.
SLONG thrCountActiveThread(void);
SLONG thrUncountActiveThread(void);
// Read without a lock.
SLONG thrGetActiveThreadCount(void);
// A thread that ends its work: the count drops, signalling the idle event at 0.
void thrOnThreadExit(void);
// The lock under which the count changes (the creation lock): who holds it
// keeps every background thread from starting a unit.
CSyncMutex &thrGetActivityGate(void);
// The idle event: manual reset, signalled while the count is 0. Wait on it to
// let every background thread finish its unit.
CSyncEvent &thrGetIdleEvent(void);

// ---- thread records and the thread list

// One per created thread. Referenced by the thread itself until it ends and by
// its creator until the creator lets go (thrReleaseThreadRecord or
// thrJoinThread); the last one frees it.
struct SThreadRecord {
  volatile SLONG tr_slCounted;     // 1 while the thread adds to the active count
  ULONG tr_ulThreadID;             // system id, known once thrCreateThread returns
  pthread_t tr_hThread;
  volatile SLONG tr_ctReferences;
  CSyncEvent tr_seStarted;         // manual reset, set once the id is known
  CSyncEvent tr_seEnded;           // manual reset, set when the thread has ended
};

// The body of a thread, called with the thread object it was created with.
typedef void (*FThreadBody)(void *pvThreadObject);

// Creates a thread that runs the body with the thread object, inside a copy
// of the given environment set (null: none beyond its base set). The thread
// starts counted as active; it takes itself off the count when the body
// returns. Logs "Created thread %1.\n" with the new thread's id and returns
// its record, which the caller holds one reference to. A thread the system
// refuses to create is a fatal error, like running out of memory.
SThreadRecord *thrCreateThread(CExecutionEnvironmentSet *pees, void *pvThreadObject, FThreadBody pfBody);
// Adds a reference to a record (so that it can be joined later); returns it.
SThreadRecord *thrReferenceThreadRecord(SThreadRecord *ptr);
// Lets go of a reference; the last one frees the record. Null is ignored.
void thrReleaseThreadRecord(SThreadRecord *ptr);
// Waits until the thread has ended (its body returned and it left the thread
// list), then lets go of the caller's reference. A thread cannot join itself:
// that trips the code guard and only lets go of the reference.
void thrJoinThread(SThreadRecord *ptr);
// The record of the calling thread; null for a thread not made by
// thrCreateThread (the main thread among them).
SThreadRecord *thrGetCurrentThreadRecord(void);

// Marking a thread counted: under the creation lock, when its flag is 0, set
// it and count the thread active. Uncounting is the reverse. Null ignored.
void thrMarkThreadCounted(SThreadRecord *ptr);
void thrUncountThread(SThreadRecord *ptr);

// The number of live engine threads (the thread list's length).
INDEX thrGetThreadCount(void);

// Sleeps for the seconds, the fraction of a millisecond cut off; a negative
// time just yields.
void thrSleep(FLOAT fSeconds);

// The calling thread's stock-operation flag: set to 1 while the thread
// copies or deletes worlds and resources, and restored to its previous
// value afterwards.
ULONG *thrGetStockOperationFlag(void);

// ---- services

// Start of the service "MultiThreading": makes the idle event up front (it
// also comes on first use; the creation lock needs no set-up). The service
// has no stop operation.
void svcStartMultiThreading(void);
// Stop of the service "MultiThreading_System": with threads still alive logs
// an error and keeps the main thread registered; otherwise unregisters it.
void svcStopMultiThreadingSystem(void);
