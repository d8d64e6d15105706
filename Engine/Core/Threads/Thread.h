#pragma once
// Long-lived background threads. A CBaseThread sleeps until its owner gives
// it one unit of work (Wake), runs it (Run), and sleeps again; it counts as
// active from the wake until the unit is finished. Stopping it makes the
// thread call Destroy on itself and end.
//
//   CMyThread *pth = new (pdtMyThread) CMyThread;
//   pth->Start("MyThread");      // returns once the thread waits for work
//   pth->Wake();                 // one unit
//   pth->WaitForUnit();
//   pth->StopAndJoin();          // Destroy ran (the default deletes it)

#include "Engine/Base/Sync/Sync.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Memory/Object.h"
#include <sched.h>

// Thread priorities by number; any other number is normal.
#define THR_PRIORITY_BELOWNORMAL  0
#define THR_PRIORITY_NORMAL       1
#define THR_PRIORITY_ABOVENORMAL  2
#define THR_PRIORITY_TIMECRITICAL 3
#define THR_PRIORITY_IDLE         4

// How strictly background threads are bound to processors, clamped to 0..2
// when used: 0 every processor; 1 every processor (the system has no ideal
// processor to prefer); 2 only the chosen processor. Saved console variable.
extern INDEX thr_iAffinityStrictness;

// The hand-over between a thread's owner and the thread. Referenced by the
// thread object and, while it signals, by an owner that stops the thread:
// the thread may delete its object the moment it sees the signal.
struct SThreadControl {
  volatile SLONG tc_ctReferences;
  volatile SLONG tc_slQuit;
  SLONG tc_ctRuns;            // units run so far
  CSyncEvent tc_seGo;         // auto reset: passes exactly one unit
  CSyncEvent tc_seDone;       // manual reset: set while no unit is pending
  CSyncEvent tc_seReady;      // manual reset: start-up handshake
  SThreadRecord *tc_ptr;      // the creator's reference; null until started
};

class CBaseThread : public CObject {
public:
  SThreadControl *bt_ptc;

  // The control record, zeroed, with no event made yet.
  CBaseThread();
  // Lets go of the control record (the last user closes its events and lets
  // go of the thread record).
  ~CBaseThread() override;
  CBaseThread(const CBaseThread &) = delete;
  CBaseThread &operator=(const CBaseThread &) = delete;

  // One unit of work, on the thread.
  virtual void Run(void) = 0;
  // Called on the thread itself once it is told to quit; the default deletes
  // the object through its data type.
  virtual void Destroy(void);

  // Makes the events, creates and names the thread, and returns once the
  // thread waits for work, uncounted. A thread starts once.
  void Start(const char *strName);
  // Gives the thread one unit: resets done, counts it active, sets go. Wakes
  // that come while a unit runs add up to one further unit.
  void Wake(void);
  // Waits until the current unit (if any) is done.
  void WaitForUnit(void);
  // Waits for the current unit, then tells the thread to quit; the thread
  // calls Destroy and ends. The object must not be used afterwards.
  void Stop(void);
  // Stop, then wait until the thread has ended.
  void StopAndJoin(void);

  SThreadRecord *GetThreadRecord(void) const { return bt_ptc->tc_ptr; }
  INDEX GetRunCount(void) const { return bt_ptc->tc_ctRuns; }
};

// Names a thread (null: the calling thread) for debuggers and process
// listings (the system keeps 15 bytes) and logs "Thread %1 named '%2'.\n".
void thrSetThreadName(SThreadRecord *ptr, const char *strName);
// Sets a thread's (null: the calling thread's) priority by number. A priority
// the process may not take leaves the thread where it was.
void thrSetThreadPriority(SThreadRecord *ptr, INDEX iPriority);
// Binds a thread (null: the calling thread) to the iIndex-th processor of the
// process's mask, as strictly as thr_iAffinityStrictness says; an index that
// is negative or beyond the processors leaves it on the whole mask.
void thrSetThreadAffinity(SThreadRecord *ptr, INDEX iIndex);
// The processors in the process's affinity mask (as it was at start-up).
INDEX thrGetProcessorCount(void);
// The mask thrSetThreadAffinity binds to, from the process's mask.
void thrComputeAffinityMask(const cpu_set_t &csProcess, INDEX iStrictness, INDEX iIndex, cpu_set_t &csResult);
