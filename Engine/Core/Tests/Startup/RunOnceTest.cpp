#include "Engine/Core/Startup/RunOnce.h"
#include "Platform/Threads/PlatformThread.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<INDEX> _ctRunOnceWork{0};
SLONG _slRunOnceFlag = 0;
SLONG _slRunOnceInner = 0;

void RunOnceInner(void) { _ctRunOnceWork += 100; }

void RunOnceWork(void) {
  // Slow enough that the other callers arrive while it runs.
  pltSleepMilliseconds(20);
  _ctRunOnceWork++;
  sysRunOnce(_slRunOnceFlag, RunOnceWork);   // its own flag is set: nothing
  sysRunOnce(_slRunOnceInner, RunOnceInner);  // another one-time work runs
}

TEST(RunOnce, TheWorkRunsOnceAndEveryCallerReturnsAfterIt) {
  std::vector<std::thread> athr;
  std::atomic<INDEX> ctSawDone{0};
  for (int i = 0; i < 4; i++) {
    athr.emplace_back([&] {
      sysRunOnce(_slRunOnceFlag, RunOnceWork);
      if (_ctRunOnceWork.load() == 101) ctSawDone++;
    });
  }
  for (std::thread &thr : athr) thr.join();
  EXPECT_EQ(_ctRunOnceWork.load(), 101);
  EXPECT_EQ(ctSawDone.load(), 4);
  EXPECT_EQ(_slRunOnceFlag, 1);
  sysRunOnce(_slRunOnceFlag, RunOnceWork);
  EXPECT_EQ(_ctRunOnceWork.load(), 101);
}

}  // namespace
