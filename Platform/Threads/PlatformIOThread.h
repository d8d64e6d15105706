#pragma once
// One thread that reads file blocks for others, so that a reader can ask for
// the next block ahead of time and go on decoding while the disk works.
//
// A request names a file descriptor, an offset, a buffer and a size; the
// thread reads it with pread and marks it done. Waiting and testing are by
// request. The thread starts with the first request and lives until exit.

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

struct SIORequest {
  int ior_fd = -1;
  int64_t ior_iOffset = 0;
  void *ior_pvBuffer = nullptr;
  size_t ior_ctSize = 0;
  // Set by the thread: bytes read (short at the end of a file), or -1 with
  // the system's error code.
  ssize_t ior_ctRead = 0;
  int ior_iError = 0;
  bool ior_bPending = false;  // queued or being read
};

// Queues the request (it must not be pending); it stays pending until read.
void pltQueueRead(SIORequest &ior);
// True when the request is not pending; never waits.
bool pltIsReadDone(const SIORequest &ior);
// Waits until the request is not pending.
void pltWaitRead(const SIORequest &ior);
// Reads at once on the calling thread (for files read without the thread).
void pltReadNow(SIORequest &ior);
