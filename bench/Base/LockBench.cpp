// The engine's recursive lock against std::mutex: one, two and four threads
// taking the lock around a short critical section.
#include "bench/Runner/BenchGoals.h"
#include "bench/Base/HeapBench.h"
#include "Engine/Base/Sync/Sync.h"
#include <benchmark/benchmark.h>
#include <mutex>

namespace {

constexpr SBenchGoal _abgLock[] = {
  {"engine lock, 2 threads ÷ std::mutex", "Lock/EngineLock/threads:2", "Lock/stdmutex/threads:2", 1.5},
  {"engine lock, 4 threads ÷ std::mutex", "Lock/EngineLock/threads:4", "Lock/stdmutex/threads:4", 1.5},
};
BENCH_GOALS(_abgLock);

struct SEngineLock {
  CSyncMutex el_sm;
  void lock(void) { el_sm.Lock(); }
  void unlock(void) { el_sm.Unlock(); }
};

// What the lock guards: a few words that every holder reads and writes.
struct alignas(64) SShared {
  UQUAD sh_auq[4] = {};
};

template<class Lock> void LockContended(benchmark::State &state) {
  static Lock lk;
  static SShared sh;
  for (auto _ : state) {
    lk.lock();
    sh.sh_auq[0]++;
    sh.sh_auq[1] += sh.sh_auq[0];
    sh.sh_auq[2] ^= sh.sh_auq[1];
    lk.unlock();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

void benchRegisterLockBenchmarks(void) {
  for (int ctThreads : {1, 2, 4}) {
    benchmark::RegisterBenchmark("Lock/EngineLock", &LockContended<SEngineLock>)->Threads(ctThreads)->UseRealTime();
    benchmark::RegisterBenchmark("Lock/stdmutex", &LockContended<std::mutex>)->Threads(ctThreads)->UseRealTime();
  }
}
