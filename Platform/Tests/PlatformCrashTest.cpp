// The fault handler and the section lookup of code addresses.

#include "Platform/PlatformSignals.h"
#include "Platform/PlatformStack.h"
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs each fatal signal in a forked child, so that the test process outlives it, and judges the
// handler by how waitpid says the child ended. A child whose handler ran exits with 40 plus the
// signal number; one without a handler dies of the signal itself. The section lookup runs in the
// test process and uses DeepRecursion as a known code address.
volatile sig_atomic_t pct_iSignalSeen = 0;
void NoteCrash(INDEX iSignal, const void *) {
  pct_iSignalSeen = (sig_atomic_t)iSignal;
  // The child tells its parent through its exit code that it got here.
  _exit(40 + (int)iSignal);
}

// The volatile buffer and the addition after the call keep each level's frame on the stack, so the
// recursion really uses it up.
__attribute__((noinline)) INDEX DeepRecursion(volatile INDEX i) {
  volatile char ach[512];
  ach[i & 511] = (char)i;
  return DeepRecursion(i + 1) + ach[0];
}

TEST(PlatformCrash, TheHandlerRunsOnItsOwnStackEvenWhenTheStackRanOut) {
  for (const bool bOverflow : {false, true}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      pltInstallCrashHandler(NoteCrash);
      if (bOverflow) {
        DeepRecursion(0);
      } else {
        raise(SIGFPE);
      }
      // Reached only if the signal did not end the child; code 0 then fails the parent's check.
      _exit(0);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(iStatus)) << iStatus;
    // On x86 Linux this is 51 for the overflow (SIGSEGV is 11) and 48 for SIGFPE (8).
    EXPECT_EQ(WEXITSTATUS(iStatus), 40 + (bOverflow ? SIGSEGV : SIGFPE));
  }
}

TEST(PlatformCrash, WithoutAHandlerTheSystemEndsTheProcess) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    pltInstallCrashHandler(NoteCrash);
    pltInstallCrashHandler(nullptr);
    raise(SIGBUS);
    _exit(0);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(iStatus) && WTERMSIG(iStatus) == SIGBUS) << iStatus;
}

TEST(PlatformCrash, CodeLiesInASectionOfItsModule) {
  SCodeSectionInfo csi;
  // A marker value that the failed lookup must leave in place.
  csi.csi_ulSection = 77;
  // Outside every module nothing is touched.
  EXPECT_FALSE(pltFindCodeSection((const void *)0x10, csi));
  EXPECT_EQ(csi.csi_ulSection, 77u);
  ASSERT_TRUE(pltFindCodeSection((const void *)&DeepRecursion, csi));
  char achPath[4096];
  ASSERT_GT(pltGetExecutablePath(achPath, sizeof(achPath)), 0);
  EXPECT_STREQ(csi.csi_achModule, achPath);
  EXPECT_GT(csi.csi_ulSection, 1u);
  // A later byte of the same function: the same section, further in.
  SCodeSectionInfo csiLater;
  ASSERT_TRUE(pltFindCodeSection((const char *)(const void *)&DeepRecursion + 4, csiLater));
  EXPECT_EQ(csiLater.csi_ulSection, csi.csi_ulSection);
  EXPECT_EQ(csiLater.csi_ulOffset, csi.csi_ulOffset + 4);
}

}  // namespace
