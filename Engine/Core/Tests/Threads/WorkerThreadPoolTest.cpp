#include "Engine/Core/Threads/WorkerThreadPool.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Platform/PlatformEvent.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

namespace {

INDEX FourProcessors(void) { return 4; }
INDEX ThirtyTwoProcessors(void) { return 32; }

// Records which parts ran, on which threads, and what collect was told.
// With parts to wait for, part 0 runs only once that many other parts have
// begun (or ten seconds passed): the caller takes no part before its own is
// done, so those parts run on workers.
class CRecordingJob : public IThreadedWorker {
public:
  std::atomic<INDEX> rj_aiRuns[WTP_MAX_THREADS] = {};
  std::vector<ULONG> rj_aulThreads = std::vector<ULONG>(WTP_MAX_THREADS, 0);
  INDEX rj_ctCollected = -1;
  ULONG rj_ulCollectThread = 0;
  INDEX rj_ctPartsToWaitFor = 0;
  std::atomic<INDEX> rj_ctOtherPartsBegun{0};
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Work(INDEX iThread) override {
    if (iThread != 0) rj_ctOtherPartsBegun++;
    for (INDEX i = 0; iThread == 0 && rj_ctOtherPartsBegun < rj_ctPartsToWaitFor && i < 10000; i++) thrSleep(0.001f);
    rj_aiRuns[iThread]++;
    rj_aulThreads[iThread] = (ULONG)pthread_self();
  }
  void Collect(INDEX ctWorkers) override {
    rj_ctCollected = ctWorkers;
    rj_ulCollectThread = (ULONG)pthread_self();
  }
};

struct SPoolFixture {
  INDEX iMaxBefore = thr_iMaxWorkerThreads;
  CWorkerThreadPool wtp;
  explicit SPoolFixture(INDEX (*pfProcessors)(void)) { wtp.wtp_pfProcessorCount = pfProcessors; }
  ~SPoolFixture() { thr_iMaxWorkerThreads = iMaxBefore; }
};

}  // namespace

TEST(WorkerThreadPool, PoolSizeFollowsTheVariable) {
  struct { INDEX iMax; INDEX (*pfProcessors)(void); INDEX ctWorkers, iCur, iWrittenBack; } aCases[] = {
    {1, &FourProcessors, 0, 1, 1},
    {0, &FourProcessors, 3, 4, 0},
    {0, &ThirtyTwoProcessors, 15, 16, 0},
    {40, &FourProcessors, 15, 16, 16},
    {-3, &FourProcessors, 3, 4, 0},
    {3, &FourProcessors, 2, 3, 3},
  };
  for (const auto &c : aCases) {
    SPoolFixture f(c.pfProcessors);
    thr_iMaxWorkerThreads = c.iMax;
    EXPECT_EQ(f.wtp.CreateThreads(), c.ctWorkers) << c.iMax;
    EXPECT_EQ(f.wtp.GetWorkerCount(), c.ctWorkers) << c.iMax;
    EXPECT_EQ(thr_iCurWorkerThreads, c.iCur) << c.iMax;
    EXPECT_EQ(thr_iMaxWorkerThreads, c.iWrittenBack) << c.iMax;
  }
}

TEST(WorkerThreadPool, OneThreadRunsEverythingOnTheCaller) {
  SPoolFixture f(&FourProcessors);
  thr_iMaxWorkerThreads = 1;
  const INDEX ctWorkers = f.wtp.CreateThreads();
  CRecordingJob job;
  f.wtp.DoWork(job, ctWorkers);
  EXPECT_EQ(job.rj_aiRuns[0], 1);
  EXPECT_EQ(job.rj_aulThreads[0], (ULONG)pthread_self());
  EXPECT_EQ(job.rj_ctCollected, 0);
  EXPECT_EQ(job.rj_ulCollectThread, (ULONG)pthread_self());
  EXPECT_EQ(f.wtp.wtp_ptwJob, nullptr);
}

TEST(WorkerThreadPool, MaximumLimitsTheWorkersWoken) {
  SPoolFixture f(&FourProcessors);
  thr_iMaxWorkerThreads = 8;
  ASSERT_EQ(f.wtp.CreateThreads(), 7);
  CRecordingJob job;
  job.rj_ctPartsToWaitFor = 2;
  f.wtp.DoWork(job, 2);
  EXPECT_EQ(job.rj_aiRuns[0], 1);
  EXPECT_EQ(job.rj_aiRuns[1], 1);
  EXPECT_EQ(job.rj_aiRuns[2], 1);
  for (INDEX i = 3; i < WTP_MAX_THREADS; i++) EXPECT_EQ(job.rj_aiRuns[i], 0) << i;
  EXPECT_EQ(job.rj_ctCollected, 2);
  // Parts 1 and 2 began while the caller was in its own: two workers ran them.
  EXPECT_NE(job.rj_aulThreads[1], job.rj_aulThreads[0]);
  EXPECT_NE(job.rj_aulThreads[2], job.rj_aulThreads[0]);
  EXPECT_NE(job.rj_aulThreads[2], job.rj_aulThreads[1]);
  // All parts ran before the collect; nobody runs while the pool sleeps.
  EXPECT_EQ(thrGetActiveThreadCount(), 0);

  CRecordingJob jobAll;
  f.wtp.DoWork(jobAll, 100);
  for (INDEX i = 0; i < 8; i++) EXPECT_EQ(jobAll.rj_aiRuns[i], 1) << i;
  EXPECT_EQ(jobAll.rj_ctCollected, 7);
}

// Jobs handed to workers that are just done with the last one, and to
// workers that have gone to sleep since, each run every part once.
TEST(WorkerThreadPool, JobsBackToBackAndAfterASleepRunEveryPartOnce) {
  SPoolFixture f(&FourProcessors);
  thr_iMaxWorkerThreads = 4;
  ASSERT_EQ(f.wtp.CreateThreads(), 3);
  for (INDEX iRound = 0; iRound < 3; iRound++) {
    for (INDEX iJob = 0; iJob < 300; iJob++) {
      const INDEX ctWorkers = 3 - iJob % 3;
      CRecordingJob job;
      f.wtp.DoWork(job, ctWorkers);
      ASSERT_EQ(job.rj_ctCollected, ctWorkers) << iRound << " " << iJob;
      for (INDEX i = 0; i < 4; i++) ASSERT_EQ(job.rj_aiRuns[i], i <= ctWorkers ? 1 : 0) << iRound << " " << iJob << " " << i;
    }
    EXPECT_EQ(thrGetActiveThreadCount(), 0);
    // Long enough for every worker to be asleep.
    thrSleep(0.01f);
  }
}

// Between jobs the workers sleep in the system on their own events: an idle
// pool costs no processor time.
TEST(WorkerThreadPool, IdleWorkersSleepOnTheirEventsAndUseNoProcessorTime) {
  SPoolFixture f(&FourProcessors);
  thr_iMaxWorkerThreads = 4;
  ASSERT_EQ(f.wtp.CreateThreads(), 3);
  CRecordingJob job;
  f.wtp.DoWork(job, 3);
  auto Sleepers = [&] {
    INDEX ct = 0;
    for (INDEX i = 0; i < f.wtp.GetWorkerCount(); i++) {
      const CPlatformEvent *ppe = (const CPlatformEvent *)f.wtp.wtp_apwtWorkers[i]->wt_seWake.se_hEvent;
      ct += ppe != nullptr ? ppe->GetSleeperCount() : 0;
    }
    return ct;
  };
  // Every worker reaches its event (a sleeper the system wakes for nothing
  // leaves it for a moment, so the count is taken when it was seen whole).
  BOOL bAllAsleep = FALSE;
  for (INDEX i = 0; i < 2000 && !bAllAsleep; i++) {
    bAllAsleep = Sleepers() == 3;
    if (!bAllAsleep) thrSleep(0.001f);
  }
  ASSERT_TRUE(bAllAsleep);
  // The process's processor time (the caller sleeps too) stands still while
  // nothing is posted.
  auto ProcessCpu = [] {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return (DOUBLE)ts.tv_sec + (DOUBLE)ts.tv_nsec * 1e-9;
  };
  const DOUBLE dBefore = ProcessCpu();
  thrSleep(0.2f);
  EXPECT_LT(ProcessCpu() - dBefore, 0.02);
  // And they still take the next job.
  CRecordingJob jobNext;
  f.wtp.DoWork(jobNext, 3);
  EXPECT_EQ(jobNext.rj_ctCollected, 3);
}

// A worker that does not come to its part (here one whose unit has ended;
// as well one the system has not run yet) does not hold the job: the caller
// runs the part once its own is done.
TEST(WorkerThreadPool, TheCallerRunsThePartsOfWorkersThatHaveNotStarted) {
  SPoolFixture f(&FourProcessors);
  thr_iMaxWorkerThreads = 3;
  ASSERT_EQ(f.wtp.CreateThreads(), 2);
  CWorkerThread *pwtGone = f.wtp.wtp_apwtWorkers[0];
  __atomic_store_n(&pwtGone->wt_who.who_ulPosted, WTP_QUIT, __ATOMIC_RELEASE);
  pwtGone->wt_seWake.Set();
  pwtGone->WaitForUnit(0);
  for (INDEX iJob = 0; iJob < 20; iJob++) {
    CRecordingJob job;
    f.wtp.DoWork(job, 2);
    for (INDEX i = 0; i < 3; i++) ASSERT_EQ(job.rj_aiRuns[i], 1) << iJob << " " << i;
    EXPECT_EQ(job.rj_aulThreads[1], (ULONG)pthread_self()) << iJob;
    EXPECT_EQ(job.rj_ctCollected, 2);
    EXPECT_EQ(thrGetActiveThreadCount(), 0);
  }
}

// Parts that run while whoever holds the activity gate (exclusive access)
// must keep every background unit from starting.
class CGateJob : public IThreadedWorker {
public:
  const std::atomic<bool> *gj_pbReleased = nullptr;
  std::atomic<INDEX> gj_ctEarly{0};
  std::atomic<INDEX> gj_ctRuns{0};
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Work(INDEX) override {
    if (!gj_pbReleased->load()) gj_ctEarly++;
    gj_ctRuns++;
  }
  void Collect(INDEX) override {}
};

TEST(WorkerThreadPool, AJobWaitsWhileTheActivityGateIsHeld) {
  SPoolFixture f(&FourProcessors);
  thr_iMaxWorkerThreads = 3;
  ASSERT_EQ(f.wtp.CreateThreads(), 2);
  // Once to wake the workers; then they watch for the next job.
  CGateJob jobFirst;
  std::atomic<bool> bReleased{true};
  jobFirst.gj_pbReleased = &bReleased;
  f.wtp.DoWork(jobFirst, 2);
  bReleased = false;
  std::atomic<bool> bHeld{false};
  std::thread thHolder([&] {
    CSyncMutex &sm = thrGetActivityGate();
    sm.Lock();
    bHeld = true;
    thrSleep(0.02f);
    bReleased = true;
    sm.Unlock();
  });
  while (!bHeld) thrSleep(0.0f);
  CGateJob job;
  job.gj_pbReleased = &bReleased;
  f.wtp.DoWork(job, 2);
  thHolder.join();
  EXPECT_EQ(job.gj_ctRuns, 3);
  EXPECT_EQ(job.gj_ctEarly, 0);
  EXPECT_EQ(thrGetActiveThreadCount(), 0);
}

TEST(WorkerThreadPool, ChangingTheVariableRecreatesTheWorkers) {
  SPoolFixture f(&FourProcessors);
  thr_iMaxWorkerThreads = 3;
  ASSERT_EQ(f.wtp.CreateThreads(), 2);
  CWorkerThread *pwtFirst = f.wtp.wtp_apwtWorkers[0];
  // The same count keeps the workers.
  EXPECT_EQ(f.wtp.CreateThreads(), 2);
  EXPECT_EQ(f.wtp.wtp_apwtWorkers[0], pwtFirst);
  CRecordingJob job1;
  f.wtp.DoWork(job1, 2);
  thr_iMaxWorkerThreads = 5;
  ASSERT_EQ(f.wtp.CreateThreads(), 4);
  CRecordingJob job2;
  f.wtp.DoWork(job2, 4);
  for (INDEX i = 0; i < 5; i++) EXPECT_EQ(job2.rj_aiRuns[i], 1) << i;
  EXPECT_EQ(job2.rj_ctCollected, 4);
}

TEST(WorkerThreadPool, WorkersAreNamedAndNumbered) {
  CLogLines ll;
  SPoolFixture f(&FourProcessors);
  thr_iMaxWorkerThreads = 3;
  ASSERT_EQ(f.wtp.CreateThreads(), 2);
  EXPECT_EQ(ll.Count(LL_ALL, "named 'WorkerThreadPool'.\n"), 2);
  EXPECT_STREQ(CString(f.wtp.wtp_apwtWorkers[0]->wt_idProfilerName), "Thread01");
  EXPECT_STREQ(CString(f.wtp.wtp_apwtWorkers[1]->wt_idProfilerName), "Thread02");
  EXPECT_EQ(f.wtp.wtp_apwtWorkers[1]->wt_iIndex, 2);
}

TEST(WorkerThreadPool, ServiceStartsAndStopsThePool) {
  svcStartWorkerThreadPool();
  ASSERT_NE(thr_pwtpWorkerPool, nullptr);
  svcStopWorkerThreadPool();
  EXPECT_EQ(thr_pwtpWorkerPool, nullptr);
}
