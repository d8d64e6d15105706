// 1,000 spheres poured into a box of five box hulls (a floor and four
// walls), stepped at 0.01 s on one thread: the time of one physics step
// after the first second, when the spheres pile up and touch each other.
// The engine's physics step (collision grid, sphere pair tests, contact
// joints, 10 sweeps of the island solver) against ODE's dWorldQuickStep
// with 10 iterations, its hash space and sphere and box colliders, and
// contact joints of friction 0.5. Both sides start from the same spheres.

#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>

namespace {

constexpr INDEX SSB_SPHERES = 1000;
constexpr FLOAT SSB_STEP = 0.01f;
constexpr INDEX SSB_WARMUP_STEPS = 100;   // the first second
constexpr INDEX SSB_TIMED_STEPS = 50;
constexpr FLOAT SSB_RADIUS = 0.25f;
constexpr FLOAT SSB_MASS = 1.0f;
constexpr FLOAT SSB_GRAVITY = -30.0f;

constexpr SBenchGoal _abgSphereSettling[] = {
  {"physics step, 1,000 spheres settling in a box ÷ ODE quick step", "BM_VimoSpheresInBox", "BM_ODESpheresInBox", 1.2},
};
BENCH_GOALS(_abgSphereSettling);

// The five boxes: centre and half sizes. The inside is 8 x 8 with the
// floor's top at y = 0.
struct SBox {
  Vector3f vCentre;
  Vector3f vHalf;
};
const SBox _aboxWalls[5] = {
  {Vector3f(0, -0.5f, 0), Vector3f(5, 0.5f, 5)},
  {Vector3f(-4.5f, 5, 0), Vector3f(0.5f, 5, 5)},
  {Vector3f(4.5f, 5, 0), Vector3f(0.5f, 5, 5)},
  {Vector3f(0, 5, -4.5f), Vector3f(5, 5, 0.5f)},
  {Vector3f(0, 5, 4.5f), Vector3f(5, 5, 0.5f)},
};

// Ten layers of 10 x 10 spheres, slightly shifted per layer so they do not
// stack in columns.
Vector3f SpherePosition(INDEX i) {
  const INDEX iLayer = i / 100;
  const INDEX iX = i % 10;
  const INDEX iZ = (i / 10) % 10;
  const FLOAT fShift = (iLayer % 2) * 0.2f - 0.1f;
  return Vector3f(-3.5f + iX * 0.75f + fShift, 0.5f + iLayer * 0.7f, -3.5f + iZ * 0.75f - fShift);
}

void BM_VimoSpheresInBox(benchmark::State &state) {
  CPhysicsBenchWorld pbw;
  pbw.Start(SSB_STEP, SSB_GRAVITY);
  for (const SBox &box : _aboxWalls) pbw.StaticBox(box.vCentre, box.vHalf * 2.0f);
  const CPrimitiveDesc pdSphere(PRT_SPHERE, SSB_RADIUS * 2, SSB_RADIUS * 2, SSB_RADIUS * 2);
  std::vector<CDynamicBody *> apbo;
  for (INDEX i = 0; i < SSB_SPHERES; i++) {
    apbo.push_back(pbw.NewBody(pdSphere, SSB_MASS, QuatVect(Quaternion(0, 0, 0, 1), SpherePosition(i))));
  }
  for (INDEX i = 0; i < SSB_WARMUP_STEPS; i++) pbw.Step();
  for (auto _ : state) pbw.Step();
  FLOAT fLowest = 1e9f;
  for (CDynamicBody *pbo : apbo) fLowest = std::min(fLowest, pbo->as_qvAbsPlacement.v.y);
  if (!(fLowest > 0.0f)) state.SkipWithError("spheres fell through the floor");
  pbw.Stop();
}
BENCHMARK(BM_VimoSpheresInBox)->Unit(benchmark::kMicrosecond)->Iterations(SSB_TIMED_STEPS);

void BM_ODESpheresInBox(benchmark::State &state) {
  CODEBenchWorld obw;
  obw.Start(SSB_STEP, SSB_GRAVITY);
  for (const SBox &box : _aboxWalls) obw.StaticBox(box.vCentre, box.vHalf * 2.0f);
  std::vector<dBodyID> abody;
  for (INDEX i = 0; i < SSB_SPHERES; i++) abody.push_back(obw.NewSphere(SSB_RADIUS, SSB_MASS, SpherePosition(i)));
  for (INDEX i = 0; i < SSB_WARMUP_STEPS; i++) obw.Step();
  for (auto _ : state) obw.Step();
  dReal fLowest = 1e9;
  for (dBodyID body : abody) fLowest = std::min(fLowest, dBodyGetPosition(body)[1]);
  if (!(fLowest > 0.0)) state.SkipWithError("spheres fell through the floor");
  obw.Stop();
}
BENCHMARK(BM_ODESpheresInBox)->Unit(benchmark::kMicrosecond)->Iterations(SSB_TIMED_STEPS);

}  // namespace
