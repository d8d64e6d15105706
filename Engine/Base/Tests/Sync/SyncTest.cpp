#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Sync/SyncTryLock.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Platform/PlatformEvent.h"
#include "Platform/Threads/PlatformThread.h"
#include "Platform/Tests/TestThreads.h"
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>



static SLONG Counter(const CSyncMutex &sm) { return __atomic_load_n(&sm.sm_slCounter, __ATOMIC_SEQ_CST); }

static BOOL EventSignalled(const CSyncEvent &se) {
  return se.se_hEvent != nullptr && ((CPlatformEvent *)se.se_hEvent)->IsSignalled();
}

// A lock with the default initialisers is constant-initialised: it needs no
// constructor to run, so it works from any static constructor.
constinit CSyncMutex g_smConstant;

// Taken from a static constructor, before main runs and before any main thread
// is registered.
static CSyncMutex g_smStatic;
struct SStaticLockProbe {
  ULONG ulOwnerSeen = 0;
  SLONG slDepthSeen = 0;
  SLONG slCounterAfter = 0;
  ULONG ulThreadId = 0;
  SStaticLockProbe() {
    ulThreadId = SystemThreadId();
    CSyncLock slOuter(g_smStatic);
    CSyncLock slInner(g_smStatic);
    ulOwnerSeen = g_smStatic.sm_ulOwner;
    slDepthSeen = g_smStatic.sm_slDepth;
  }
} g_probe;

TEST(SyncMutex, WorksDuringStaticInitialisation) {
  EXPECT_EQ(g_probe.ulOwnerSeen, g_probe.ulThreadId);
  EXPECT_EQ(g_probe.slDepthSeen, 2);
  EXPECT_EQ(g_smStatic.sm_slCounter, -1);
  EXPECT_EQ(g_smStatic.sm_ulOwner, 0u);
  EXPECT_EQ(g_smStatic.sm_slDepth, 0);
  EXPECT_EQ(g_smStatic.sm_seEvent.se_hEvent, nullptr);

  g_smConstant.Lock();
  EXPECT_EQ(g_smConstant.sm_ulOwner, SystemThreadId());
  g_smConstant.Unlock();
  EXPECT_EQ(g_smConstant.sm_slCounter, -1);
}

TEST(SyncMutex, SetupGivesAFreeLockWithAnUnsignalledAutoResetEvent) {
  CSyncMutex sm;
  sm.sm_slCounter = 5;
  sm.sm_ulOwner = 7;
  sm.sm_slDepth = 3;
  sm.Setup();
  EXPECT_EQ(sm.sm_slCounter, -1);
  EXPECT_EQ(sm.sm_ulOwner, 0u);
  EXPECT_EQ(sm.sm_slDepth, 0);
  ASSERT_NE(sm.sm_seEvent.se_hEvent, nullptr);
  EXPECT_EQ(sm.sm_seEvent.se_ulFlags, 0u);
  EXPECT_FALSE(((CPlatformEvent *)sm.sm_seEvent.se_hEvent)->IsManualReset());
  EXPECT_FALSE(EventSignalled(sm.sm_seEvent));
  void *hEvent = sm.sm_seEvent.se_hEvent;
  sm.Setup();  // keeps the event it has
  EXPECT_EQ(sm.sm_seEvent.se_hEvent, hEvent);
  EXPECT_TRUE(sm.sm_seEvent.Close());
}

TEST(SyncMutex, ThreeAcquisitionsAndThreeReleasesLeaveItFreeWithoutSignalling) {
  for (int iSetup = 0; iSetup < 2; iSetup++) {
    CSyncMutex sm;
    if (iSetup) sm.Setup();
    for (int i = 1; i <= 3; i++) {
      sm.Lock();
      EXPECT_EQ(sm.sm_slCounter, i - 1);
      EXPECT_EQ(sm.sm_slDepth, i);
      EXPECT_EQ(sm.sm_ulOwner, SystemThreadId());
    }
    for (int i = 3; i >= 1; i--) {
      sm.Unlock();
      EXPECT_EQ(sm.sm_slCounter, i - 2);
      EXPECT_EQ(sm.sm_slDepth, i - 1);
    }
    EXPECT_EQ(sm.sm_ulOwner, 0u);
    if (iSetup) {
      EXPECT_FALSE(EventSignalled(sm.sm_seEvent));
      sm.sm_seEvent.Close();
    } else {
      EXPECT_EQ(sm.sm_seEvent.se_hEvent, nullptr);  // never needed an event
    }
  }
}

TEST(SyncMutex, ASecondThreadWaitsAndTakesOverWithDepthOne) {
  CSyncMutex sm;
  sm.Setup();
  sm.Lock();
  sm.Lock();
  std::atomic<bool> bAcquired{false};
  ULONG ulWaiter = 0, ulOwnerSeen = 0;
  SLONG slDepthSeen = 0, slCounterSeen = 99;
  std::thread t([&] {
    ulWaiter = SystemThreadId();
    sm.Lock();
    ulOwnerSeen = sm.sm_ulOwner;
    slDepthSeen = sm.sm_slDepth;
    slCounterSeen = Counter(sm);
    bAcquired = true;
    sm.Unlock();
  });
  // The waiter has counted itself in (depth 2 of the holder + 1 waiter).
  ASSERT_TRUE(WaitUntilTrue([&] { return Counter(sm) == 2; }));
  pltSleepMilliseconds(20);
  EXPECT_FALSE(bAcquired.load());
  sm.Unlock();  // still held
  pltSleepMilliseconds(20);
  EXPECT_FALSE(bAcquired.load());
  EXPECT_EQ(Counter(sm), 1);
  EXPECT_FALSE(EventSignalled(sm.sm_seEvent));
  sm.Unlock();  // the final release hands over
  t.join();
  EXPECT_TRUE(bAcquired.load());
  EXPECT_EQ(ulOwnerSeen, ulWaiter);
  EXPECT_EQ(slDepthSeen, 1);
  EXPECT_EQ(slCounterSeen, 0);
  // The one signal was taken by the waiter.
  EXPECT_FALSE(EventSignalled(sm.sm_seEvent));
  EXPECT_EQ(sm.sm_slCounter, -1);
  EXPECT_EQ(sm.sm_ulOwner, 0u);
  EXPECT_EQ(sm.sm_slDepth, 0);
  sm.sm_seEvent.Close();
}

TEST(SyncMutex, TryLockNeverWaitsAndNestsForTheHolder) {
  CSyncMutex sm;
  sm.Setup();
  ASSERT_TRUE(syncTryLock(sm));
  ASSERT_TRUE(syncTryLock(sm));  // the holder nests
  EXPECT_EQ(sm.sm_slDepth, 2);
  BOOL bOtherTook = TRUE;
  std::thread t([&] { bOtherTook = syncTryLock(sm); });
  t.join();
  EXPECT_FALSE(bOtherTook);
  EXPECT_EQ(Counter(sm), 1);  // the failed try left no waiter behind
  sm.Unlock();
  sm.Unlock();
  EXPECT_EQ(sm.sm_slCounter, -1);
  std::thread t2([&] {
    bOtherTook = syncTryLock(sm);
    if (bOtherTook) sm.Unlock();
  });
  t2.join();
  EXPECT_TRUE(bOtherTook);
  EXPECT_EQ(sm.sm_slCounter, -1);
  EXPECT_EQ(sm.sm_ulOwner, 0u);
  sm.sm_seEvent.Close();
}

TEST(SyncMutex, OwnerIsAlwaysTheRealThreadId) {
  // Nothing registered and no thread counted: a library's own thread uses the
  // lock the same way as any other.
  ASSERT_EQ(thrGetMainThreadID(), THR_NO_THREAD_ID);
  ASSERT_EQ(thrGetActiveThreadCount(), 0);
  CSyncMutex sm;
  sm.Lock();
  EXPECT_EQ(sm.sm_ulOwner, SystemThreadId());
  sm.Unlock();
  ULONG ulOther = 0, ulOtherOwner = 0;
  std::thread t([&] {
    ulOther = SystemThreadId();
    sm.Lock();
    ulOtherOwner = sm.sm_ulOwner;
    sm.Unlock();
  });
  t.join();
  EXPECT_EQ(ulOtherOwner, ulOther);

  thrRegisterMainThread();
  sm.Lock();
  EXPECT_EQ(sm.sm_ulOwner, SystemThreadId());
  sm.Unlock();
  thrUnregisterMainThread();
}

// Threads that are neither registered nor counted, with recursion and
// contention: mutual exclusion holds and every increment is kept.
TEST(SyncMutex, ExcludesUncountedThreadsUnderContention) {
  CSyncMutex sm;  // no Setup: the event is made on first contention
  const int ctThreads = 8, ctIterations = 20000;
  SLONG slTotal = 0;  // plain, guarded by the lock
  std::atomic<int> ctInside{0};
  std::atomic<int> ctOverlaps{0};
  std::vector<std::thread> aThreads;
  for (int i = 0; i < ctThreads; i++) {
    aThreads.emplace_back([&] {
      for (int j = 0; j < ctIterations; j++) {
        CSyncLock slOuter(sm);
        if (ctInside.fetch_add(1) != 0) ctOverlaps++;
        {
          CSyncLock slInner(sm);
          slTotal++;
        }
        ctInside.fetch_sub(1);
      }
    });
  }
  for (auto &t : aThreads) t.join();
  EXPECT_EQ(slTotal, ctThreads * ctIterations);
  EXPECT_EQ(ctOverlaps.load(), 0);
  EXPECT_EQ(sm.sm_slCounter, -1);
  EXPECT_EQ(sm.sm_ulOwner, 0u);
  EXPECT_EQ(sm.sm_slDepth, 0);
  EXPECT_FALSE(EventSignalled(sm.sm_seEvent));
  sm.sm_seEvent.Close();
}

// Holders that sleep inside the lock make every other thread wait on the
// event; each release hands over to exactly one of them.
TEST(SyncMutex, WaitersAreServedOnePerRelease) {
  CSyncMutex sm;
  const int ctThreads = 6, ctRounds = 20;
  std::atomic<int> ctInside{0}, ctOverlaps{0}, ctDone{0};
  std::vector<std::thread> aThreads;
  for (int i = 0; i < ctThreads; i++) {
    aThreads.emplace_back([&] {
      for (int j = 0; j < ctRounds; j++) {
        sm.Lock();
        if (ctInside.fetch_add(1) != 0) ctOverlaps++;
        EXPECT_EQ(sm.sm_slDepth, 1);
        EXPECT_EQ(sm.sm_ulOwner, SystemThreadId());
        pltSleepMilliseconds(j % 3 == 0 ? 1 : 0);
        ctInside.fetch_sub(1);
        sm.Unlock();
      }
      ctDone++;
    });
  }
  for (auto &t : aThreads) t.join();
  EXPECT_EQ(ctDone.load(), ctThreads);
  EXPECT_EQ(ctOverlaps.load(), 0);
  EXPECT_EQ(sm.sm_slCounter, -1);
  EXPECT_FALSE(EventSignalled(sm.sm_seEvent));
  sm.sm_seEvent.Close();
}

// Contended and recursive at once: inside, the holder always finds its own
// id and its own depth, whoever held the lock before; every acquisition is
// counted once.
TEST(SyncMutex, KeepsDepthAndOwnerUnderContention) {
  CSyncMutex sm;
  const int ctThreads = 4, ctRounds = 5000;
  std::atomic<int> ctFaults{0};
  std::vector<std::thread> aThreads;
  for (int i = 0; i < ctThreads; i++) {
    aThreads.emplace_back([&] {
      const ULONG ulMe = SystemThreadId();
      for (int j = 0; j < ctRounds; j++) {
        const SLONG slDepth = 1 + j % 3;
        for (SLONG d = 1; d <= slDepth; d++) {
          sm.Lock();
          if (sm.sm_slDepth != d || sm.sm_ulOwner != ulMe) ctFaults++;
        }
        for (SLONG d = slDepth; d >= 1; d--) {
          if (sm.sm_slDepth != d || sm.sm_ulOwner != ulMe) ctFaults++;
          sm.Unlock();
        }
      }
    });
  }
  for (auto &t : aThreads) t.join();
  EXPECT_EQ(ctFaults.load(), 0);
  EXPECT_EQ(sm.sm_slCounter, -1);
  EXPECT_EQ(sm.sm_ulOwner, 0u);
  EXPECT_EQ(sm.sm_slDepth, 0);
  // 1 + 2 + 3 acquisitions in every three rounds
  EXPECT_EQ(sm.sm_ctAcquisitions, (ULONG)(ctThreads * (ctRounds / 3 * 6 + 1 + 2)));
  sm.sm_seEvent.Close();
}

// Two threads hand a token back and forth through two auto-reset events many
// times: a waiter either sees the signal while it watches or is woken from
// its sleep, and no signal is ever lost (a lost one would hang the test).
TEST(SyncEvent, HandOversNeverLoseAWakeUp) {
  CPlatformEvent peToOther(FALSE, FALSE), peBack(FALSE, FALSE);
  const int ctRounds = 20000;
  std::thread t([&] {
    for (int i = 0; i < ctRounds; i++) {
      peToOther.Wait();
      peBack.Set();
    }
  });
  for (int i = 0; i < ctRounds; i++) {
    peToOther.Set();
    // now and then the other side has long gone to sleep
    if (i % 1000 == 0) pltSleepMilliseconds(2);
    ASSERT_EQ(peBack.WaitFor(10000), PLT_WAIT_SIGNALLED) << i;
  }
  t.join();
  EXPECT_FALSE(peToOther.IsSignalled());
  EXPECT_FALSE(peBack.IsSignalled());
}

// Many fresh locks whose first use is contended: the event is made lazily by
// racing threads and they all agree on one.
TEST(SyncMutex, LazyEventCreationRacesSafely) {
  for (int iRound = 0; iRound < 100; iRound++) {
    auto psm = std::make_unique<CSyncMutex>();
    std::atomic<bool> bGo{false};
    SLONG slTotal = 0;
    std::vector<std::thread> aThreads;
    for (int i = 0; i < 4; i++) {
      aThreads.emplace_back([&] {
        while (!bGo.load()) {}
        for (int j = 0; j < 200; j++) {
          CSyncLock sl(*psm);
          slTotal++;
        }
      });
    }
    bGo = true;
    for (auto &t : aThreads) t.join();
    ASSERT_EQ(slTotal, 800);
    ASSERT_EQ(psm->sm_slCounter, -1);
    psm->sm_seEvent.Close();
  }
}

static void ThrowWhileLocked(CSyncMutex &sm) {
  CSyncLock sl(sm);
  throw std::runtime_error("leaving the scope");
}

static int ReturnEarlyWhileLocked(CSyncMutex &sm, bool bEarly) {
  CSyncLock sl(sm);
  if (bEarly) return 1;
  CSyncLock slNested(sm);
  return 2;
}

TEST(SyncLock, ReleasesOnEveryPath) {
  CSyncMutex sm;
  EXPECT_EQ(ReturnEarlyWhileLocked(sm, true), 1);
  EXPECT_EQ(ReturnEarlyWhileLocked(sm, false), 2);
  EXPECT_THROW(ThrowWhileLocked(sm), std::runtime_error);
  EXPECT_EQ(sm.sm_slCounter, -1);
  EXPECT_EQ(sm.sm_slDepth, 0);
  EXPECT_EQ(sm.sm_ulOwner, 0u);
}

TEST(SyncEvent, CloseWithoutAnEventReturnsFalseAndDoesNothingElse) {
  CSyncEvent se;
  EXPECT_EQ(se.se_ulFlags, 0u);
  EXPECT_EQ(se.se_hEvent, nullptr);
  se.se_ulFlags = SEF_MANUALRESET;
  EXPECT_FALSE(se.Close());
  EXPECT_EQ(se.se_ulFlags, SEF_MANUALRESET);
  EXPECT_EQ(se.se_hEvent, nullptr);
  EXPECT_FALSE(se.Set());
  EXPECT_FALSE(se.Reset());
  EXPECT_EQ(se.Wait(), SE_WAIT_FAILED);
}

TEST(SyncEvent, CreateHonoursTheFlags) {
  CSyncEvent seAuto;
  EXPECT_NE(seAuto.Create(0), nullptr);
  EXPECT_EQ(seAuto.se_ulFlags, 0u);
  EXPECT_FALSE(EventSignalled(seAuto));
  EXPECT_TRUE(seAuto.Set());
  EXPECT_EQ(seAuto.Wait(), 0u);
  EXPECT_FALSE(EventSignalled(seAuto));  // auto reset
  EXPECT_TRUE(seAuto.Close());
  EXPECT_EQ(seAuto.se_hEvent, nullptr);
  EXPECT_FALSE(seAuto.Close());

  CSyncEvent seManual;
  void *h = seManual.Create(SEF_MANUALRESET | SEF_INITIALLYSIGNALED);
  EXPECT_EQ(h, seManual.se_hEvent);
  EXPECT_EQ(seManual.se_ulFlags, SEF_MANUALRESET | SEF_INITIALLYSIGNALED);
  EXPECT_TRUE(EventSignalled(seManual));
  EXPECT_EQ(seManual.Wait(), 0u);
  EXPECT_EQ(seManual.Wait(), 0u);
  EXPECT_TRUE(seManual.Reset());
  EXPECT_FALSE(EventSignalled(seManual));
  EXPECT_TRUE(seManual.Close());
}

TEST(SyncEvent, SetReleasesAWaitingThread) {
  CSyncEvent se;
  se.Create(0);
  std::atomic<bool> bReleased{false};
  std::thread t([&] { se.Wait(); bReleased = true; });
  pltSleepMilliseconds(20);
  EXPECT_FALSE(bReleased.load());
  se.Set();
  t.join();
  EXPECT_TRUE(bReleased.load());
  se.Close();
}

TEST(SyncThreads, CurrentThreadIdIsMinusOneUntilTheMainThreadRegisters) {
  ASSERT_EQ(thrGetMainThreadID(), THR_NO_THREAD_ID);
  EXPECT_EQ(thrGetCurrentThreadID(), 0xFFFFFFFFu);
  EXPECT_FALSE(thrIsMainThread());

  thrRegisterMainThread();
  EXPECT_EQ(thrGetMainThreadID(), SystemThreadId());
  EXPECT_EQ(thrGetCurrentThreadID(), SystemThreadId());
  EXPECT_TRUE(thrIsMainThread());
  ULONG ulOther = 0, ulOtherSeen = 0;
  BOOL bOtherIsMain = TRUE;
  std::thread t([&] {
    ulOther = SystemThreadId();
    ulOtherSeen = thrGetCurrentThreadID();
    bOtherIsMain = thrIsMainThread();
  });
  t.join();
  EXPECT_EQ(ulOtherSeen, ulOther);
  EXPECT_FALSE(bOtherIsMain);

  thrUnregisterMainThread();
  EXPECT_EQ(thrGetMainThreadID(), THR_NO_THREAD_ID);
  EXPECT_EQ(thrGetCurrentThreadID(), 0xFFFFFFFFu);
  EXPECT_FALSE(thrIsMainThread());
}

TEST(SyncThreads, ActiveThreadCountIsInterlocked) {
  ASSERT_EQ(thrGetActiveThreadCount(), 0);
  EXPECT_EQ(thrCountActiveThread(), 1);
  EXPECT_EQ(thrCountActiveThread(), 2);
  EXPECT_EQ(thrUncountActiveThread(), 1);
  EXPECT_EQ(thrUncountActiveThread(), 0);

  std::vector<std::thread> aThreads;
  for (int i = 0; i < 8; i++) {
    aThreads.emplace_back([] {
      for (int j = 0; j < 10000; j++) {
        thrCountActiveThread();
        thrUncountActiveThread();
      }
    });
  }
  for (auto &t : aThreads) t.join();
  EXPECT_EQ(thrGetActiveThreadCount(), 0);
}

TEST(SyncThreads, InterlockedIncrementAndDecrementReturnTheNewValue) {
  volatile SLONG sl = -1;
  EXPECT_EQ(thrInterlockedIncrement(&sl), 0);
  EXPECT_EQ(thrInterlockedIncrement(&sl), 1);
  EXPECT_EQ(thrInterlockedDecrement(&sl), 0);
  EXPECT_EQ(thrInterlockedDecrement(&sl), -1);

  volatile SLONG slShared = 0;
  std::vector<std::thread> aThreads;
  for (int i = 0; i < 8; i++) {
    aThreads.emplace_back([&] {
      for (int j = 0; j < 50000; j++) thrInterlockedIncrement(&slShared);
    });
  }
  for (auto &t : aThreads) t.join();
  EXPECT_EQ(slShared, 8 * 50000);
}

TEST(SyncEvent, IsSetLooksWithoutTakingTheSignal) {
  CSyncEvent seNone;
  EXPECT_FALSE(seNone.IsSet());
  for (const ULONG ulFlags : {0UL, SEF_MANUALRESET}) {
    CSyncEvent se;
    se.Create(ulFlags);
    EXPECT_FALSE(se.IsSet());
    se.Set();
    // Asked twice: an auto-reset event keeps its signal too.
    EXPECT_TRUE(se.IsSet());
    EXPECT_TRUE(se.IsSet());
    EXPECT_EQ(se.Wait(), 0UL);
    EXPECT_EQ(se.IsSet(), (ulFlags & SEF_MANUALRESET) ? TRUE : FALSE);
    se.Close();
  }
}
