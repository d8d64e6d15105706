// 50 stacks of 10 unit boxes standing on a box floor, stepped at 0.01 s on
// one thread: the time of one physics step once the stacks have settled
// into their contacts. The engine's physics step (collision grid, the box
// pair, contact reduction, contact joints, 10 sweeps of the island solver)
// against ODE's dWorldQuickStep with 10 iterations, its hash space, its box
// collider (dBoxBox, at most four points a pair) and contact joints of
// friction 0.5. Both sides start from the same boxes; the timed steps end
// before anything may rest, so every step solves every stack.
//
//   ./VimoBench --benchmark_filter=BoxStacks

#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Collision/ThreadContext.h"
#include "Engine/World/Worlds/World.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr INDEX BSB_STACKS = 50;
constexpr INDEX BSB_HEIGHT = 10;
constexpr FLOAT BSB_STEP = 0.01f;
constexpr INDEX BSB_WARMUP_STEPS = 10;
constexpr INDEX BSB_TIMED_STEPS = 30;
constexpr FLOAT BSB_SIZE = 1.0f;
constexpr FLOAT BSB_MASS = 1.0f;
constexpr FLOAT BSB_GRAVITY = -30.0f;
// Each box sinks this far into the one below, so the contacts are there
// from the first step.
constexpr FLOAT BSB_OVERLAP = 0.005f;

constexpr SBenchGoal _abgBoxStacks[] = {
  {"physics step, 50 stacks of 10 boxes ÷ ODE quick step", "BM_VimoBoxStacks", "BM_ODEBoxStacks", 1.0},
};
BENCH_GOALS(_abgBoxStacks);

// The floor: 40 x 20 with its top at y = 0.
const Vector3f _vFloorCentre(0, -0.5f, 0);
const Vector3f _vFloorSize(40, 1, 20);

// Box j of stack i: stacks 3 m apart in a 10 x 5 grid.
Vector3f BoxPosition(INDEX i, INDEX j) {
  const FLOAT fX = (FLOAT)(i % 10) * 3.0f - 13.5f;
  const FLOAT fZ = (FLOAT)(i / 10) * 3.0f - 6.0f;
  return Vector3f(fX, BSB_SIZE * 0.5f - BSB_OVERLAP + (FLOAT)j * (BSB_SIZE - BSB_OVERLAP), fZ);
}

// The stacks still stand: the top boxes are within 10 cm of where they
// started across, and within 30 cm up or down (each of the ten contacts
// below may sink by its slop).
template<class FGetTop> bool StacksStand(FGetTop GetTop) {
  for (INDEX i = 0; i < BSB_STACKS; i++) {
    const Vector3f vTop = GetTop(i);
    const Vector3f vStart = BoxPosition(i, BSB_HEIGHT - 1);
    if (std::fabs(vTop.x - vStart.x) > 0.1f || std::fabs(vTop.z - vStart.z) > 0.1f) return false;
    if (std::fabs(vTop.y - vStart.y) > 0.3f) return false;
  }
  return true;
}

void BM_VimoBoxStacks(benchmark::State &state) {
  CPhysicsBenchWorld pbw;
  pbw.Start(BSB_STEP, BSB_GRAVITY);
  pbw.StaticBox(_vFloorCentre, _vFloorSize);
  const CPrimitiveDesc pdBox(PRT_BOX, BSB_SIZE, BSB_SIZE, BSB_SIZE);
  std::vector<CDynamicBody *> apbo;
  for (INDEX i = 0; i < BSB_STACKS; i++) {
    for (INDEX j = 0; j < BSB_HEIGHT; j++) {
      apbo.push_back(pbw.NewBody(pdBox, BSB_MASS, QuatVect(Quaternion(0, 0, 0, 1), BoxPosition(i, j))));
    }
  }
  for (INDEX i = 0; i < BSB_WARMUP_STEPS; i++) pbw.Step();
  for (auto _ : state) pbw.Step();
  const CPhysicsDomain *ppd = pbw.pbw_pwo->wo_ppdPhysics;
  if (ppd->pd_cboActiveBodies.Count() != BSB_STACKS * BSB_HEIGHT) state.SkipWithError("boxes fell asleep");
  if (!StacksStand([&](INDEX i) { return apbo[(size_t)(i * BSB_HEIGHT + BSB_HEIGHT - 1)]->as_qvAbsPlacement.v; })) {
    state.SkipWithError("stacks fell");
  }
  state.counters["Contacts"] = (double)phyGetCollisionThreadContext(0).ctc_ctContacts;
  pbw.Stop();
}
BENCHMARK(BM_VimoBoxStacks)->Unit(benchmark::kMicrosecond)->Iterations(BSB_TIMED_STEPS);

void BM_ODEBoxStacks(benchmark::State &state) {
  CODEBenchWorld obw;
  obw.Start(BSB_STEP, BSB_GRAVITY);
  obw.StaticBox(_vFloorCentre, _vFloorSize);
  std::vector<dBodyID> abody;
  for (INDEX i = 0; i < BSB_STACKS; i++) {
    for (INDEX j = 0; j < BSB_HEIGHT; j++) {
      abody.push_back(obw.NewBox(Vector3f(BSB_SIZE, BSB_SIZE, BSB_SIZE), BSB_MASS, BoxPosition(i, j)));
    }
  }
  for (INDEX i = 0; i < BSB_WARMUP_STEPS; i++) obw.Step();
  for (auto _ : state) obw.Step();
  for (dBodyID body : abody) {
    if (!dBodyIsEnabled(body)) {
      state.SkipWithError("boxes fell asleep");
      break;
    }
  }
  if (!StacksStand([&](INDEX i) {
        const dReal *pd = dBodyGetPosition(abody[(size_t)(i * BSB_HEIGHT + BSB_HEIGHT - 1)]);
        return Vector3f((FLOAT)pd[0], (FLOAT)pd[1], (FLOAT)pd[2]);
      })) {
    state.SkipWithError("stacks fell");
  }
  state.counters["Contacts"] = (double)obw.obw_ctContacts;
  obw.Stop();
}
BENCHMARK(BM_ODEBoxStacks)->Unit(benchmark::kMicrosecond)->Iterations(BSB_TIMED_STEPS);

}  // namespace
