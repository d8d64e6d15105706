#include "Platform/PlatformEvent.h"
#include "Platform/Threads/PlatformThread.h"
#include "Platform/PlatformTime.h"
#include "Platform/VirtualMemory.h"
#include "Platform/Tests/TestThreads.h"
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>



TEST(PlatformThread, CurrentThreadIdIsTheSystemIdAndNeverReserved) {
  ULONG ulId = pltGetCurrentThreadId();
  EXPECT_EQ(ulId, SystemThreadId());
  EXPECT_NE(ulId, 0u);
  EXPECT_NE(ulId, 0xFFFFFFFFu);
  EXPECT_EQ(pltGetCurrentThreadId(), ulId);  // cached, same answer
}

TEST(PlatformThread, EveryThreadHasItsOwnId) {
  const int ctThreads = 8;
  std::vector<ULONG> aulIds(ctThreads), aulSystem(ctThreads);
  std::vector<std::thread> aThreads;
  for (int i = 0; i < ctThreads; i++) {
    aThreads.emplace_back([&, i] {
      aulIds[i] = pltGetCurrentThreadId();
      aulSystem[i] = SystemThreadId();
    });
  }
  for (auto &t : aThreads) t.join();
  for (int i = 0; i < ctThreads; i++) {
    EXPECT_EQ(aulIds[i], aulSystem[i]);
    EXPECT_NE(aulIds[i], pltGetCurrentThreadId());
    for (int j = i + 1; j < ctThreads; j++) EXPECT_NE(aulIds[i], aulIds[j]);
  }
}

TEST(PlatformThread, ForkedChildReadsItsOwnId) {
  ULONG ulParent = pltGetCurrentThreadId();  // fills this thread's cache
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child's only thread has the child's process id as its thread id.
    ULONG ulChild = pltGetCurrentThreadId();
    _exit(ulChild == (ULONG)getpid() && ulChild != ulParent ? 0 : 1);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus));
  EXPECT_EQ(WEXITSTATUS(iStatus), 0);
}

TEST(PlatformThread, NamesAreCutToFifteenBytesAtACharacterBoundary) {
  std::thread t([] {
    char achName[32];
    EXPECT_TRUE(pltSetCurrentThreadName("Worker"));
    ASSERT_TRUE(pltGetCurrentThreadName(achName, sizeof(achName)));
    EXPECT_STREQ(achName, "Worker");

    EXPECT_TRUE(pltSetCurrentThreadName("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    ASSERT_TRUE(pltGetCurrentThreadName(achName, sizeof(achName)));
    EXPECT_STREQ(achName, "ABCDEFGHIJKLMNO");

    // 14 ASCII bytes and a two-byte character would need 16: the character goes.
    EXPECT_TRUE(pltSetCurrentThreadName("ABCDEFGHIJKLMN\xC3\xA9xyz"));
    ASSERT_TRUE(pltGetCurrentThreadName(achName, sizeof(achName)));
    EXPECT_STREQ(achName, "ABCDEFGHIJKLMN");

    EXPECT_FALSE(pltGetCurrentThreadName(achName, 8));  // buffer too small
  });
  t.join();
}

TEST(PlatformThread, AnotherThreadIsNamedByItsId) {
  std::atomic<ULONG> ulId{0};
  std::atomic<bool> bNamed{false};
  char achSeen[32] = "";
  std::thread t([&] {
    ulId = pltGetCurrentThreadId();
    WaitUntilTrue([&] { return bNamed.load(); });
    pltGetCurrentThreadName(achSeen, sizeof(achSeen));
  });
  ASSERT_TRUE(WaitUntilTrue([&] { return ulId.load() != 0; }));
  EXPECT_TRUE(pltSetThreadName(ulId, "Named From Outside"));
  bNamed = true;
  t.join();
  EXPECT_STREQ(achSeen, "Named From Outs");
  EXPECT_FALSE(pltSetThreadName(0x7FFFFFFF, "Nobody"));  // no such thread
}

TEST(PlatformEvent, AutoResetReleasesOneWaiterPerSet) {
  CPlatformEvent *ppe = new CPlatformEvent(FALSE, FALSE);
  EXPECT_FALSE(ppe->IsManualReset());
  std::atomic<int> ctReleased{0};
  std::vector<std::thread> aThreads;
  for (int i = 0; i < 3; i++) {
    aThreads.emplace_back([&] { ppe->Wait(); ctReleased++; });
  }
  pltSleepMilliseconds(30);
  EXPECT_EQ(ctReleased.load(), 0);
  for (int iSet = 1; iSet <= 3; iSet++) {
    ppe->Set();
    ASSERT_TRUE(WaitUntilTrue([&] { return ctReleased.load() == iSet; }));
    pltSleepMilliseconds(20);
    EXPECT_EQ(ctReleased.load(), iSet);  // exactly one more
  }
  for (auto &t : aThreads) t.join();
  EXPECT_FALSE(ppe->IsSignalled());
  delete ppe;
}

TEST(PlatformEvent, AutoResetKeepsOneSignalForTheNextWaiter) {
  CPlatformEvent pe(FALSE, FALSE);
  pe.Set();
  pe.Set();  // already signalled: still one signal
  EXPECT_TRUE(pe.IsSignalled());
  EXPECT_EQ(pe.WaitFor(0), PLT_WAIT_SIGNALLED);
  EXPECT_FALSE(pe.IsSignalled());
  EXPECT_EQ(pe.WaitFor(0), PLT_WAIT_TIMEOUT);
}

TEST(PlatformEvent, InitiallySignalledAndReset) {
  CPlatformEvent peAuto(FALSE, TRUE);
  EXPECT_TRUE(peAuto.IsSignalled());
  peAuto.Wait();
  EXPECT_FALSE(peAuto.IsSignalled());

  CPlatformEvent peManual(TRUE, TRUE);
  peManual.Wait();
  peManual.Wait();
  EXPECT_TRUE(peManual.IsSignalled());
  peManual.Reset();
  EXPECT_FALSE(peManual.IsSignalled());
  EXPECT_EQ(peManual.WaitFor(0), PLT_WAIT_TIMEOUT);
}

TEST(PlatformEvent, ManualResetReleasesEveryWaiter) {
  CPlatformEvent pe(TRUE, FALSE);
  std::atomic<int> ctReleased{0};
  std::vector<std::thread> aThreads;
  for (int i = 0; i < 4; i++) {
    aThreads.emplace_back([&] { pe.Wait(); ctReleased++; });
  }
  pltSleepMilliseconds(30);
  EXPECT_EQ(ctReleased.load(), 0);
  pe.Set();
  for (auto &t : aThreads) t.join();
  EXPECT_EQ(ctReleased.load(), 4);
  EXPECT_TRUE(pe.IsSignalled());
}

TEST(PlatformEvent, WaitForTimesOut) {
  CPlatformEvent pe(FALSE, FALSE);
  UQUAD ullStart = pltGetMonotonicNanoseconds();
  EXPECT_EQ(pe.WaitFor(50), PLT_WAIT_TIMEOUT);
  UQUAD ullElapsed = pltGetMonotonicNanoseconds() - ullStart;
  EXPECT_GE(ullElapsed, 50000000ULL);
  EXPECT_LT(ullElapsed, 5000000000ULL);
}

TEST(PlatformEvent, WaitForReturnsWhenSignalledInTime) {
  CPlatformEvent pe(FALSE, FALSE);
  std::thread t([&] { pltSleepMilliseconds(20); pe.Set(); });
  UQUAD ullStart = pltGetMonotonicNanoseconds();
  EXPECT_EQ(pe.WaitFor(10000), PLT_WAIT_SIGNALLED);
  EXPECT_LT(pltGetMonotonicNanoseconds() - ullStart, 5000000000ULL);
  t.join();
  EXPECT_FALSE(pe.IsSignalled());

  std::thread t2([&] { pltSleepMilliseconds(10); pe.Set(); });
  EXPECT_EQ(pe.WaitFor(PLT_INFINITE), PLT_WAIT_SIGNALLED);
  t2.join();
}

// A waiter that watches takes a signal given while it watches without going
// to sleep, and one that has watched its time out sleeps (an idle thread uses
// no processor) and is still woken.
TEST(PlatformEvent, WatchingWaiterTakesEarlySignalsAwakeAndSleepsAfterItsTime) {
  CPlatformEvent pe(FALSE, FALSE);
  std::atomic<INDEX> ctTaken{0};
  std::thread tWatcher([&] {
    pe.WaitWatching(2000000);  // 2 s: the signal comes well before
    ctTaken++;
    pe.WaitWatching(100);
    ctTaken++;
  });
  pltSleepMilliseconds(5);
  EXPECT_EQ(pe.GetSleeperCount(), 0);
  pe.Set();
  ASSERT_TRUE(WaitUntilTrue([&] { return ctTaken.load() == 1; }));
  ASSERT_TRUE(WaitUntilTrue([&] { return pe.GetSleeperCount() == 1; }));
  EXPECT_EQ(ctTaken.load(), 1);
  pe.Set();
  tWatcher.join();
  EXPECT_EQ(ctTaken.load(), 2);
  EXPECT_FALSE(pe.IsSignalled());
}

// Many setters and waiters: every Set() of an auto-reset event releases at
// most one wait, and waits that time out take no signal away.
TEST(PlatformEvent, AutoResetSignalsAreNeverDuplicatedOrLost) {
  CPlatformEvent pe(FALSE, FALSE);
  const int ctRounds = 2000;
  std::atomic<int> ctTaken{0};
  std::atomic<bool> bStop{false};
  std::vector<std::thread> aWaiters;
  for (int i = 0; i < 4; i++) {
    aWaiters.emplace_back([&, i] {
      while (!bStop.load()) {
        // Mix short timed waits with instant looks.
        if (pe.WaitFor(i % 2 ? 1 : 0) == PLT_WAIT_SIGNALLED) ctTaken++;
      }
    });
  }
  for (int i = 0; i < ctRounds; i++) {
    int ctBefore = ctTaken.load();
    pe.Set();
    // Each signal is taken exactly once before the next one is given.
    ASSERT_TRUE(WaitUntilTrue([&] { return ctTaken.load() == ctBefore + 1; }));
  }
  bStop = true;
  for (auto &t : aWaiters) t.join();
  EXPECT_EQ(ctTaken.load(), ctRounds);
  EXPECT_FALSE(pe.IsSignalled());
}

TEST(PlatformTime, MonotonicClockFollowsSleeps) {
  UQUAD ullA = pltGetMonotonicNanoseconds();
  pltSleepMilliseconds(20);
  UQUAD ullB = pltGetMonotonicNanoseconds();
  EXPECT_GE(ullB - ullA, 20000000ULL);
  EXPECT_LT(ullB - ullA, 5000000000ULL);
}

TEST(PlatformTime, TimeStampCounterAdvances) {
  UQUAD ullA = pltReadTimeStampCounter();
  pltSleepMilliseconds(2);
  UQUAD ullB = pltReadTimeStampCounter();
  EXPECT_GT(ullB, ullA);
}

// A megabyte block freed at the top of the heap stays with the process: no
// block of its own, no heap shrinking. (The address checker brings its own
// allocator.) The setting is for the process's life, as the GL device sets it.
TEST(PlatformMemory, KeptHeapHoldsAFreedMegabyte) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address checker's allocator has no heap top";
#else
  vmKeepFreedHeap();
  void *pv = malloc(1 << 20);
  ASSERT_NE(pv, nullptr);
  memset(pv, 1, 1 << 20);
  const char *pchTop = (const char *)sbrk(0);
  // From the heap below its top, not mapped apart.
  EXPECT_LT((const char *)pv, pchTop);
  free(pv);
  EXPECT_EQ((const char *)sbrk(0), pchTop);
#endif
}
