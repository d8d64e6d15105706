#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Tests/DeathTestChild.h"
#include "Engine/Core/System/ExitCallbacks.h"
#include "Engine/Input/WindowServices.h"
#include "Platform/Threads/PlatformThread.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

void Mark(const char *str) {
  fputs(str, stderr);
  fflush(stderr);
}
void CallbackA(void) { Mark("[A]"); }
void CallbackB(void) { Mark("[B]"); }
void CallbackC(void) {
  // Callbacks still allocate: the fatal error holds the heap lock, but on
  // this very thread.
  void *pv = memAllocateRaw(100);
  memFree(pv);
  Mark("[C]");
}

void RaiseWithCallbacks(void) {
  PrepareDeathTestChild();
  sysRegisterExitCallback(CallbackA);
  sysRegisterExitCallback(CallbackB);
  sysRegisterExitCallback(CallbackC);
  sysFatalError("Cannot load %1 (%2 bytes)", "Intro.wld", 42);
}

void RaiseDuringFatal(void) { sysFatalError("second %1", 2); }

void RaiseTwice(void) {
  PrepareDeathTestChild();
  sysRegisterExitCallback(CallbackA);
  sysRegisterExitCallback(RaiseDuringFatal);
  sysFatalError("first");
}

}  // namespace

TEST(FatalErrorDeathTest, ExitsWithCodeOneAfterTheCallbacksLastFirst) {
  EXPECT_EXIT(RaiseWithCallbacks(), ExitedWithCode(1),
              AllOf(ContainsRegex("FTL: +Cannot load Intro.wld \\(42 bytes\\)\n"),
                    HasSubstr("Cannot load Intro.wld (42 bytes)\n[C][B][A]")));
}

TEST(FatalErrorDeathTest, FatalErrorDuringFatalErrorEndsAtOnce) {
  EXPECT_EXIT(RaiseTwice(), ExitedWithCode(1),
              AllOf(HasSubstr("first\n"), HasSubstr("second"), Not(HasSubstr("[A]"))));
}

TEST(FatalErrorDeathTest, TemplateThatCannotBeFilled) {
  EXPECT_EXIT((PrepareDeathTestChild(), sysFatalError("Missing %2", 1)), ExitedWithCode(1),
              HasSubstr("Missing %2<STRING FORMATTING ERROR>\n"));
}

// The memory manager raises its error while it holds the heap lock.
TEST(FatalErrorDeathTest, OutOfMemoryIsFatal) {
  EXPECT_EXIT((PrepareDeathTestChild(), sysRegisterExitCallback(CallbackC), memAllocateRaw(0xFFFFFFF0ULL)),
              ExitedWithCode(1), HasSubstr("Not enough memory (4294967280 bytes needed)!\n[C]"));
}

namespace {

std::atomic<INDEX> fat_iSecondRaised{0};

// The window system of the test: reports the hook calls, and on the display
// reset lets a second thread raise its own fatal error while holding the heap
// lock.
class CTestWindowSystem : public IWindowSystemHooks {
public:
  void OnModalBox(BOOL bShowing) override { Mark(bShowing ? "[modal on]" : "[modal off]"); }
  void RestoreDesktopDisplayMode(void) override {
    Mark("[display reset]");
    std::thread([] {
      memGetHeapLock().Lock();
      fat_iSecondRaised = 1;
      sysFatalError("second thread");
    }).detach();
    while (fat_iSecondRaised == 0) pltSleepMilliseconds(1);
    pltSleepMilliseconds(50);
  }
};

void RaiseOnTwoThreads(void) {
  PrepareDeathTestChild();
  static CTestWindowSystem tws;
  win_pWindowSystemHooks = &tws;
  sysRegisterExitCallback(CallbackA);
  sysFatalError("first thread");
}

}  // namespace

// Only the first fatal error is shown; the other thread waits for the end
// and does not keep the first from taking the heap lock.
TEST(FatalErrorDeathTest, SecondThreadWaitsForTheFirst) {
  EXPECT_EXIT(RaiseOnTwoThreads(), ExitedWithCode(1),
              AllOf(HasSubstr("[display reset][modal on][modal off]first thread\n[A]"),
                    Not(HasSubstr("second thread"))));
}

TEST(FatalErrorExitCallbacks, RunLastRegisteredFirstAndOnce) {
  static std::string strRan;
  strRan.clear();
  sysRegisterExitCallback([] { strRan += "1"; });
  sysRegisterExitCallback([] { strRan += "2"; });
  // One registered while the callbacks run still runs, before the earlier ones.
  sysRegisterExitCallback([] {
    strRan += "3";
    sysRegisterExitCallback([] { strRan += "4"; });
  });
  sysRunExitCallbacks();
  EXPECT_EQ(strRan, "3421");
  sysRunExitCallbacks();
  EXPECT_EQ(strRan, "3421");
}

TEST(FatalErrorExitCallbacks, ManyRegistrationsKeepTheirOrder) {
  static std::string strRan;
  strRan.clear();
  // Enough to grow the list a few times.
  for (INDEX i = 0; i < 40; i++) sysRegisterExitCallback([] { strRan += "x"; });
  sysRegisterExitCallback([] { strRan += "last"; });
  sysRunExitCallbacks();
  EXPECT_EQ(strRan, "last" + std::string(40, 'x'));
}
