// The engine heap behind its lock (memAllocateRaw, memFree, memReallocate)
// against glibc's malloc and the peers on the same workloads. Every allocator
// is called through the same function pointers.
#include "bench/Runner/BenchGoals.h"
#include "bench/Base/HeapBench.h"
#include "bench/Runner/Peers.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr SBenchGoal _abgHeap[] = {
  {"engine heap, small mixed sizes ÷ glibc", "SmallMixed/EngineHeap", "SmallMixed/glibc", 0.65},
  {"jemalloc, small mixed sizes ÷ glibc", "SmallMixed/jemalloc", "SmallMixed/glibc", 0},
  {"engine heap, 4 threads ÷ glibc", "SmallMixed4/EngineHeap/threads:4", "SmallMixed4/glibc/threads:4", 1.0},
  {"jemalloc, 4 threads ÷ glibc", "SmallMixed4/jemalloc/threads:4", "SmallMixed4/glibc/threads:4", 0},
  {"engine heap, batches ÷ glibc", "SmallBatch/EngineHeap", "SmallBatch/glibc", 1.0},
  {"engine heap, realloc growth from a fresh heap ÷ glibc", "ReallocGrowthFresh/EngineHeap",
   "ReallocGrowthFresh/glibc", 1.2},
  {"engine heap, realloc growth in a warm heap ÷ glibc", "ReallocGrowthWarm/EngineHeap", "ReallocGrowthWarm/glibc", 1.2},
};
BENCH_GOALS(_abgHeap);

// A fixed script of slots and sizes, so every allocator sees the same work
// and the random generator stays out of the timing.
struct SScript {
  std::vector<UWORD> sc_aiSlot;
  std::vector<UWORD> sc_actSize;
  explicit SScript(ULONG ulSeed) {
    std::mt19937 rng(ulSeed);
    for (INDEX i = 0; i < 65536; i++) {
      sc_aiSlot.push_back((UWORD)(rng() % SLOTS));
      sc_actSize.push_back((UWORD)(16 + rng() % (512 - 16 + 1)));
    }
  }
  enum { SLOTS = 1024 };
};

// Small mixed sizes (16 to 512 bytes): a working set of 1024 live blocks in
// which each step frees one block and allocates another.
void SmallMixed(benchmark::State &state, const SAllocator &al) {
  SScript sc(1000 + state.thread_index());
  std::vector<void *> apv(SScript::SLOTS);
  for (INDEX i = 0; i < SScript::SLOTS; i++) apv[i] = al.al_pfAllocate(sc.sc_actSize[i]);
  size_t iStep = 0;
  for (auto _ : state) {
    const size_t i = iStep++ & 65535;
    void *&pv = apv[sc.sc_aiSlot[i]];
    al.al_pfFree(pv);
    pv = al.al_pfAllocate(sc.sc_actSize[i]);
    *(volatile UBYTE *)pv = 1;
  }
  for (void *pv : apv) al.al_pfFree(pv);
  state.SetItemsProcessed(state.iterations());
}

// The same sizes in batches, as temporary work does: 256 blocks allocated,
// then freed in the order they were made.
void SmallBatch(benchmark::State &state, const SAllocator &al) {
  SScript sc(2000);
  void *apv[256];
  size_t iStep = 0;
  for (auto _ : state) {
    for (void *&pv : apv) {
      pv = al.al_pfAllocate(sc.sc_actSize[iStep++ & 65535]);
      *(volatile UBYTE *)pv = 1;
    }
    for (void *pv : apv) al.al_pfFree(pv);
  }
  state.SetItemsProcessed(state.iterations() * 256);
}

// Buffers that grow the way strings and streams do: four of them, in turns,
// by 16 to 64 bytes at a time up to 16 KB, then freed and started again.
struct SGrowth {
  std::vector<UBYTE> gr_aubStep;
  void *gr_apv[4] = {};
  size_t gr_actSize[4] = {};
  size_t gr_iStep = 0;
  SGrowth() : gr_aubStep(4096) {
    std::mt19937 rng(77);
    for (UBYTE &ub : gr_aubStep) ub = (UBYTE)(16 + rng() % 49);
  }
  void Step(const SAllocator &al) {
    const size_t iBuffer = gr_iStep & 3;
    size_t ct = gr_actSize[iBuffer] + gr_aubStep[gr_iStep++ & 4095];
    if (ct > 16384) {
      al.al_pfFree(gr_apv[iBuffer]);
      gr_apv[iBuffer] = nullptr;
      ct = 16;
    }
    gr_apv[iBuffer] = al.al_pfReallocate(gr_apv[iBuffer], ct);
    ((volatile UBYTE *)gr_apv[iBuffer])[ct - 1] = 1;
    gr_actSize[iBuffer] = ct;
  }
  void FreeAll(const SAllocator &al) {
    for (void *&pv : gr_apv) {
      al.al_pfFree(pv);
      pv = nullptr;
    }
  }
};

// Within a warm heap: the pattern has run before the timing starts. It runs
// in a pass of its own (bench/Runner/BenchMain.cpp), so the warmth is its own and not
// what the benchmarks before it left in the heap.
void ReallocGrowthWarm(benchmark::State &state, const SAllocator &al) {
  SGrowth gr;
  for (INDEX i = 0; i < 8192; i++) gr.Step(al);
  for (auto _ : state) gr.Step(al);
  gr.FreeAll(al);
  state.SetItemsProcessed(state.iterations());
}

// From a fresh heap: every measurement runs in a child process forked before
// the allocator has seen the pattern, over the first few rounds of growth.
constexpr INDEX FRESH_STEPS = 8192;
void ReallocGrowthFresh(benchmark::State &state, const SAllocator &al) {
  for (auto _ : state) {
    int afd[2];
    if (pipe(afd) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(afd[0]);
      SGrowth gr;
      const auto tmStart = std::chrono::steady_clock::now();
      for (INDEX i = 0; i < FRESH_STEPS; i++) gr.Step(al);
      const std::chrono::duration<double> dur = std::chrono::steady_clock::now() - tmStart;
      const double dSeconds = dur.count();
      _exit(write(afd[1], &dSeconds, sizeof(dSeconds)) == sizeof(dSeconds) ? 0 : 1);
    }
    close(afd[1]);
    double dSeconds = 0;
    const bool bRead = pid > 0 && read(afd[0], &dSeconds, sizeof(dSeconds)) == sizeof(dSeconds);
    close(afd[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    if (!bRead) {
      state.SkipWithError("the measuring child failed");
      break;
    }
    state.SetIterationTime(dSeconds / FRESH_STEPS);
  }
  state.SetItemsProcessed(state.iterations());
}

// The fresh-heap ones run first, in a pass of their own (bench/Runner/BenchMain.cpp),
// while no allocator has done any of the work yet.
void RegisterFresh(const SAllocator &al) {
  benchmark::RegisterBenchmark((std::string("ReallocGrowthFresh/") + al.al_strName).c_str(), &ReallocGrowthFresh, al)
    ->UseManualTime()->Iterations(100);
}

void RegisterWarm(const SAllocator &al) {
  const std::string str = std::string("/") + al.al_strName;
  benchmark::RegisterBenchmark(("SmallMixed" + str).c_str(), &SmallMixed, al);
  benchmark::RegisterBenchmark(("SmallBatch" + str).c_str(), &SmallBatch, al);
  benchmark::RegisterBenchmark(("ReallocGrowthWarm" + str).c_str(), &ReallocGrowthWarm, al);
  benchmark::RegisterBenchmark(("SmallMixed4" + str).c_str(), &SmallMixed, al)->Threads(4)->UseRealTime();
}

}  // namespace

void benchRegisterHeapBenchmarks(void) {
  RegisterFresh(benchEngineHeap());
  for (const SAllocator &al : benchOtherAllocators()) RegisterFresh(al);
  RegisterWarm(benchEngineHeap());
  for (const SAllocator &al : benchOtherAllocators()) RegisterWarm(al);
}
