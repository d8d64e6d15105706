// The simple-texture baker resampling a 512 x 512 texture bilinearly into a
// 1024 x 1024 target (and tinting it), against stb_image_resize's triangle
// filter resizing the same pixels (goal: at most 1.5x).
#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Texture/Bakers/Simple/SimpleBakers.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <benchmark/benchmark.h>
#include <vector>
#if VIMO_BENCH_STB
#include <stb/stb_image_resize.h>
#endif

namespace {

// Times one enlargement along two routes, the engine's baker and stb's resize, and ties the pair
// to a ratio limit through the names given at registration. Both cases build their source from the
// same fixed seed, so they read identical pixels, and each writes over one target vector allocated
// before its timed loop. The peer case exists only when VIMO_BENCH_STB is set.
constexpr SBenchGoal _abgBakers[] = {
  {"texture baker 512 to 1024 bilinear ÷ stb triangle resize", "BakeResample/Engine", "BakeResample/Peer", 1.5},
};
BENCH_GOALS(_abgBakers);

const PIX pixBakeSource = 512;
const PIX pixBakeTarget = 1024;

// Gradients with some noise, alpha varied.
std::vector<ULONG> BakeBenchSource(void) {
  std::vector<ULONG> aul((size_t)pixBakeSource * pixBakeSource);
  ULONG ulNoise = 777;
  for (PIX y = 0; y < pixBakeSource; y++) {
    for (PIX x = 0; x < pixBakeSource; x++) {
      // The top byte is taken as noise because the low bits of such a generator repeat after short
      // periods.
      ulNoise = ulNoise * 1664525u + 1013904223u;
      const ULONG r = x & 255, g = y & 255, b = (ulNoise >> 24) & 255;
      // Alpha goes in the top byte: x = 300, y = 10 gives alpha 54, red 44, green 10.
      aul[(size_t)y * pixBakeSource + x] = (((x + y) & 255) << 24) | r << 16 | g << 8 | b;
    }
  }
  return aul;
}

void BakeResampleEngine(benchmark::State &state) {
  mdDeclareBuiltinTypes();
  thrRegisterMainThread();
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
  const std::vector<ULONG> aulSource = BakeBenchSource();
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(pixBakeSource, pixBakeSource, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aulSource.data(), FALSE);
  CTextureBakerSimpleTexture *ptb = new (mdTypeOf<CTextureBakerSimpleTexture>()) CTextureBakerSimpleTexture;
  ptb->tb_ptxTexture = ptx.Get();
  // The peer applies no tint, so this extra work counts on the engine's side only.
  ptb->tb_colColor = 0xFF808080UL;
  std::vector<ULONG> aulTarget((size_t)pixBakeTarget * pixBakeTarget);
  SBakeTarget bt;
  bt.bt_pixWidth = pixBakeTarget;
  bt.bt_pixHeight = pixBakeTarget;
  // The target borrows the vector's storage, so the vector must not be resized while bt is in use.
  bt.bt_pulPixels = aulTarget.data();
  for (auto _ : state) {
    ptb->Bake(bt);
    benchmark::DoNotOptimize(aulTarget.data());
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)aulTarget.size());
  // The baker goes first, while ptx still holds the texture it was given.
  obDeleteObject(ptb);
}

#if VIMO_BENCH_STB
// Zero strides tell stb that rows are packed: 512 * 4 = 2048 bytes in, 4096 out. When enlarging,
// its triangle filter amounts to bilinear interpolation.
void BakeResamplePeer(benchmark::State &state) {
  const std::vector<ULONG> aulSource = BakeBenchSource();
  std::vector<ULONG> aulTarget((size_t)pixBakeTarget * pixBakeTarget);
  for (auto _ : state) {
    // Alpha as a plain channel, linear colour, wrapping edges as the baker's.
    stbir_resize_uint8_generic((const unsigned char *)aulSource.data(), pixBakeSource, pixBakeSource, 0,
                               (unsigned char *)aulTarget.data(), pixBakeTarget, pixBakeTarget, 0, 4,
                               STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_WRAP, STBIR_FILTER_TRIANGLE,
                               STBIR_COLORSPACE_LINEAR, nullptr);
    benchmark::DoNotOptimize(aulTarget.data());
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)aulTarget.size());
}
#endif

}  // namespace

BENCHMARK(BakeResampleEngine)->Name("BakeResample/Engine")->Unit(benchmark::kMillisecond);
#if VIMO_BENCH_STB
BENCHMARK(BakeResamplePeer)->Name("BakeResample/Peer")->Unit(benchmark::kMillisecond);
#endif
