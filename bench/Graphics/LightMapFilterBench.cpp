// The light map's 3 x 3 blur (kernel 3: corners 1, edges 2, centre 7) over a
// 1024 x 1024 image, against a plain scalar convolution loop with the same
// weights and edge clamping (goal: at most 0.5x of the loop's time).
#include "bench/Runner/BenchGoals.h"
#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapFilters.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>

namespace {

constexpr SBenchGoal _abgLightMapFilter[] = {
  {"light-map 3x3 filter 1024x1024 ÷ scalar convolution", "Filter3x3/Engine", "Filter3x3/Scalar", 0.5},
};
BENCH_GOALS(_abgLightMapFilter);

const PIX pixFilterSide = 1024;

std::vector<ULONG> FilterBenchImage(void) {
  std::vector<ULONG> aul((size_t)pixFilterSide * pixFilterSide);
  ULONG ulNoise = 12345;
  for (ULONG &ul : aul) {
    ulNoise = ulNoise * 1664525u + 1013904223u;
    ul = ulNoise;
  }
  return aul;
}

void FilterEngine(benchmark::State &state) {
  const std::vector<ULONG> aulSource = FilterBenchImage();
  std::vector<ULONG> aulTarget(aulSource.size());
  for (auto _ : state) {
    texFilter3x3(3, aulSource.data(), aulTarget.data(), pixFilterSide, pixFilterSide);
    benchmark::DoNotOptimize(aulTarget.data());
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)aulTarget.size());
}

// Each channel of each pixel on its own, neighbours clamped to the image.
void FilterScalar(benchmark::State &state) {
  const std::vector<ULONG> aulSource = FilterBenchImage();
  std::vector<ULONG> aulTarget(aulSource.size());
  static const int aaiWeights[3][3] = {{1, 2, 1}, {2, 7, 2}, {1, 2, 1}};
  const PIX n = pixFilterSide;
  for (auto _ : state) {
    for (PIX y = 0; y < n; y++) {
      for (PIX x = 0; x < n; x++) {
        ULONG ulOut = 0;
        for (int iShift = 0; iShift < 32; iShift += 8) {
          int iSum = 0;
          for (int dy = -1; dy <= 1; dy++) {
            for (int dx = -1; dx <= 1; dx++) {
              const PIX sx = std::clamp<PIX>(x + dx, 0, n - 1), sy = std::clamp<PIX>(y + dy, 0, n - 1);
              iSum += aaiWeights[dy + 1][dx + 1] * (int)((aulSource[(size_t)sy * n + sx] >> iShift) & 0xFF);
            }
          }
          ulOut |= (ULONG)std::min((iSum + 9) / 19, 255) << iShift;
        }
        aulTarget[(size_t)y * n + x] = ulOut;
      }
    }
    benchmark::DoNotOptimize(aulTarget.data());
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)aulTarget.size());
}

}  // namespace

BENCHMARK(FilterEngine)->Name("Filter3x3/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK(FilterScalar)->Name("Filter3x3/Scalar")->Unit(benchmark::kMillisecond);
