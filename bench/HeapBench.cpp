// The engine heap behind its lock (memAllocateRaw, memFree, memReallocate)
// against the C library's allocator on the same workloads.
#include "Engine/Base/Memory.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct SEngineHeapApi {
  static void *Allocate(size_t ct) { return memAllocateRaw(ct); }
  static void *Reallocate(void *pv, size_t ct) { return memReallocate(pv, ct); }
  static void Free(void *pv) { memFree(pv); }
};
struct SCHeapApi {
  static void *Allocate(size_t ct) { return malloc(ct); }
  static void *Reallocate(void *pv, size_t ct) { return realloc(pv, ct); }
  static void Free(void *pv) { free(pv); }
};

// A fixed script of slots and sizes, so both allocators see the same work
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
template<class Api> void SmallMixed(benchmark::State &state) {
  SScript sc(1000 + state.thread_index());
  std::vector<void *> apv(SScript::SLOTS);
  for (INDEX i = 0; i < SScript::SLOTS; i++) apv[i] = Api::Allocate(sc.sc_actSize[i]);
  size_t iStep = 0;
  for (auto _ : state) {
    const size_t i = iStep++ & 65535;
    void *&pv = apv[sc.sc_aiSlot[i]];
    Api::Free(pv);
    pv = Api::Allocate(sc.sc_actSize[i]);
    *(volatile UBYTE *)pv = 1;
  }
  for (void *pv : apv) Api::Free(pv);
  state.SetItemsProcessed(state.iterations());
}

// The same sizes in batches, as temporary work does: 256 blocks allocated,
// then freed in the order they were made.
template<class Api> void SmallBatch(benchmark::State &state) {
  SScript sc(2000);
  void *apv[256];
  size_t iStep = 0;
  for (auto _ : state) {
    for (void *&pv : apv) {
      pv = Api::Allocate(sc.sc_actSize[iStep++ & 65535]);
      *(volatile UBYTE *)pv = 1;
    }
    for (void *pv : apv) Api::Free(pv);
  }
  state.SetItemsProcessed(state.iterations() * 256);
}

// Buffers that grow the way strings and streams do: four of them, in turns,
// by 16 to 64 bytes at a time up to 16 KB, then freed and started again.
template<class Api> void ReallocGrowth(benchmark::State &state) {
  std::mt19937 rng(77);
  std::vector<UBYTE> aubStep(4096);
  for (UBYTE &ub : aubStep) ub = (UBYTE)(16 + rng() % 49);
  void *apv[4] = {};
  size_t actSize[4] = {};
  size_t iStep = 0;
  for (auto _ : state) {
    const size_t iBuffer = iStep & 3;
    size_t ct = actSize[iBuffer] + aubStep[iStep++ & 4095];
    if (ct > 16384) {
      Api::Free(apv[iBuffer]);
      apv[iBuffer] = nullptr;
      ct = 16;
    }
    apv[iBuffer] = Api::Reallocate(apv[iBuffer], ct);
    ((volatile UBYTE *)apv[iBuffer])[ct - 1] = 1;
    actSize[iBuffer] = ct;
  }
  for (void *pv : apv) Api::Free(pv);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_TEMPLATE(SmallMixed, SEngineHeapApi)->Name("SmallMixed/EngineHeap");
BENCHMARK_TEMPLATE(SmallMixed, SCHeapApi)->Name("SmallMixed/CHeap");
BENCHMARK_TEMPLATE(SmallBatch, SEngineHeapApi)->Name("SmallBatch/EngineHeap");
BENCHMARK_TEMPLATE(SmallBatch, SCHeapApi)->Name("SmallBatch/CHeap");
BENCHMARK_TEMPLATE(ReallocGrowth, SEngineHeapApi)->Name("ReallocGrowth/EngineHeap");
BENCHMARK_TEMPLATE(ReallocGrowth, SCHeapApi)->Name("ReallocGrowth/CHeap");
// Four threads on one heap lock (the engine) or on per-thread caches and
// arenas (the C library).
BENCHMARK_TEMPLATE(SmallMixed, SEngineHeapApi)->Name("SmallMixed/EngineHeap")->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(SmallMixed, SCHeapApi)->Name("SmallMixed/CHeap")->Threads(4)->UseRealTime();
