#pragma once
// Task pools: named first-in, first-out queues of tasks served by the pool's
// own background threads, made on the first AddTask. A task belongs to the
// pool from AddTask until its Destroy runs after it was executed. Results go
// back through the tasks' own targets; the pool returns nothing.
//
//   CTaskPool *ptp = new (nullptr) CTaskPool;
//   ptp->Create();
//   ptp->Configure("ResourceLoader", 1, THR_PRIORITY_BELOWNORMAL, TRUE);
//   ptp->AddTask(new (pdtMyTask) CMyTask);
//   ...
//   ptp->Delete();   // runs what is queued, stops the threads, joins them
//
// A CBaseTaskEx remembers the execution environments of the code that made
// it (CaptureEnvironment) and runs its Execute inside them on the pool thread.

#include "Engine/Base/Containers/ListNode.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Core/Threads/Thread.h"
#include "Engine/Base/Memory/Object.h"

class CExecutionEnvironmentSet;
class CTaskPool;
class CTaskPoolImp;

class CBaseTask;

// A task's link in a pool's queue.
class CTaskLink : public CListNode {
public:
  CBaseTask *tl_ptask = nullptr;
};

class CBaseTask : public CObject {
public:
  // Link of the pool's queue.
  CTaskLink bt_tlQueue;
  // The pool whose queue holds the task; null while it is not queued.
  CTaskPoolImp *bt_ptpiQueued = nullptr;

  CBaseTask() { bt_tlQueue.tl_ptask = this; }
  CBaseTask(const CBaseTask &) = delete;
  CBaseTask &operator=(const CBaseTask &) = delete;
  // A task deleted while still queued leaves its queue.
  ~CBaseTask() override;

  // The work, on a thread of the pool.
  virtual void OnExecuteTask(CTaskPool *ptp) = 0;
  // Called after OnExecuteTask; deletes the task through its data type.
  virtual void Destroy(void);
};

class CBaseTaskEx : public CBaseTask {
public:
  BOOL btx_bCaptured = FALSE;
  CExecutionEnvironmentSet *btx_peesEnvironment = nullptr;  // owned

  // Deletes the captured set.
  ~CBaseTaskEx() override;

  // Copies the calling thread's current environment set into the task (a
  // set captured before is replaced).
  void CaptureEnvironment(void);
  // Runs Execute with the captured set pushed (when one was captured).
  void OnExecuteTask(CTaskPool *ptp) override;
  // The task's body.
  virtual void Execute(CTaskPool *ptp) = 0;
};

class CTaskPoolThread : public CBaseThread {
public:
  BOOL tpt_bIdle = TRUE;          // under tpt_smLock: sleeps and needs a wake
  CSyncMutex tpt_smLock;
  CTaskPool *tpt_ptpTaskPool = nullptr;

  CTaskPoolThread();
  ~CTaskPoolThread() override;
  CDataType *mdGetDataType(void) const override;

  // Drains the queue.
  void Run(void) override;
  // Detaches from the pool and deletes itself; the pool joins the thread.
  void Destroy(void) override;
  // The system id in the thread's record; a thread without a record gives
  // the main thread's id.
  ULONG GetThreadID(void) const;
};

class CTaskPoolImp : public CObject {
public:
  CSyncMutex tp_smQueueLock;
  CSyncMutex tp_smThreadLock;
  CTaskPool *tp_ptpOwner = nullptr;
  CString tp_strName;              // given to its threads
  INDEX tp_ctThreads = 0;          // maximum number of threads
  INDEX tp_iPriority = THR_PRIORITY_NORMAL;
  BOOL tp_bBindThreads = TRUE;     // thread i (from 1) on processor index i
  INDEX tp_ctTasks = 0;            // queued
  CListHead tp_lhTasks;
  CDynamicContainer<CTaskPoolThread> tp_ctptThreads;
  // Set once the pool stops its threads: no thread is started again.
  BOOL tp_bStopping = FALSE;

  CTaskPoolImp();
  // Closes the locks' events.
  ~CTaskPoolImp() override;
  CDataType *mdGetDataType(void) const override;
};

class CTaskPool : public CObject {
public:
  CTaskPoolImp *tp_ptpImp = nullptr;

  CTaskPool() = default;
  CTaskPool(const CTaskPool &) = delete;
  CTaskPool &operator=(const CTaskPool &) = delete;
  // Stops the threads (queued tasks run first), destroys tasks that no thread
  // ever took, and deletes the implementation.
  ~CTaskPool() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the implementation: no name, no threads, priority normal, bound.
  void Create(void);
  void Configure(const char *strName, INDEX ctMaxThreads, INDEX iPriority, BOOL bBindThreads);
  // Creates the threads up to the maximum, when there are none yet.
  void StartThreads(void);
  // Queues the task at the front (it runs next) and wakes a sleeping thread.
  // The pool owns the task now.
  void AddTask(CBaseTask *ptask);
  // The same, queued behind every queued task.
  void AppendTask(CBaseTask *ptask);
  // Moves a task that is still queued in this pool to the front; false when
  // it is no longer queued here.
  BOOL PromoteTask(CBaseTask *ptask);
  // Runs the front task on the calling thread (then destroys it); false when
  // the queue was empty.
  BOOL RunOneTask(void);
  // The system id of the pool's thread i; out of range trips the code guard
  // and gives -1.
  ULONG GetThreadID(INDEX iThread);
  // The first queued task, taken off the queue; null when there is none.
  CBaseTask *TakeTask(void);
  // Stops every thread, last first, and waits until each has ended. Tasks
  // queued before run first; the pool starts no threads afterwards.
  void StopThreads(void);
  // Deletes the pool through its data type.
  void Delete(void);

  INDEX GetTaskCount(void);
private:
  void QueueTask(CBaseTask *ptask, BOOL bFront);
public:
  INDEX GetThreadCount(void);
};
