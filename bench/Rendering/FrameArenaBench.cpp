// The frame arena against glibc malloc/free and against the standard
// library's arena, std::pmr::monotonic_buffer_resource: one frame makes
// 20,000 render commands of the sizes the renderer's commands have and frees
// them all, the arenas by their reset (release), malloc by a free of each.
// The monotonic resource starts from a buffer as large as the block the
// frame arena settles into, so both hand out one block's memory each frame.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdlib>
#include <memory_resource>
#include <random>
#include <vector>

namespace {

constexpr SBenchGoal _abgFrameArena[] = {
  {"frame arena, 20,000 commands a frame ÷ glibc", "BM_VimoFrameArena", "BM_GlibcFrameCommands", 1.0},
  {"frame arena, 20,000 commands a frame ÷ std::pmr::monotonic_buffer_resource", "BM_VimoFrameArena",
   "BM_PmrFrameCommands", 1.2},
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

void BM_PmrFrameCommands(benchmark::State &state) {
  const std::vector<SLONG> &asl = FrameCommandSizes();
  // The block the frame arena ends up with.
  CFrameArena fa;
  for (INDEX iFrame = 0; iFrame < 2; iFrame++) {
    for (SLONG sl : asl) fa.Allocate(sl);
    fa.Reset();
  }
  std::vector<std::byte> abBuffer((size_t)fa.GetNewestBlockSize());
  std::pmr::monotonic_buffer_resource mbr(abBuffer.data(), abBuffer.size());
  for (auto _ : state) {
    for (SLONG sl : asl) {
      void *pv = mbr.allocate((size_t)sl, 16);
      *(volatile UBYTE *)pv = 1;
    }
    mbr.release();
  }
  state.SetItemsProcessed(state.iterations() * FRAME_COMMANDS);
}
BENCHMARK(BM_PmrFrameCommands);

}  // namespace
