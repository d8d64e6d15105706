/*
 * Callers put pointers to their requests in a queue; one detached thread takes them out in order,
 * reads each with the lock released and then clears its pending flag. One mutex guards the queue,
 * the start flag and the pending flags. A request and its buffer stay the caller's and must live
 * until the request is no longer pending.
 */
#include "Platform/Threads/PlatformIOThread.h"
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

struct SIOThread {
  std::mutex iot_mutex;
  std::condition_variable iot_cvQueued;
  std::condition_variable iot_cvDone;
  std::deque<SIORequest *> iot_dqQueue;
  bool iot_bStarted = false;
};

// Never destroyed: a read may still be queued while statics are torn down,
// and the thread is detached.
SIOThread &IOThread(void) {
  static SIOThread *piot = new SIOThread;
  return *piot;
}

// A read may return fewer bytes than asked, so the loop goes on behind those it has: of 100 bytes,
// 60 then 40 give 100, while 60 then the end of the file give 60.
void ReadRequest(SIORequest &ior) {
  size_t ctDone = 0;
  ior.ior_iError = 0;
  while (ctDone < ior.ior_ctSize) {
    const ssize_t ct = pread(ior.ior_fd, (char *)ior.ior_pvBuffer + ctDone, ior.ior_ctSize - ctDone,
                             (off_t)(ior.ior_iOffset + (int64_t)ctDone));
    if (ct < 0 && errno == EINTR) continue;
    if (ct < 0) {
      ior.ior_iError = errno;
      ior.ior_ctRead = -1;
      return;
    }
    if (ct == 0) break;
    ctDone += (size_t)ct;
  }
  ior.ior_ctRead = (ssize_t)ctDone;
}

void ThreadLoop(void) {
  SIOThread &iot = IOThread();
  std::unique_lock<std::mutex> lock(iot.iot_mutex);
  for (;;) {
    iot.iot_cvQueued.wait(lock, [&] { return !iot.iot_dqQueue.empty(); });
    SIORequest *pior = iot.iot_dqQueue.front();
    iot.iot_dqQueue.pop_front();
    lock.unlock();
    ReadRequest(*pior);
    lock.lock();
    // Cleared under the mutex after the result is stored, so whoever sees it clear also sees the
    // result.
    pior->ior_bPending = false;
    iot.iot_cvDone.notify_all();
  }
}

}  // namespace

void pltQueueRead(SIORequest &ior) {
  SIOThread &iot = IOThread();
  std::lock_guard<std::mutex> lock(iot.iot_mutex);
  if (!iot.iot_bStarted) {
    std::thread(ThreadLoop).detach();
    iot.iot_bStarted = true;
  }
  ior.ior_bPending = true;
  iot.iot_dqQueue.push_back(&ior);
  iot.iot_cvQueued.notify_one();
}

bool pltIsReadDone(const SIORequest &ior) {
  SIOThread &iot = IOThread();
  std::lock_guard<std::mutex> lock(iot.iot_mutex);
  return !ior.ior_bPending;
}

void pltWaitRead(const SIORequest &ior) {
  SIOThread &iot = IOThread();
  std::unique_lock<std::mutex> lock(iot.iot_mutex);
  iot.iot_cvDone.wait(lock, [&] { return !ior.ior_bPending; });
}

void pltReadNow(SIORequest &ior) {
  ReadRequest(ior);
  SIOThread &iot = IOThread();
  std::lock_guard<std::mutex> lock(iot.iot_mutex);
  ior.ior_bPending = false;
}
