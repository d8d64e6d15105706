#include "Engine/Core/System/CrashHandler.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/DeathTestChild.h"
#include "Engine/Core/System/ExitCallbacks.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <thread>

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

namespace {

void PrepareChild(void) {
  PrepareDeathTestChild();
  sysInstallCrashHandler();
  sysRegisterExitCallback([]() { fputs("[exit callback]", stderr); });
}

void ReadNull(void) {
  PrepareChild();
  volatile int *volatile pi = (int *)16;
  fprintf(stderr, "%d", *pi);
}

// Deeper than any stack; volatile so the recursion is neither folded nor
// taken for an endless one.
volatile int iRecursionLimit = 1 << 30;

__attribute__((noinline)) int Recurse(int i) {
  volatile char ach[1024];
  ach[0] = (char)i;
  if (i >= iRecursionLimit) return ach[0];
  return Recurse(i + 1) + ach[0];
}

void OverflowStack(void) {
  PrepareChild();
  Recurse(0);
}

// The processor's fault is what is tested, so the undefined-behaviour
// checker must not stop the division first.
__attribute__((no_sanitize("undefined"), noinline)) int Divide(int iNumerator, int iDenominator) {
  return iNumerator / iDenominator;
}

void DivideByZero(void) {
  PrepareChild();
  // On another thread: the handler is process-wide.
  std::thread th([]() {
    volatile int i = 0;
    fprintf(stderr, "%d", Divide(7, i));
  });
  th.join();
}

}  // namespace

TEST(CrashHandlerDeathTest, InvalidAccessEndsThroughTheFatalPath) {
  EXPECT_EXIT(ReadNull(), ExitedWithCode(1),
              AllOf(HasSubstr("sysHandleCrashSignal(): SIGSEGV (invalid memory access) at address 0000000000000010.\n"),
                    ContainsRegex("FTL: +sysHandleCrashSignal\\(\\): SIGSEGV"), HasSubstr("[exit callback]")));
}

TEST(CrashHandlerDeathTest, StackOverflowIsReported) {
  EXPECT_EXIT(OverflowStack(), ExitedWithCode(1), ContainsRegex("FTL: +sysHandleCrashSignal\\(\\): SIGSEGV"));
}

TEST(CrashHandlerDeathTest, FaultOnAnotherThread) {
  EXPECT_EXIT(DivideByZero(), ExitedWithCode(1), ContainsRegex("FTL: +sysHandleCrashSignal\\(\\): SIGFPE"));
}
