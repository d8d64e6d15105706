#pragma once
// Helpers shared by tests that start threads.

#include "Engine/Base/Types.h"
#include "Platform/Threads/PlatformThread.h"
#include <sys/syscall.h>
#include <unistd.h>

// The kernel's id of the calling thread, read without the platform layer.
inline ULONG SystemThreadId(void) { return (ULONG)syscall(SYS_gettid); }

// Polls a condition for up to a few seconds.
template<class F> inline bool WaitUntilTrue(F fnCondition) {
  for (int i = 0; i < 5000; i++) {
    if (fnCondition()) return true;
    pltSleepMilliseconds(1);
  }
  return fnCondition();
}
