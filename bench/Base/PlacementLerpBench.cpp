// A million placement blends as a hand takes a picked object and a dead
// player's view turns: the rotation by the shorter-way spherical blend
// (linear above a cosine of 0.99, not normalised), the position linearly,
// over random placement pairs and fractions. Against Bullet's
// btQuaternion::slerp and btVector3::lerp on the same data.

#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/PlacementLerp.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#endif

namespace {

constexpr INDEX PLB_PAIRS = 1 << 16;
constexpr INDEX PLB_BLENDS = 1000000;

constexpr SBenchGoal _abgPlacementLerp[] = {
  {"math, 1,000,000 placement blends ÷ Bullet slerp + lerp", "BM_VimoPlacementLerp", "BM_BulletPlacementLerp", 0.9},
};
BENCH_GOALS(_abgPlacementLerp);

// Random rotations (from random angles, so some pairs lie close together
// and some point apart) and positions, with a fraction per pair.
struct SPairs {
  std::vector<QuatVect> pp_aqv0, pp_aqv1;
  std::vector<FLOAT> pp_afT;
  SPairs() {
    std::mt19937 rng(94);
    std::uniform_real_distribution<FLOAT> fd(-1.0f, 1.0f);
    std::uniform_real_distribution<FLOAT> fdT(0.0f, 1.0f);
    for (INDEX i = 0; i < PLB_PAIRS; i++) {
      const Vector3f vAngles0(fd(rng) * 3.1f, fd(rng) * 1.5f, fd(rng) * 3.1f);
      // Every eighth pair nearly equal: the linear branch.
      const Vector3f vAngles1 = (i & 7) == 0 ? vAngles0 + Vector3f(0.01f, 0.0f, 0.0f)
                                             : Vector3f(fd(rng) * 3.1f, fd(rng) * 1.5f, fd(rng) * 3.1f);
      pp_aqv0.push_back(QuatVect(mthAnglesToQuaternion(vAngles0), Vector3f(fd(rng), fd(rng), fd(rng)) * 10.0f));
      pp_aqv1.push_back(QuatVect(mthAnglesToQuaternion(vAngles1), Vector3f(fd(rng), fd(rng), fd(rng)) * 10.0f));
      pp_afT.push_back(fdT(rng));
    }
  }
};
const SPairs &Pairs(void) {
  static SPairs pp;
  return pp;
}

void BM_VimoPlacementLerp(benchmark::State &state) {
  const SPairs &pp = Pairs();
  std::vector<QuatVect> aqvOut(PLB_PAIRS);
  for (auto _ : state) {
    for (INDEX i = 0; i < PLB_BLENDS; i++) {
      const INDEX j = i & (PLB_PAIRS - 1);
      aqvOut[j] = mthLerpPlacement(pp.pp_aqv0[j], pp.pp_aqv1[j], pp.pp_afT[j]);
    }
    benchmark::DoNotOptimize(aqvOut.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VimoPlacementLerp)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
struct SBulletPairs {
  std::vector<btQuaternion> bp_aq0, bp_aq1;
  std::vector<btVector3> bp_av0, bp_av1;
  SBulletPairs() {
    const SPairs &pp = Pairs();
    for (INDEX i = 0; i < PLB_PAIRS; i++) {
      const QuatVect &qv0 = pp.pp_aqv0[i], &qv1 = pp.pp_aqv1[i];
      bp_aq0.emplace_back(qv0.q.x, qv0.q.y, qv0.q.z, qv0.q.w);
      bp_aq1.emplace_back(qv1.q.x, qv1.q.y, qv1.q.z, qv1.q.w);
      bp_av0.emplace_back(qv0.v.x, qv0.v.y, qv0.v.z);
      bp_av1.emplace_back(qv1.v.x, qv1.v.y, qv1.v.z);
    }
  }
};

void BM_BulletPlacementLerp(benchmark::State &state) {
  const SPairs &pp = Pairs();
  static const SBulletPairs bp;
  std::vector<btQuaternion> aqOut(PLB_PAIRS);
  std::vector<btVector3> avOut(PLB_PAIRS);
  for (auto _ : state) {
    for (INDEX i = 0; i < PLB_BLENDS; i++) {
      const INDEX j = i & (PLB_PAIRS - 1);
      const btScalar fT = pp.pp_afT[j];
      aqOut[j] = bp.bp_aq0[j].slerp(bp.bp_aq1[j], fT);
      avOut[j] = bp.bp_av0[j].lerp(bp.bp_av1[j], fT);
    }
    benchmark::DoNotOptimize(aqOut.data());
    benchmark::DoNotOptimize(avOut.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BulletPlacementLerp)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
