// One physics step of 4,096 awake dynamic bodies without contacts, on one
// thread: the world's physics domain (gravity, damping, integration, the
// rest test, the results applied to the bodies' placements) against ODE's
// dWorldQuickStep on the same bodies (gravity, damping, auto-disable).
// Every body is its own island in both. The bodies fall and spin; neither
// side lets them rest, so every step does the whole work.

#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <benchmark/benchmark.h>
#include <ode/ode.h>
#include <cmath>
#include <vector>

namespace {

#define PSB_BODIES 4096
#define PSB_STEP 0.05f

constexpr SBenchGoal _abgPhysicsStep[] = {
  {"physics step, 4,096 free bodies ÷ ODE quick step", "BM_VimoPhysicsStep", "BM_ODEQuickStep", 1.0},
};
BENCH_GOALS(_abgPhysicsStep);

// Where body i starts, and how it spins.
Vector3f StartPosition(INDEX i) { return Vector3f((FLOAT)(i % 64) * 3.0f, 1000.0f, (FLOAT)(i / 64) * 3.0f); }
Vector3f StartSpin(INDEX i) { return Vector3f(0.5f, (FLOAT)(i % 7) * 0.25f, 0.25f); }
const CPrimitiveDesc _pdBox(PRT_BOX, 1.0f, 0.5f, 2.0f);
constexpr FLOAT PSB_MASS = 10.0f;

void BM_VimoPhysicsStep(benchmark::State &state) {
  CPhysicsBenchWorld pbw;
  pbw.Start(PSB_STEP, -30.0f);

  std::vector<CDynamicBody *> apbo;
  for (INDEX i = 0; i < PSB_BODIES; i++) {
    CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pbo->as_ulFlags |= (ULONG)ASF_OWNERLESS | (ULONG)ASF_DAMPING;
    pbo->SetMass(_pdBox, PSB_MASS);
    pbo->SetRelativePlacement(QuatVect(Quaternion(0, 0, 0, 1), StartPosition(i)));
    pbo->Activate();
    pbo->bo_vAngVelocity = StartSpin(i);
    apbo.push_back(pbo);
  }
  for (auto _ : state) pbw.Step();
  if (pbw.pbw_pwo->wo_ppdPhysics->pd_cboActiveBodies.Count() != PSB_BODIES) state.SkipWithError("bodies fell asleep");

  for (CDynamicBody *pbo : apbo) obDeleteObject(pbo);
  pbw.Stop();
}
BENCHMARK(BM_VimoPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_ODEQuickStep(benchmark::State &state) {
  // The bodies have no geometry: the step alone, without the space.
  CODEBenchWorld obw;
  obw.Start(PSB_STEP, -30.0f);
  const dWorldID world = obw.obw_world;
  std::vector<dBodyID> abody;
  for (INDEX i = 0; i < PSB_BODIES; i++) {
    dBodyID body = dBodyCreate(world);
    dMass mass;
    dMassSetBoxTotal(&mass, PSB_MASS, _pdBox.pd_fSizeX, _pdBox.pd_fSizeY, _pdBox.pd_fSizeZ);
    dBodySetMass(body, &mass);
    const Vector3f vPos = StartPosition(i);
    const Vector3f vSpin = StartSpin(i);
    dBodySetPosition(body, vPos.x, vPos.y, vPos.z);
    dBodySetAngularVel(body, vSpin.x, vSpin.y, vSpin.z);
    abody.push_back(body);
  }
  for (auto _ : state) dWorldQuickStep(world, PSB_STEP);
  for (dBodyID body : abody) {
    if (!dBodyIsEnabled(body)) {
      state.SkipWithError("bodies fell asleep");
      break;
    }
  }
  obw.Stop();
}
BENCHMARK(BM_ODEQuickStep)->Unit(benchmark::kMicrosecond);

}  // namespace
