#pragma once
// Threads as the operating system knows them: the calling thread's id, thread
// names and sleeping.

#include "Engine/Base/Types.h"

// The calling thread's system id (its kernel thread id). Never 0 and never
// 0xFFFFFFFF, so those two values can stand for "no thread". The id is read
// from the system once per thread and then kept in thread-local storage; a
// child process made by fork() reads its own id again.
ULONG pltGetCurrentThreadId(void);

// Names a thread for debuggers and process listings. The system keeps at most
// 15 bytes of a name; a longer name is cut at a character boundary. The name
// of the process's first thread is also the process's name in listings.
// False when the system refused the name.
BOOL pltSetCurrentThreadName(const char *strName);
BOOL pltSetThreadName(ULONG ulThreadId, const char *strName);
// Copies the calling thread's name into a buffer of at least 16 bytes.
BOOL pltGetCurrentThreadName(char *strBuffer, size_t ctBufferSize);

// Sleeps for at least the given number of milliseconds (0 just yields).
void pltSleepMilliseconds(ULONG ulMilliseconds);

// --- Inline fast path of pltGetCurrentThreadId; nothing else to see here. ---
extern constinit thread_local ULONG plt_ulCurrentThreadId;  // 0 until read
ULONG pltReadCurrentThreadId(void);  // asks the system and fills the cache
inline ULONG pltGetCurrentThreadId(void) {
  ULONG ulId = plt_ulCurrentThreadId;
  if (__builtin_expect(ulId != 0, 1)) return ulId;
  return pltReadCurrentThreadId();
}
