// One fork and join of a job over 2 (and 4) threads, the caller included:
// the engine's worker pool against oneTBB's parallel_for in an arena of the
// same size and against a plain pool of std::thread with a condition
// variable. Each part sums its slice of a float array; the empty job measures
// the overhead of a fork and join alone.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include <benchmark/benchmark.h>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>
#if VIMO_BENCH_TBB
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>
#endif

namespace {

// Jobs: 0 empty, 1 about 50 microseconds, 2 about 2 milliseconds.
constexpr SBenchGoal _abgWorkerPool[] = {
  {"worker pool, empty job ÷ oneTBB, 2 threads", "BM_VimoWorkerPool/threads:2/job:0", "BM_OneTBB/threads:2/job:0", 2.0},
  {"worker pool, empty job ÷ oneTBB, 4 threads", "BM_VimoWorkerPool/threads:4/job:0", "BM_OneTBB/threads:4/job:0", 2.0},
  {"worker pool, 50 us job ÷ oneTBB, 2 threads", "BM_VimoWorkerPool/threads:2/job:1", "BM_OneTBB/threads:2/job:1", 1.5},
  {"worker pool, 50 us job ÷ oneTBB, 4 threads", "BM_VimoWorkerPool/threads:4/job:1", "BM_OneTBB/threads:4/job:1", 1.5},
  {"worker pool, 2 ms job ÷ oneTBB, 2 threads", "BM_VimoWorkerPool/threads:2/job:2", "BM_OneTBB/threads:2/job:2", 1.05},
  {"worker pool, 2 ms job ÷ oneTBB, 4 threads", "BM_VimoWorkerPool/threads:4/job:2", "BM_OneTBB/threads:4/job:2", 1.05},
  {"worker pool, empty job ÷ plain thread pool, 2 threads", "BM_VimoWorkerPool/threads:2/job:0",
   "BM_PlainThreadPool/threads:2/job:0", 1.0},
  {"worker pool, empty job ÷ plain thread pool, 4 threads", "BM_VimoWorkerPool/threads:4/job:0",
   "BM_PlainThreadPool/threads:4/job:0", 1.0},
};
BENCH_GOALS(_abgWorkerPool);

// Job sizes: nothing, about 50 microseconds and about 2 milliseconds of
// summing on one thread.
const INDEX _actFloats[] = {0, 24 << 10, 1 << 20};

std::vector<FLOAT> &Data(void) {
  static std::vector<FLOAT> af(_actFloats[2], 0.5f);
  return af;
}

// The parts of one job: part i sums slice i of the first ct floats.
struct SSumJob {
  const FLOAT *sj_pf = nullptr;
  INDEX sj_ctFloats = 0;
  INDEX sj_ctParts = 1;
  FLOAT sj_afSums[WTP_MAX_THREADS] = {};
  void Part(INDEX iPart) {
    const INDEX iBegin = (INDEX)((SQUAD)sj_ctFloats * iPart / sj_ctParts);
    const INDEX iEnd = (INDEX)((SQUAD)sj_ctFloats * (iPart + 1) / sj_ctParts);
    FLOAT fSum = 0.0f;
    for (INDEX i = iBegin; i < iEnd; i++) fSum += sj_pf[i];
    sj_afSums[iPart] = fSum;
  }
  FLOAT Total(void) const {
    FLOAT f = 0.0f;
    for (INDEX i = 0; i < sj_ctParts; i++) f += sj_afSums[i];
    return f;
  }
};

class CSumWorker : public IThreadedWorker {
public:
  SSumJob *sw_psj;
  FLOAT sw_fTotal = 0.0f;
  explicit CSumWorker(SSumJob &sj) : sw_psj(&sj) {}
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Work(INDEX iThread) override { sw_psj->Part(iThread); }
  void Collect(INDEX) override { sw_fTotal = sw_psj->Total(); }
};

void BM_VimoWorkerPool(benchmark::State &state) {
  const INDEX ctThreads = (INDEX)state.range(0);
  SSumJob sj;
  sj.sj_pf = Data().data();
  sj.sj_ctFloats = _actFloats[state.range(1)];
  sj.sj_ctParts = ctThreads;
  const INDEX iMaxBefore = thr_iMaxWorkerThreads;
  thr_iMaxWorkerThreads = ctThreads;
  CWorkerThreadPool wtp;
  for (auto _ : state) {
    const INDEX ctWorkers = wtp.CreateThreads();
    CSumWorker sw(sj);
    wtp.DoWork(sw, ctWorkers);
    benchmark::DoNotOptimize(sw.sw_fTotal);
  }
  thr_iMaxWorkerThreads = iMaxBefore;
}

#if VIMO_BENCH_TBB
void BM_OneTBB(benchmark::State &state) {
  const INDEX ctThreads = (INDEX)state.range(0);
  SSumJob sj;
  sj.sj_pf = Data().data();
  sj.sj_ctFloats = _actFloats[state.range(1)];
  sj.sj_ctParts = ctThreads;
  tbb::task_arena ta(ctThreads);
  for (auto _ : state) {
    ta.execute([&] {
      tbb::parallel_for(tbb::blocked_range<INDEX>(0, ctThreads, 1), [&](const tbb::blocked_range<INDEX> &r) {
        for (INDEX i = r.begin(); i != r.end(); i++) sj.Part(i);
      }, tbb::static_partitioner());
    });
    FLOAT fTotal = sj.Total();
    benchmark::DoNotOptimize(fTotal);
  }
}
#endif

// The plain fork and join: workers wait on a condition variable for the next
// generation, run their part and count down; the caller runs part 0 and waits
// for the count to reach zero.
class CPlainPool {
public:
  explicit CPlainPool(INDEX ctThreads) {
    for (INDEX i = 1; i < ctThreads; i++) pp_athWorkers.emplace_back([this, i] { Loop(i); });
  }
  ~CPlainPool() {
    {
      std::lock_guard<std::mutex> lg(pp_mx);
      pp_bQuit = true;
      pp_ulGeneration++;
    }
    pp_cvGo.notify_all();
    for (std::thread &th : pp_athWorkers) th.join();
  }
  void Run(const std::function<void(INDEX)> &fPart) {
    {
      std::lock_guard<std::mutex> lg(pp_mx);
      pp_pfPart = &fPart;
      pp_ctRemaining = (INDEX)pp_athWorkers.size();
      pp_ulGeneration++;
    }
    pp_cvGo.notify_all();
    fPart(0);
    std::unique_lock<std::mutex> ul(pp_mx);
    pp_cvDone.wait(ul, [this] { return pp_ctRemaining == 0; });
  }

private:
  std::vector<std::thread> pp_athWorkers;
  std::mutex pp_mx;
  std::condition_variable pp_cvGo, pp_cvDone;
  const std::function<void(INDEX)> *pp_pfPart = nullptr;
  ULONG pp_ulGeneration = 0;
  INDEX pp_ctRemaining = 0;
  bool pp_bQuit = false;

  void Loop(INDEX iPart) {
    ULONG ulSeen = 0;
    for (;;) {
      const std::function<void(INDEX)> *pfPart;
      {
        std::unique_lock<std::mutex> ul(pp_mx);
        pp_cvGo.wait(ul, [&] { return pp_ulGeneration != ulSeen; });
        ulSeen = pp_ulGeneration;
        if (pp_bQuit) return;
        pfPart = pp_pfPart;
      }
      (*pfPart)(iPart);
      std::lock_guard<std::mutex> lg(pp_mx);
      if (--pp_ctRemaining == 0) pp_cvDone.notify_one();
    }
  }
};

void BM_PlainThreadPool(benchmark::State &state) {
  const INDEX ctThreads = (INDEX)state.range(0);
  SSumJob sj;
  sj.sj_pf = Data().data();
  sj.sj_ctFloats = _actFloats[state.range(1)];
  sj.sj_ctParts = ctThreads;
  CPlainPool pp(ctThreads);
  const std::function<void(INDEX)> fPart = [&](INDEX i) { sj.Part(i); };
  for (auto _ : state) {
    pp.Run(fPart);
    FLOAT fTotal = sj.Total();
    benchmark::DoNotOptimize(fTotal);
  }
}

// Threads 2, and 4 where the machine has four processors; job 0, 1, 2.
void PoolArguments(benchmark::internal::Benchmark *pb) {
  for (INDEX ctThreads : {2, 4}) {
    if (ctThreads > (INDEX)std::thread::hardware_concurrency()) continue;
    for (INDEX iJob = 0; iJob < 3; iJob++) pb->Args({ctThreads, iJob});
  }
  pb->ArgNames({"threads", "job"})->UseRealTime();
}

}  // namespace

BENCHMARK(BM_VimoWorkerPool)->Apply(PoolArguments);
#if VIMO_BENCH_TBB
BENCHMARK(BM_OneTBB)->Apply(PoolArguments);
#endif
BENCHMARK(BM_PlainThreadPool)->Apply(PoolArguments);
