// The probe baker's two per-texel light terms, the lobe weight and the GGX
// term, over 10 million random unit normals, light and view directions,
// against the same formulas written with GLM vectors.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Graphics/Texture/Probes/ProbeLobeTerms.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>
#if __has_include(<glm/glm.hpp>)
#define VIMO_BENCH_GLM 1
#include <glm/glm.hpp>
#endif

namespace {

constexpr SBenchGoal _abgProbeLobes[] = {
  {"probe light lobe and GGX terms, 10M directions ÷ GLM", "BM_VimoProbeLobeTerms", "BM_GLMProbeLobeTerms", 1.0},
};
BENCH_GOALS(_abgProbeLobes);

// Inputs are drawn from a pool that fits the caches, so the run measures the
// arithmetic; every run makes 10 million evaluations of both terms.
#define PROBE_POOL 65536
#define PROBE_EVALUATIONS 10000000

struct SProbeInputs {
  std::vector<Vector3f> pi_avN, pi_avL, pi_avV;
  std::vector<FLOAT> pi_afRoughness, pi_afA;
  SProbeInputs() {
    std::mt19937 rng(89);
    std::normal_distribution<FLOAT> fdNormal(0.0f, 1.0f);
    std::uniform_real_distribution<FLOAT> fdUnit(0.0f, 1.0f);
    auto RandomUnit = [&]() {
      for (;;) {
        const Vector3f v(fdNormal(rng), fdNormal(rng), fdNormal(rng));
        const FLOAT fLength = Length(v);
        if (fLength > 1e-3f) return v / fLength;
      }
    };
    for (INDEX i = 0; i < PROBE_POOL; i++) {
      pi_avN.push_back(RandomUnit());
      pi_avL.push_back(RandomUnit());
      pi_avV.push_back(RandomUnit());
      const FLOAT fRoughness = std::pow(fdUnit(rng), 5.0f);
      pi_afRoughness.push_back(fRoughness < 1e-10f ? 1e-10f : fRoughness);
      pi_afA.push_back(0.00001f + fdUnit(rng));
    }
  }
};
const SProbeInputs &ProbeInputs(void) {
  static SProbeInputs pi;
  return pi;
}

// The band of one texel of a 32-texel face.
const FLOAT _fProbeBand = 1.0f - std::cos(3.14159265f / 64.0f);

// 10 million evaluations of both terms per iteration, on the directions of
// one vector type; the roughness values are shared. The terms come as
// lambdas so that both sides inline alike.
template<class V, class FLobe, class FGGX>
void RunProbeTerms(benchmark::State &state, const std::vector<V> &avN, const std::vector<V> &avL,
                   const std::vector<V> &avV, FLobe fnLobe, FGGX fnGGX) {
  const SProbeInputs &pi = ProbeInputs();
  const V vColor(1.0f, 0.8f, 0.6f);
  for (auto _ : state) {
    FLOAT fSum = 0.0f;
    V vSum(0.0f, 0.0f, 0.0f);
    for (INDEX i = 0; i < PROBE_EVALUATIONS; i++) {
      const INDEX j = i & (PROBE_POOL - 1);
      fSum += fnLobe(avN[j], avL[j], _fProbeBand, pi.pi_afRoughness[j]);
      vSum += fnGGX(avN[j], avL[j], avV[j], vColor, pi.pi_afA[j]);
    }
    benchmark::DoNotOptimize(fSum);
    benchmark::DoNotOptimize(vSum);
  }
  state.SetItemsProcessed(state.iterations() * PROBE_EVALUATIONS);
}

void BM_VimoProbeLobeTerms(benchmark::State &state) {
  const SProbeInputs &pi = ProbeInputs();
  RunProbeTerms(
    state, pi.pi_avN, pi.pi_avL, pi.pi_avV, [](const auto &...a) { return renProbeLobeWeight(a...); },
    [](const auto &...a) { return renProbeGGXTerm(a...); });
}
BENCHMARK(BM_VimoProbeLobeTerms)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_GLM
struct SGLMProbeInputs {
  std::vector<glm::vec3> gpi_avN, gpi_avL, gpi_avV;
  SGLMProbeInputs() {
    const SProbeInputs &pi = ProbeInputs();
    for (INDEX i = 0; i < PROBE_POOL; i++) {
      gpi_avN.emplace_back(pi.pi_avN[i].x, pi.pi_avN[i].y, pi.pi_avN[i].z);
      gpi_avL.emplace_back(pi.pi_avL[i].x, pi.pi_avL[i].y, pi.pi_avL[i].z);
      gpi_avV.emplace_back(pi.pi_avV[i].x, pi.pi_avV[i].y, pi.pi_avV[i].z);
    }
  }
};
const SGLMProbeInputs &GLMProbeInputs(void) {
  static SGLMProbeInputs gpi;
  return gpi;
}

float GLMLobeWeight(const glm::vec3 &n, const glm::vec3 &l, float c, float b) {
  const glm::vec3 h = glm::normalize(n + l);
  const glm::vec3 m = glm::normalize(h + b * (n - h));
  const float k = glm::dot(l, m);
  const float lo = glm::clamp(k - c / 2.0f, 0.0f, 1.0f), hi = glm::clamp(k + c / 2.0f, 0.0f, 1.0f);
  auto r = [b](float x) { return glm::clamp(b * x / ((b - 1.0f) * x + 1.0f), 0.0f, 1.0f); };
  const float e = (r(hi) - r(lo)) / (hi - lo + 1e-10f);
  const float nl = glm::dot(n, l);
  return e * (1.0f + b * (glm::clamp(nl, 0.0f, 1.0f) - 1.0f)) * glm::clamp((k + b * (nl - k)) / 0.1f, 0.0f, 1.0f);
}

glm::vec3 GLMGGXTerm(const glm::vec3 &n, const glm::vec3 &l, const glm::vec3 &v, const glm::vec3 &color, float a) {
  const glm::vec3 h = glm::normalize(v + l);
  const float fh = glm::clamp(glm::dot(n, h), 0.0f, 1.0f);
  const float fl = glm::clamp(glm::dot(n, l), 0.0f, 1.0f);
  const float fv = glm::clamp(glm::dot(n, v), 0.0f, 1.0f);
  const float q = fh * fh * (a - 1.0f) + 1.0f;
  const float d = a / (q * q);
  const float gl = 1.0f / (fl + a * (1.0f - fl)), gv = 1.0f / (fv + a * (1.0f - fv));
  return color * (d * gl * gv) * fl;
}

void BM_GLMProbeLobeTerms(benchmark::State &state) {
  const SGLMProbeInputs &gpi = GLMProbeInputs();
  RunProbeTerms(
    state, gpi.gpi_avN, gpi.gpi_avL, gpi.gpi_avV, [](const auto &...a) { return GLMLobeWeight(a...); },
    [](const auto &...a) { return GLMGGXTerm(a...); });
}
BENCHMARK(BM_GLMProbeLobeTerms)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
