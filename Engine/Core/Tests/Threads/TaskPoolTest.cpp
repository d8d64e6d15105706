/*
 * Drives a task pool with small recording tasks and checks order, counts, thread names and
 * shutdown. Tasks write into an SRecord from whichever thread runs them, and the test thread reads
 * it after waiting for a count to be reached or after the pool has been deleted. The record is
 * declared before the pool is made and must outlive it, since even a task dropped unrun still
 * counts its own destruction there. Pools with zero threads let a test work the queue itself.
 */
#include "Engine/Core/Threads/TaskPool.h"
#include "Engine/Core/Threads/LoadingTasks.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Tests/Threads/ThreadTestUtil.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Resources/LoadingJobs.h"
#include "Platform/Threads/PlatformThread.h"
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the tasks of one test did.
struct SRecord {
  // Guards r_aiOrder and r_strThreadName. The other fields are atomic, so a wait condition can
  // poll them without the lock.
  std::mutex r_mx;
  std::vector<INDEX> r_aiOrder;
  std::atomic<INDEX> r_ctExecuted{0};
  // Raised by the task's destructor, after its work. A test that waits for this count knows the
  // tasks have finished writing, which r_ctExecuted alone doesn't show.
  std::atomic<INDEX> r_ctDestroyed{0};
  std::atomic<ULONG> r_ulThreadId{0};
  std::string r_strThreadName;
};

class CTestTask : public CBaseTask {
public:
  INDEX tt_i;
  SRecord *tt_prec;
  // Owned by the test, which must keep it alive until the task has run.
  CPlatformEvent *tt_ppeHold = nullptr;  // waited for before the work
  // Tested for null only: the extra task goes to the pool that runs this one, passed to
  // OnExecuteTask.
  CTaskPool *tt_ptpFollowUp = nullptr;   // gets one more task

  CTestTask(INDEX i, SRecord *prec) : tt_i(i), tt_prec(prec) {}
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnExecuteTask(CTaskPool *ptp) override {
    // Waits before taking the lock, so a held task doesn't block others from recording.
    if (tt_ppeHold != nullptr) tt_ppeHold->Wait();
    {
      std::lock_guard<std::mutex> lg(tt_prec->r_mx);
      tt_prec->r_aiOrder.push_back(tt_i);
      // Linux thread names hold 15 characters and a terminator. The longest name checked here,
      // "ResourceLoader", has 14.
      char achName[16] = {};
      pltGetCurrentThreadName(achName, sizeof(achName));
      tt_prec->r_strThreadName = achName;
    }
    tt_prec->r_ulThreadId = pltGetCurrentThreadId();
    // The follow-up has index -1 and no follow-up of its own, so the chain ends after one step.
    if (tt_ptpFollowUp != nullptr) ptp->AppendTask(new (nullptr) CTestTask(-1, tt_prec));
    tt_prec->r_ctExecuted++;
  }
  ~CTestTask() override { tt_prec->r_ctDestroyed++; }
};

// Create comes before Configure, and the caller ends the pool with Delete. With ctThreads 0
// nothing runs until the test calls RunOneTask.
CTaskPool *NewPool(const char *strName, INDEX ctThreads) {
  CTaskPool *ptp = new (nullptr) CTaskPool;
  ptp->Create();
  ptp->Configure(strName, ctThreads, THR_PRIORITY_NORMAL, FALSE);
  return ptp;
}

}  // namespace

// Three tasks go in; one is destroyed while queued, one is taken out and one is left for Delete.
// That gives three destructions, no execution and a logged count of 1.
TEST(TaskPool, WithoutThreadsTasksStayQueuedAndAreDroppedWithThePool) {
  CLogLines ll;
  SRecord rec;
  const INDEX ctThreadsBefore = thrGetThreadCount();
  CTaskPool *ptp = NewPool("NoThreads", 0);
  CTestTask *ptaskFirst = new (nullptr) CTestTask(0, &rec);
  ptp->AppendTask(ptaskFirst);
  ptp->AppendTask(new (nullptr) CTestTask(1, &rec));
  ptp->AppendTask(new (nullptr) CTestTask(2, &rec));
  EXPECT_EQ(ptp->GetTaskCount(), 3);
  EXPECT_EQ(ptp->GetThreadCount(), 0);
  EXPECT_EQ(thrGetThreadCount(), ctThreadsBefore);

  // A queued task that is deleted leaves the queue.
  ptaskFirst->Destroy();
  EXPECT_EQ(ptp->GetTaskCount(), 2);
  // Task 0 has left the queue, so task 1 is now first. Taking it passes it to the caller, who has
  // to destroy it.
  CBaseTask *ptaskTaken = ptp->TakeTask();
  ASSERT_NE(ptaskTaken, nullptr);
  EXPECT_EQ(((CTestTask *)ptaskTaken)->tt_i, 1);
  ptaskTaken->Destroy();

  ptp->Delete();
  EXPECT_EQ(rec.r_ctExecuted.load(), 0);
  EXPECT_EQ(rec.r_ctDestroyed.load(), 3);
  EXPECT_TRUE(ll.Has("CTaskPool::~CTaskPool(): 1 tasks of pool 'NoThreads' were never run.\n"));
}

TEST(TaskPool, RunsTasksInOrderOnItsOwnNamedThread) {
  SRecord rec;
  // Thread counts are compared with a baseline, as other threads may already be listed.
  const INDEX ctThreadsBefore = thrGetThreadCount();
  CTaskPool *ptp = NewPool("OrderPool", 1);
  const INDEX ctTasks = 200;
  for (INDEX i = 0; i < ctTasks; i++) ptp->AppendTask(new (nullptr) CTestTask(i, &rec));
  EXPECT_EQ(ptp->GetThreadCount(), 1);
  EXPECT_EQ(thrGetThreadCount(), ctThreadsBefore + 1);
  ASSERT_TRUE(WaitUntilTrue([&] { return rec.r_ctDestroyed.load() == ctTasks; }));

  std::vector<INDEX> aiExpected;
  for (INDEX i = 0; i < ctTasks; i++) aiExpected.push_back(i);
  {
    std::lock_guard<std::mutex> lg(rec.r_mx);
    EXPECT_EQ(rec.r_aiOrder, aiExpected);
    EXPECT_EQ(rec.r_strThreadName, "OrderPool");
  }
  EXPECT_NE(rec.r_ulThreadId.load(), pltGetCurrentThreadId());
  // Once the queue is drained the thread sleeps uncounted.
  EXPECT_TRUE(WaitUntilTrue([] { return IsEventSet(thrGetIdleEvent()); }));
  // The last task is destroyed before its thread goes back to sleep, so the count is only read
  // after the idle event has been seen.
  EXPECT_EQ(thrGetActiveThreadCount(), 0);

  ptp->Delete();
  EXPECT_EQ(thrGetThreadCount(), ctThreadsBefore);
}

TEST(TaskPool, TaskAddedDuringADrainRunsInThatDrain) {
  SRecord rec;
  CPlatformEvent peHold(TRUE, FALSE);
  CTaskPool *ptp = NewPool("DrainPool", 1);
  CTestTask *ptaskFirst = new (nullptr) CTestTask(0, &rec);
  ptaskFirst->tt_ppeHold = &peHold;
  ptp->AppendTask(ptaskFirst);
  ptp->AppendTask(new (nullptr) CTestTask(1, &rec));
  ptp->AppendTask(new (nullptr) CTestTask(2, &rec));
  // Until this point task 0 can't finish, so the queue can't run dry before tasks 1 and 2 are in
  // it. Otherwise the thread might sleep between them and need another wake.
  peHold.Set();
  ASSERT_TRUE(WaitUntilTrue([&] { return rec.r_ctDestroyed.load() == 3; }));
  // One wake, one unit.
  EXPECT_EQ(ptp->tp_ptpImp->tp_ctptThreads[0]->GetRunCount(), 1);
  ptp->Delete();
}

// Producers on several threads, tasks that add tasks, and one or more pool
// threads: every task runs and is destroyed exactly once.
TEST(TaskPool, NoTaskIsLostUnderContention) {
  for (INDEX ctPoolThreads : {1, 3}) {
    SRecord rec;
    CTaskPool *ptp = NewPool("BusyPool", ctPoolThreads);
    const INDEX ctProducers = 4, ctPerProducer = 2000;
    std::vector<std::thread> athr;
    for (INDEX iProducer = 0; iProducer < ctProducers; iProducer++) {
      // iProducer is captured by value because the loop changes it. The rest is captured by
      // reference and outlives the threads, which are joined below.
      athr.emplace_back([&, iProducer] {
        for (INDEX i = 0; i < ctPerProducer; i++) {
          // Gives each producer its own range of indexes: producer 3 starts at 6000.
          CTestTask *ptask = new (nullptr) CTestTask(iProducer * ctPerProducer + i, &rec);
          if (i % 10 == 0) ptask->tt_ptpFollowUp = ptp;
          ptp->AppendTask(ptask);
        }
      });
    }
    for (std::thread &thr : athr) thr.join();
    // 4 * 2000 = 8000 tasks, and each tenth adds one more: 8000 * 11 / 10 = 8800. Multiplying
    // first keeps the integer division exact.
    const INDEX ctExpected = ctProducers * ctPerProducer * 11 / 10;
    ASSERT_TRUE(WaitUntilTrue([&] { return rec.r_ctDestroyed.load() == ctExpected; })) << ctPoolThreads;
    EXPECT_EQ(rec.r_ctExecuted.load(), ctExpected);
    EXPECT_EQ(ptp->GetTaskCount(), 0);
    ptp->Delete();
    // Checked again after Delete, which must not destroy anything a second time.
    EXPECT_EQ(rec.r_ctDestroyed.load(), ctExpected);
  }
}

TEST(TaskPool, DeletingThePoolRunsQueuedTasksAndEndsItsThreads) {
  SRecord rec;
  CLogLines ll;
  CPlatformEvent peHold(TRUE, FALSE);
  const INDEX ctThreadsBefore = thrGetThreadCount();
  CTaskPool *ptp = NewPool("ShutdownPool", 1);
  CTestTask *ptaskFirst = new (nullptr) CTestTask(0, &rec);
  ptaskFirst->tt_ppeHold = &peHold;
  ptp->AppendTask(ptaskFirst);
  for (INDEX i = 1; i <= 20; i++) ptp->AppendTask(new (nullptr) CTestTask(i, &rec));

  // Delete waits for the held task, so the release has to come from another thread. The delay lets
  // Delete begin while the queue is still full.
  std::thread thrRelease([&] {
    pltSleepMilliseconds(20);
    peHold.Set();
  });
  ptp->Delete();
  thrRelease.join();
  EXPECT_EQ(rec.r_ctExecuted.load(), 21);
  EXPECT_EQ(rec.r_ctDestroyed.load(), 21);
  EXPECT_FALSE(ll.HasPrefix("CTaskPool::~CTaskPool()"));
  EXPECT_EQ(thrGetThreadCount(), ctThreadsBefore);
  EXPECT_EQ(thrGetActiveThreadCount(), 0);
}

TEST(TaskPool, ServicesCreateNamedPoolsAndEndThem) {
  const INDEX ctThreadsBefore = thrGetThreadCount();
  struct SCase {
    void (*pfStart)(void);
    void (*pfStop)(void);
    // Points to the service's global pool pointer, which is set by the start function and null
    // again after the stop function.
    CTaskPool **pptp;
    const char *strName;
  } acases[] = {
    {svcStartResourceLoader, svcStopResourceLoader, &res_ptpResourceLoader, "ResourceLoader"},
    {svcStartGameDataJobs, svcStopGameDataJobs, &res_ptpGameDataJobs, "GameDataJobs"},
  };
  for (const SCase &c : acases) {
    SRecord rec;
    c.pfStart();
    ASSERT_NE(*c.pptp, nullptr) << c.strName;
    EXPECT_EQ((*c.pptp)->tp_ptpImp->tp_ctThreads, 1);
    EXPECT_EQ((*c.pptp)->tp_ptpImp->tp_iPriority, THR_PRIORITY_BELOWNORMAL);
    (*c.pptp)->AppendTask(new (nullptr) CTestTask(0, &rec));
    // Stopping runs the task still queued and ends the thread, so the record can be read below
    // without its lock.
    c.pfStop();
    EXPECT_EQ(*c.pptp, nullptr);
    EXPECT_EQ(rec.r_ctExecuted.load(), 1);
    EXPECT_EQ(rec.r_strThreadName, c.strName);
    EXPECT_EQ(thrGetThreadCount(), ctThreadsBefore);
  }
  // The jobs' event exists only while the service runs.
  svcStartGameDataJobs();
  EXPECT_TRUE(IsEventSet(res_seGameDataJobs));
  svcStopGameDataJobs();
  EXPECT_EQ(res_seGameDataJobs.se_hEvent, nullptr);
}

// A job that only carries the boot-stage fields the fence touches.
class CTaskPoolFenceJob : public CGameDataJob {
public:
  void Execute(CGameDataManager &) override {}
};

// One thread runs the held work, the fence and the marker in that order. The fence clears
// gdj_bBusy and logs the boot time; the marker adds its amount to the target and clears lpi_bBusy.
TEST(TaskPool, FenceAndMarkerReportWhenTheWorkBeforeThemIsDone) {
  CLogLines ll;
  SRecord rec;
  CPlatformEvent peHold(TRUE, FALSE);
  CTaskPoolFenceJob gdj;
  gdj.gdj_bBusy = TRUE;
  gdj.gdj_tmBootStarted = timGetRealTime();
  CLoadingProgressInfo lpi;
  lpi.lpi_bBusy = TRUE;
  lpi.lpi_ctTotal = 5;

  CTaskPool *ptp = NewPool("FencePool", 1);
  CTestTask *ptaskWork = new (nullptr) CTestTask(0, &rec);
  ptaskWork->tt_ppeHold = &peHold;
  ptp->AppendTask(ptaskWork);
  CBootFenceTask *pbft = new (nullptr) CBootFenceTask;
  pbft->bft_pgdjJob = &gdj;
  ptp->AppendTask(pbft);
  CLoadCompleteMarker *plcm = new (nullptr) CLoadCompleteMarker;
  plcm->lcm_ctAmount = 3;
  plcm->lcm_plpiTarget = &lpi;
  ptp->AppendTask(plcm);

  pltSleepMilliseconds(10);
  // Holds whether or not the thread has reached the work yet, because the fence is queued behind
  // it.
  EXPECT_TRUE(gdj.gdj_bBusy);
  peHold.Set();
  // The marker is last in the queue, so once its target is no longer busy the fence is done too,
  // and the job's fields can be read.
  ASSERT_TRUE(WaitUntilTrue([&] {
    CSyncLock sl(lpi.lpi_smLock);
    return !lpi.lpi_bBusy;
  }));
  EXPECT_FALSE(gdj.gdj_bBusy);
  EXPECT_GE(gdj.gdj_fBootSeconds, 0.0f);
  // The 5 set above plus the marker's 3.
  EXPECT_EQ(lpi.lpi_ctTotal, 8);
  EXPECT_EQ(ll.Count(LL_LOG, "Boot stage completed in "), 1);

  // A fence without a job only reports.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ptp->AppendTask(new (nullptr) CBootFenceTask);
  // Delete runs the queued fence first, so its report is in the count by the next line.
  ptp->Delete();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(ll.Count(LL_LOG, "Boot stage completed in "), 1);
}

TEST(TaskPool, AddedTasksRunBeforeAppendedOnesAndPromotedTasksRunNext) {
  SRecord rec;
  CTaskPool *ptp = NewPool("FrontPool", 0);
  ptp->AppendTask(new (nullptr) CTestTask(1, &rec));
  CTestTask *ptaskLast = new (nullptr) CTestTask(2, &rec);
  ptp->AppendTask(ptaskLast);
  // The queue goes from 1, 2 to 0, 1, 2 here, and promoting task 2 makes it 2, 0, 1.
  ptp->AddTask(new (nullptr) CTestTask(0, &rec));
  EXPECT_TRUE(ptp->PromoteTask(ptaskLast));
  // Run here, on the calling thread, one at a time.
  while (ptp->RunOneTask()) {}
  EXPECT_FALSE(ptp->RunOneTask());
  {
    std::lock_guard<std::mutex> lg(rec.r_mx);
    EXPECT_EQ(rec.r_aiOrder, (std::vector<INDEX>{2, 0, 1}));
  }
  // A task that ran is no longer queued anywhere.
  CTestTask *ptaskOther = new (nullptr) CTestTask(3, &rec);
  // This task was never queued, so there is nothing to promote and the test still has to destroy
  // it.
  EXPECT_FALSE(ptp->PromoteTask(ptaskOther));
  ptaskOther->Destroy();
  ptp->Delete();
}

TEST(TaskPool, ThreadIdsNameThePoolsThreads) {
  SRecord rec;
  CTaskPool *ptp = NewPool("IdPool", 1);
  ptp->AppendTask(new (nullptr) CTestTask(0, &rec));
  // The thread id is stored before r_ctExecuted is raised, so it is valid once the count is 1.
  ASSERT_TRUE(WaitUntilTrue([&] { return rec.r_ctExecuted.load() == 1; }));
  const ULONG ulRan = rec.r_ulThreadId.load();
  EXPECT_EQ(ptp->GetThreadID(0), ulRan);
  EXPECT_EQ(ptp->tp_ptpImp->tp_ctptThreads[0]->GetThreadID(), ulRan);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(ptp->GetThreadID(1), 0xFFFFFFFFUL);
  EXPECT_EQ(ptp->GetThreadID(-1), 0xFFFFFFFFUL);
  // The two bad indexes above raise the report count by one in total, not one each.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  ptp->Delete();
}
