/*
 * Checks the thread layer: a thread sleeps until woken, runs one unit of work and sleeps again,
 * and is counted as active only while it works. A probe thread records what each unit sees, and
 * the test reads it after WaitForUnit or StopAndJoin. The counts, idle event, main thread id and
 * affinity strictness are shared by the whole process, so each test must join its threads and put
 * back what it changed.
 */
#include "Engine/Core/Threads/Thread.h"
#include "Engine/Core/Tests/Threads/ThreadTestUtil.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Platform/Threads/PlatformThread.h"
#include <gtest/gtest.h>
#include <atomic>
#include <sched.h>
#include <string>
#include <sys/resource.h>

namespace {

// A thread whose units record what they saw; the first unit may be held.
class CProbeThread : public CBaseThread {
public:
  // Raised near the end of a unit, so it is still 0 throughout the first one.
  std::atomic<INDEX> pt_ctRuns{0};
  std::atomic<INDEX> pt_ctCountedRuns{0};   // units that saw themselves counted
  std::atomic<BOOL> pt_bIdleSetInRun{FALSE};
  std::atomic<BOOL> pt_bInRun{FALSE};
  // This and the other plain fields are written by the unit without a lock. Read them only when no
  // unit is running.
  std::string pt_strName;
  ULONG pt_ulThreadId = 0;
  cpu_set_t pt_csAffinity;
  CPlatformEvent *pt_ppeHold = nullptr;     // held in the first unit while set
  // Points outside the object, so the flag can still be read after the thread object is gone.
  BOOL *pt_pbDestroyed = nullptr;

  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Run(void) override {
    pt_bInRun = TRUE;
    if (thrGetActiveThreadCount() > 0) pt_ctCountedRuns++;
    // Only ever set, so one unit that finds the idle event set is enough to fail the check.
    if (IsEventSet(thrGetIdleEvent())) pt_bIdleSetInRun = TRUE;
    char achName[16] = {};
    pltGetCurrentThreadName(achName, sizeof(achName));
    pt_strName = achName;
    pt_ulThreadId = pltGetCurrentThreadId();
    // Process id 0 means the calling thread, so this reads the probe's own mask.
    sched_getaffinity(0, sizeof(pt_csAffinity), &pt_csAffinity);
    if (pt_ctRuns == 0 && pt_ppeHold != nullptr) pt_ppeHold->Wait();
    pt_ctRuns++;
    pt_bInRun = FALSE;
  }
  void Destroy(void) override {
    // Set before the base call, after which the members may no longer exist.
    if (pt_pbDestroyed != nullptr) *pt_pbDestroyed = TRUE;
    CBaseThread::Destroy();
  }
};

}  // namespace

TEST(Thread, StartNamesCountsRunsAndStops) {
  CLogLines ll;
  const INDEX ctThreadsBefore = thrGetThreadCount();
  BOOL bDestroyed = FALSE;
  CProbeThread *pth = new (nullptr) CProbeThread;
  pth->pt_pbDestroyed = &bDestroyed;
  pth->Start("ProbeThread");

  // Started: in the list, asleep and uncounted.
  const ULONG ulId = pth->GetThreadRecord()->tr_ulThreadID;
  EXPECT_NE(ulId, pltGetCurrentThreadId());
  EXPECT_TRUE(ll.Has("Created thread " + std::to_string(ulId) + ".\n"));
  EXPECT_TRUE(ll.Has("Thread " + std::to_string(ulId) + " named 'ProbeThread'.\n"));
  EXPECT_EQ(thrGetThreadCount(), ctThreadsBefore + 1);
  EXPECT_EQ(thrGetActiveThreadCount(), 0);
  EXPECT_TRUE(IsEventSet(thrGetIdleEvent()));
  EXPECT_EQ(pth->GetRunCount(), 0);

  for (INDEX i = 1; i <= 3; i++) {
    pth->Wake();
    // Waiting after each wake keeps the wakes apart; wakes during a running unit would merge and
    // the count would fall behind i.
    pth->WaitForUnit();
    EXPECT_EQ(pth->pt_ctRuns.load(), i);
    EXPECT_EQ(thrGetActiveThreadCount(), 0);
    EXPECT_TRUE(IsEventSet(thrGetIdleEvent()));
  }
  // Counted, and the idle event reset, while each unit ran.
  EXPECT_EQ(pth->pt_ctCountedRuns.load(), 3);
  EXPECT_FALSE(pth->pt_bIdleSetInRun.load());
  EXPECT_EQ(pth->pt_strName, "ProbeThread");
  EXPECT_EQ(pth->pt_ulThreadId, ulId);

  pth->StopAndJoin();
  EXPECT_TRUE(bDestroyed);
  EXPECT_EQ(thrGetThreadCount(), ctThreadsBefore);
  EXPECT_EQ(thrGetActiveThreadCount(), 0);
  EXPECT_TRUE(IsEventSet(thrGetIdleEvent()));
}

// Wakes that come while a unit runs add up to one further unit, and that unit
// counts as active like any other.
TEST(Thread, WakesDuringAUnitGiveOneMoreCountedUnit) {
  CPlatformEvent peHold(TRUE, FALSE);
  CProbeThread *pth = new (nullptr) CProbeThread;
  pth->pt_ppeHold = &peHold;
  pth->Start("ProbeThread");

  pth->Wake();
  // The first unit must be under way before the next wakes, or they could merge with the first
  // one.
  ASSERT_TRUE(WaitUntilTrue([&] { return pth->pt_bInRun.load(); }));
  pth->Wake();
  pth->Wake();
  peHold.Set();
  ASSERT_TRUE(WaitUntilTrue([&] { return pth->pt_ctRuns.load() == 2; }));
  pth->WaitForUnit();
  // Leaves time for a wrong third unit to show itself: three wakes must give two units.
  pltSleepMilliseconds(20);
  EXPECT_EQ(pth->pt_ctRuns.load(), 2);
  EXPECT_EQ(pth->pt_ctCountedRuns.load(), 2);
  EXPECT_EQ(thrGetActiveThreadCount(), 0);
  pth->StopAndJoin();
}

TEST(Thread, CreatedThreadIsCountedUntilItsBodyReturns) {
  // Static because the thread body is a lambda without captures and can't reach the test's locals.
  static CPlatformEvent peGo(TRUE, FALSE);
  static std::atomic<BOOL> bRan{FALSE};
  // The event keeps its state between runs of the test in one process, so it is cleared first.
  peGo.Reset();
  const INDEX ctThreadsBefore = thrGetThreadCount();
  SThreadRecord *ptr = thrCreateThread(nullptr, nullptr, [](void *) {
    peGo.Wait();
    bRan = thrGetCurrentThreadRecord() != nullptr;
  });
  // The body is held on peGo, so the thread can't have finished yet and the count of 1 is certain.
  EXPECT_EQ(thrGetActiveThreadCount(), 1);
  EXPECT_FALSE(IsEventSet(thrGetIdleEvent()));
  EXPECT_EQ(thrGetThreadCount(), ctThreadsBefore + 1);
  // The test's own thread has no record here, while the created thread finds one for itself.
  EXPECT_EQ(thrGetCurrentThreadRecord(), nullptr);

  peGo.Set();
  thrJoinThread(ptr);
  EXPECT_TRUE(bRan.load());
  EXPECT_EQ(thrGetActiveThreadCount(), 0);
  EXPECT_TRUE(IsEventSet(thrGetIdleEvent()));
  EXPECT_EQ(thrGetThreadCount(), ctThreadsBefore);
}

TEST(Thread, StoppingTheSystemKeepsTheMainThreadWhileThreadsLive) {
  CLogLines ll;
  thrRegisterMainThread();
  CProbeThread *pth = new (nullptr) CProbeThread;
  pth->Start("ProbeThread");

  // With the probe still alive, this stop only logs and keeps the main thread id. The second stop,
  // after the join, clears it.
  svcStopMultiThreadingSystem();
  EXPECT_TRUE(ll.Has("Some threads weren't deleted in time of stoping 'Service.MultiThreading_System' service.\n"));
  EXPECT_TRUE(thrIsMainThread());

  pth->StopAndJoin();
  svcStopMultiThreadingSystem();
  EXPECT_EQ(thrGetMainThreadID(), THR_NO_THREAD_ID);
  EXPECT_FALSE(thrIsMainThread());
}

// The index counts the processors in the mask, not their numbers: with processors 0 and 2, index 1
// selects processor 2. An index outside the mask gives the whole mask.
TEST(Thread, AffinityMaskFollowsStrictnessAndIndex) {
  cpu_set_t csProcess;
  CPU_ZERO(&csProcess);
  CPU_SET(0, &csProcess);
  CPU_SET(2, &csProcess);
  struct SCase {
    INDEX iStrictness, iIndex;
    std::vector<int> aiExpected;
  } acases[] = {
    {0, 1, {0, 2}},    // every processor
    {1, 1, {0, 2}},    // no ideal processor to prefer: the whole mask
    {2, 1, {2}},       // the second processor of the mask
    {2, 0, {0}},
    {2, 2, {0, 2}},    // beyond the processors
    {2, -1, {0, 2}},
  };
  for (const SCase &c : acases) {
    cpu_set_t cs;
    thrComputeAffinityMask(csProcess, c.iStrictness, c.iIndex, cs);
    std::vector<int> ai;
    // Eight bits are enough, as the highest processor in the mask is 2.
    for (int i = 0; i < 8; i++) {
      if (CPU_ISSET(i, &cs)) ai.push_back(i);
    }
    EXPECT_EQ(ai, c.aiExpected) << "strictness " << c.iStrictness << ", index " << c.iIndex;
  }
}

TEST(Thread, AffinityAndPriorityApplyToTheThread) {
  // The strictness is global, so it is saved here and restored below for later tests.
  const INDEX iStrictnessBefore = thr_iAffinityStrictness;
  CProbeThread *pth = new (nullptr) CProbeThread;
  pth->Start("ProbeThread");
  SThreadRecord *ptr = pth->GetThreadRecord();
  // On Linux, getpriority and sched_getscheduler accept a thread id and then report on that thread
  // alone.
  const pid_t tid = (pid_t)ptr->tr_ulThreadID;

  // Strictness out of range is written back clamped.
  thr_iAffinityStrictness = 7;
  thrSetThreadAffinity(ptr, 0);
  EXPECT_EQ(thr_iAffinityStrictness, 2);
  // The mask is recorded inside a unit, so one has to run after each change before it can be
  // checked.
  pth->Wake();
  pth->WaitForUnit();
  EXPECT_EQ(CPU_COUNT(&pth->pt_csAffinity), 1);

  thrSetThreadAffinity(ptr, 1000);
  pth->Wake();
  pth->WaitForUnit();
  // Index 1000 is beyond the processors, so the thread may use all of them again.
  EXPECT_EQ(CPU_COUNT(&pth->pt_csAffinity), thrGetProcessorCount());
  thr_iAffinityStrictness = iStrictnessBefore;

  // Lowering is always allowed; an unknown number is normal (from idle, the
  // policy changes back).
  thrSetThreadPriority(ptr, THR_PRIORITY_BELOWNORMAL);
  // A nice value above 0 means a lower priority than normal.
  EXPECT_GT(getpriority(PRIO_PROCESS, (id_t)tid), 0);
  thrSetThreadPriority(ptr, THR_PRIORITY_IDLE);
  EXPECT_EQ(sched_getscheduler(tid), SCHED_IDLE);
  thrSetThreadPriority(ptr, 17);
  EXPECT_EQ(sched_getscheduler(tid), SCHED_OTHER);
  pth->StopAndJoin();
}
