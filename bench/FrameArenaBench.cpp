// The frame arena against glibc malloc/free: one frame makes 20,000 render
// commands of the sizes the renderer's commands have and frees them all, the
// arena by its reset, malloc by a free of each.
#include "bench/BenchGoals.h"
#include "Engine/Rendering/RenCmds/FrameMemory.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr SBenchGoal _abgFrameArena[] = {
  {"frame arena, 20,000 commands a frame ÷ glibc", "BM_VimoFrameArena", "BM_GlibcFrameCommands", 1.0},
};
BENCH_GOALS(_abgFrameArena);

constexpr int FRAME_COMMANDS = 20000;

// Command sizes from 48 bytes (a callback) to 400 (a view), fixed per run.
const std::vector<SLONG> &FrameCommandSizes(void) {
  static const std::vector<SLONG> aslSizes = [] {
    std::mt19937 rng(44);
    std::vector<SLONG> asl(FRAME_COMMANDS);
    for (SLONG &sl : asl) sl = 48 + (SLONG)(rng() % 353);
    return asl;
  }();
  return aslSizes;
}

void BM_VimoFrameArena(benchmark::State &state) {
  const std::vector<SLONG> &asl = FrameCommandSizes();
  CFrameArena fa;
  for (auto _ : state) {
    for (SLONG sl : asl) {
      void *pv = fa.Allocate(sl);
      *(volatile UBYTE *)pv = 1;
    }
    fa.Reset();
  }
  state.SetItemsProcessed(state.iterations() * FRAME_COMMANDS);
}
BENCHMARK(BM_VimoFrameArena);

void BM_GlibcFrameCommands(benchmark::State &state) {
  const std::vector<SLONG> &asl = FrameCommandSizes();
  std::vector<void *> apv(FRAME_COMMANDS);
  for (auto _ : state) {
    for (size_t i = 0; i < asl.size(); i++) {
      apv[i] = std::malloc((size_t)asl[i]);
      *(volatile UBYTE *)apv[i] = 1;
    }
    // The frame frees its commands last to first.
    for (size_t i = apv.size(); i-- > 0;) std::free(apv[i]);
  }
  state.SetItemsProcessed(state.iterations() * FRAME_COMMANDS);
}
BENCHMARK(BM_GlibcFrameCommands);

}  // namespace
