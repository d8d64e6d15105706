// Texture pixel work against its peers, each on the same data:
// - decoding a 2048 x 2048 DXT1 chain and a DXT5 chain with texDecompressDXT,
//   against libsquish's DecompressImage level by level (goal: at most 1.0x);
// - generating the mip chain of a 2048 x 2048 RGBA8 picture in linear light
//   with texGenerateMips, against stb_image_resize's sRGB box reduction of
//   each level into the next (goal: at most 1.5x).
// libsquish decodes with OpenMP threads; it runs on one thread here, as ours
// does.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include "Engine/Graphics/Texture/Pixels/TextureCompression.h"
#include "Engine/Graphics/Texture/Pixels/TexturePixels.h"
#include <benchmark/benchmark.h>
#include <omp.h>
#include <squish.h>
#include <algorithm>
#include <vector>
#if VIMO_BENCH_STB
#include <stb/stb_image_resize.h>
#endif

namespace {

// Makes one synthetic picture, compresses it once per DXT format, and times an engine case and a
// peer case on the same input for each job. The decode cases share the blocks cached by
// TexBenchBlocks; the mip cases each copy the picture into level 0 of their own chain buffer.
// Buffers are made before the timed loops, so their cost stays out of the results. The goal
// strings repeat the names given at registration, so the two must change together.
constexpr SBenchGoal _abgTextures[] = {
  {"DXT1 decoding of a 2048 x 2048 chain ÷ libsquish", "TexDecodeDXT1/Engine", "TexDecodeDXT1/Peer", 1.0},
  {"DXT5 decoding of a 2048 x 2048 chain ÷ libsquish", "TexDecodeDXT5/Engine", "TexDecodeDXT5/Peer", 1.0},
  {"mip chain of a 2048 x 2048 RGBA8 picture ÷ stb sRGB box", "TexMips/Engine", "TexMips/Peer", 1.5},
};
BENCH_GOALS(_abgTextures);

const PIX pixTexSide = 2048;

// A picture with gradients and some noise, so blocks are neither flat nor random.
std::vector<ULONG> TexBenchPicture(void) {
  std::vector<ULONG> aul((size_t)pixTexSide * pixTexSide);
  ULONG ulNoise = 12345;
  for (PIX y = 0; y < pixTexSide; y++) {
    for (PIX x = 0; x < pixTexSide; x++) {
      // The constant seed gives the same picture on each call and in each run.
      ulNoise = ulNoise * 1664525u + 1013904223u;
      // Red and green step once in 8 pixels, so they are constant within a 4 x 4 block, while the
      // top four noise bits add 0 to 15 to blue. At x = 100, y = 60: red 12, green 7, blue 10 to
      // 25, alpha 100 ^ 60 = 88.
      const ULONG r = (x / 8) & 255, g = (y / 8) & 255, b = ((x + y) / 16 + (ulNoise >> 28)) & 255;
      aul[(size_t)y * pixTexSide + x] = (((x ^ y) & 255) << 24) | r << 16 | g << 8 | b;
    }
  }
  return aul;
}

// Compresses on a format's first call and returns the same vector afterwards. There are two slots,
// and a format other than GFX_RGBc gets the second, so a third format would need a slot of its
// own.
const std::vector<UBYTE> &TexBenchBlocks(GfxColorFormat gcf) {
  static std::vector<UBYTE> aubDXT1, aubDXT5;
  std::vector<UBYTE> &aub = gcf == GFX_RGBc ? aubDXT1 : aubDXT5;
  if (aub.empty()) {
    aub.resize((size_t)gfxTextureSize(gcf, pixTexSide, pixTexSide, 1, TRUE, FALSE));
    texCompressDXT(TexBenchPicture().data(), aub.data(), pixTexSide, pixTexSide, FALSE, gcf);
  }
  return aub;
}

void TexDecodeEngine(benchmark::State &state, GfxColorFormat gcf) {
  const std::vector<UBYTE> &aub = TexBenchBlocks(gcf);
  std::vector<ULONG> aul((size_t)texChainPixels(pixTexSide, pixTexSide));
  for (auto _ : state) {
    texDecompressDXT(aub.data(), aul.data(), pixTexSide, pixTexSide, TRUE, gcf);
    benchmark::DoNotOptimize(aul.data());
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)aul.size());
}

void TexDecodePeer(benchmark::State &state, GfxColorFormat gcf) {
  const std::vector<UBYTE> &aub = TexBenchBlocks(gcf);
  const int iFlags = gcf == GFX_RGBc ? squish::kDxt1 : squish::kDxt5;
  // The setting outlasts this case: later parallel regions started from this thread also get one
  // thread.
  omp_set_num_threads(1);
  std::vector<UBYTE> aubRGBA((size_t)texChainPixels(pixTexSide, pixTexSide) * 4);
  for (auto _ : state) {
    const UBYTE *pubBlocks = aub.data();
    UBYTE *pubOut = aubRGBA.data();
    // The exit test sits in the body because the 1 x 1 level must be decoded too: 2048 halves to 1
    // in 11 steps, so 12 levels are written, 5,592,405 pixels in all.
    for (PIX w = pixTexSide, h = pixTexSide;; w = std::max(w / 2, 1), h = std::max(h / 2, 1)) {
      squish::DecompressImage(pubOut, w, h, pubBlocks, iFlags);
      // Storage is counted in whole 4 x 4 blocks, so even the 1 x 1 level advances by 8 bytes in
      // DXT1 and 16 in DXT5.
      pubBlocks += squish::GetStorageRequirements(w, h, iFlags);
      pubOut += (size_t)w * h * 4;
      if (w == 1 && h == 1) break;
    }
    benchmark::DoNotOptimize(aubRGBA.data());
  }
  // The buffer is sized in bytes; dividing by 4 counts pixels, the unit the engine case reports.
  state.SetItemsProcessed(state.iterations() * (int64_t)aubRGBA.size() / 4);
}

void TexMipsEngine(benchmark::State &state) {
  const std::vector<ULONG> aulPicture = TexBenchPicture();
  std::vector<ULONG> aulChain((size_t)texChainPixels(pixTexSide, pixTexSide));
  std::copy(aulPicture.begin(), aulPicture.end(), aulChain.begin());
  for (auto _ : state) {
    texGenerateMips(aulChain.data(), pixTexSide, pixTexSide, FALSE, GFX_RGBA8);
    benchmark::DoNotOptimize(aulChain.data());
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)aulPicture.size());
}

#if VIMO_BENCH_STB
void TexMipsPeer(benchmark::State &state) {
  const std::vector<ULONG> aulPicture = TexBenchPicture();
  std::vector<ULONG> aulChain((size_t)texChainPixels(pixTexSide, pixTexSide));
  std::copy(aulPicture.begin(), aulPicture.end(), aulChain.begin());
  for (auto _ : state) {
    ULONG *pulLevel = aulChain.data();
    // Here 1 x 1 ends the loop undone, as it has no smaller level: 11 reductions fill levels 1 to
    // 11. Level 0 is only read, so each round starts from the same picture.
    for (PIX w = pixTexSide, h = pixTexSide; w > 1 || h > 1; w = std::max(w / 2, 1), h = std::max(h / 2, 1)) {
      ULONG *pulNext = pulLevel + (size_t)w * h;
      // Alpha as a plain channel, colour through sRGB, a box filter.
      stbir_resize_uint8_generic((const unsigned char *)pulLevel, w, h, 0, (unsigned char *)pulNext,
                                 std::max(w / 2, 1), std::max(h / 2, 1), 0, 4, 3, STBIR_FLAG_ALPHA_PREMULTIPLIED,
                                 STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_SRGB, nullptr);
      pulLevel = pulNext;
    }
    benchmark::DoNotOptimize(aulChain.data());
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)aulPicture.size());
}
#endif

}  // namespace

// The middle argument is just a label, which Name() replaces; the last one is passed on as gcf.
BENCHMARK_CAPTURE(TexDecodeEngine, DXT1, GFX_RGBc)->Name("TexDecodeDXT1/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TexDecodePeer, DXT1, GFX_RGBc)->Name("TexDecodeDXT1/Peer")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TexDecodeEngine, DXT5, GFX_RGBAc)->Name("TexDecodeDXT5/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TexDecodePeer, DXT5, GFX_RGBAc)->Name("TexDecodeDXT5/Peer")->Unit(benchmark::kMillisecond);
BENCHMARK(TexMipsEngine)->Name("TexMips/Engine")->Unit(benchmark::kMillisecond);
#if VIMO_BENCH_STB
BENCHMARK(TexMipsPeer)->Name("TexMips/Peer")->Unit(benchmark::kMillisecond);
#endif
