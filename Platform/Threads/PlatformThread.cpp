#include "Platform/Threads/PlatformThread.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

constinit thread_local ULONG plt_ulCurrentThreadId = 0;

// After fork() only the forking thread lives on in the child, with a new id.
static void ForgetThreadIdInChild(void) { plt_ulCurrentThreadId = 0; }

ULONG pltReadCurrentThreadId(void) {
  // Registered once, on the first read of any thread (thread-safe static).
  static const int iAtFork = pthread_atfork(nullptr, nullptr, &ForgetThreadIdInChild);
  (void)iAtFork;
  // Kernel thread ids are positive and below the pid limit (at most 2^22), so
  // they are never 0 and never 0xFFFFFFFF.
  ULONG ulId = (ULONG)gettid();
  plt_ulCurrentThreadId = ulId;
  return ulId;
}

// The system's limit on a thread name, without the terminator.
static const size_t MAX_THREAD_NAME = 15;

// Copies at most MAX_THREAD_NAME bytes of the name, never splitting a UTF-8
// sequence, and terminates it.
static void CutThreadName(const char *strName, char (&achName)[MAX_THREAD_NAME + 1]) {
  size_t ctLen = strlen(strName);
  if (ctLen > MAX_THREAD_NAME) {
    ctLen = MAX_THREAD_NAME;
    // Step back over continuation bytes to the start of the cut character.
    while (ctLen > 0 && ((UBYTE)strName[ctLen] & 0xC0) == 0x80) ctLen--;
  }
  memcpy(achName, strName, ctLen);
  achName[ctLen] = 0;
}

BOOL pltSetCurrentThreadName(const char *strName) {
  char achName[MAX_THREAD_NAME + 1];
  CutThreadName(strName, achName);
  return pthread_setname_np(pthread_self(), achName) == 0;
}

BOOL pltSetThreadName(ULONG ulThreadId, const char *strName) {
  if (ulThreadId == pltGetCurrentThreadId()) return pltSetCurrentThreadName(strName);
  char achName[MAX_THREAD_NAME + 1];
  CutThreadName(strName, achName);
  // Another thread of this process is named through its entry in /proc.
  char achPath[64];
  snprintf(achPath, sizeof(achPath), "/proc/self/task/%u/comm", (unsigned)ulThreadId);
  int fd = open(achPath, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return FALSE;
  size_t ctLen = strlen(achName);
  ssize_t ctWritten;
  do {
    ctWritten = write(fd, achName, ctLen);
  } while (ctWritten < 0 && errno == EINTR);
  close(fd);
  return ctWritten == (ssize_t)ctLen;
}

BOOL pltGetCurrentThreadName(char *strBuffer, size_t ctBufferSize) {
  if (strBuffer == nullptr || ctBufferSize < MAX_THREAD_NAME + 1) return FALSE;
  return pthread_getname_np(pthread_self(), strBuffer, ctBufferSize) == 0;
}

void pltSleepMilliseconds(ULONG ulMilliseconds) {
  if (ulMilliseconds == 0) {
    sched_yield();
    return;
  }
  timespec ts;
  ts.tv_sec = ulMilliseconds / 1000;
  ts.tv_nsec = (long)(ulMilliseconds % 1000) * 1000000L;
  // On an interruption ts holds the time that is left.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}
