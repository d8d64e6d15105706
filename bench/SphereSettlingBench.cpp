// 1,000 spheres poured into a box of five box hulls (a floor and four
// walls), stepped at 0.01 s on one thread: the time of one physics step
// after the first second, when the spheres pile up and touch each other.
// The engine's physics step (collision grid, sphere pair tests, contact
// joints, 10 sweeps of the island solver) against ODE's dWorldQuickStep
// with 10 iterations, its hash space and sphere and box colliders, and
// contact joints of friction 0.5. Both sides start from the same spheres.

#include "bench/BenchGoals.h"
#include "bench/BenchStartup.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include <benchmark/benchmark.h>
#include <ode/ode.h>
#include <cmath>
#include <vector>

namespace {

// Both benchmarks build their scene from the same wall table and SpherePosition, run the warm-up
// steps untimed and then time a fixed number of further steps, so they measure the same stretch of
// simulated time. The engine side runs under a project instance whose clock its Step closure moves
// by hand. The ODE side collides, solves and drops its contacts in its own Step closure. Each ends
// by looking at the lowest sphere centre, so a scene that fell apart is not reported as a valid
// time.
constexpr INDEX SSB_SPHERES = 1000;
constexpr FLOAT SSB_STEP = 0.01f;
constexpr INDEX SSB_WARMUP_STEPS = 100;   // the first second
constexpr INDEX SSB_TIMED_STEPS = 50;
constexpr FLOAT SSB_RADIUS = 0.25f;
constexpr FLOAT SSB_MASS = 1.0f;
constexpr FLOAT SSB_GRAVITY = -30.0f;

// The two names must match the benchmark functions registered below; the engine's step may take up
// to 1.2 times ODE's.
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
// The second box, for example, is centred at x = -4.5 with half size 0.5, so it spans -5 to -4 and
// its inner face is at x = -4. The walls reach from y = 0 to y = 10, and the top is open.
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
  // Sphere 237 is in layer 2 with iX = 7 and iZ = 3; its shift is -0.1, which puts it at (1.65,
  // 1.9, -1.15). Spacings of 0.75 across and 0.7 up exceed the diameter of 0.5, so no spheres
  // overlap at the start, and the outermost centres, -3.6 and 3.35, stay clear of the walls at -4
  // and 4.
  const INDEX iLayer = i / 100;
  const INDEX iX = i % 10;
  const INDEX iZ = (i / 10) % 10;
  const FLOAT fShift = (iLayer % 2) * 0.2f - 0.1f;
  return Vector3f(-3.5f + iX * 0.75f + fShift, 0.5f + iLayer * 0.7f, -3.5f + iZ * 0.75f - fShift);
}

void BM_VimoSpheresInBox(benchmark::State &state) {
  mdDeclareBuiltinTypes();
  // The look-ups keep a module that is already there from being declared a second time.
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  CFixedTimeGame game;
  game.ftg_fStep = SSB_STEP;
  game.ftg_tmNow = simSecondsToTime(100.0);
  // The project instance and the thread limit are global, so both are saved here and put back at
  // the end. The instance must be put back before returning, because game lives on this function's
  // stack.
  CProjectInstance *ppgPrevious = prjGetProjectInstance();
  prjSetProjectInstance(&game);
  const INDEX iMaxThreads = phy_iMaxThreads;
  phy_iMaxThreads = 1;
  benchUseScriptInterfaces();
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  pwo->wo_vGravity = Vector3f(0, SSB_GRAVITY, 0);
  phyRegisterPairHandlers();

  // Hulls of one owner never collide: every hull has its own.
  std::vector<CBaseEntity *> apenOwners;
  // Gives the hull a new entity as its owner and keeps the entity in a list, so that it can be
  // deleted after the hulls that point to it.
  auto Own = [&](CHull *phu) {
    CBaseEntity *pen = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
    phu->as_penOwner = pen;
    apenOwners.push_back(pen);
  };
  std::vector<CPrimitiveHull *> aphuWalls;
  for (const SBox &box : _aboxWalls) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    // The shape takes full sizes while the table holds halves: the floor becomes 10 x 1 x 10.
    phu->SetShape(CPrimitiveDesc(PRT_BOX, box.vHalf.x * 2, box.vHalf.y * 2, box.vHalf.z * 2));
    phu->SetAbsolutePlacement(QuatVect(Quaternion(0, 0, 0, 1), box.vCentre));
    phu->Activate();
    Own(phu);
    aphuWalls.push_back(phu);
  }
  const CPrimitiveDesc pdSphere(PRT_SPHERE, SSB_RADIUS * 2, SSB_RADIUS * 2, SSB_RADIUS * 2);
  std::vector<CDynamicBody *> apbo;
  for (INDEX i = 0; i < SSB_SPHERES; i++) {
    // Body and hull get the same absolute placement before they are joined, so the sphere is
    // centred on its body.
    const QuatVect qv(Quaternion(0, 0, 0, 1), SpherePosition(i));
    CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pbo->as_ulFlags |= (ULONG)ASF_DAMPING;
    pbo->SetMass(pdSphere, SSB_MASS);
    pbo->SetAbsolutePlacement(qv);
    pbo->Activate();
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(pdSphere);
    phu->SetAbsolutePlacement(qv);
    phu->SetParent(pbo);
    phu->SetBody(pbo);
    phu->Activate();
    phu->WakeUp();
    Own(phu);
    apbo.push_back(pbo);
  }
  CPhysicsDomain *ppd = pwo->wo_ppdPhysics;
  auto Step = [&]() {
    // The clock moves on before the domain steps, by the same 0.01 s that the game reports as its
    // step.
    game.ftg_tmNow = game.ftg_tmNow + simSecondsToTime(SSB_STEP);
    ppd->Step();
  };
  for (INDEX i = 0; i < SSB_WARMUP_STEPS; i++) Step();
  for (auto _ : state) Step();
  FLOAT fLowest = 1e9f;
  for (CDynamicBody *pbo : apbo) fLowest = std::min(fLowest, pbo->as_qvAbsPlacement.v.y);
  // The floor's top is at y = 0 and a sphere resting on it has its centre at 0.25, so a centre at
  // or below 0 has gone through.
  if (!(fLowest > 0.0f)) state.SkipWithError("spheres fell through the floor");

  // Bodies go first, with the hulls parented to them, then the wall hulls, which have no body, and
  // last the owners that the hulls referred to.
  for (CDynamicBody *pbo : apbo) pbo->DeleteSubtree();
  for (CPrimitiveHull *phu : aphuWalls) phu->DeleteSubtree();
  for (CBaseEntity *pen : apenOwners) pen->Delete();
  wldSetCurrentWorld(nullptr, FALSE);
  phy_iMaxThreads = iMaxThreads;
  prjSetProjectInstance(ppgPrevious);
}
// The fixed count stops the library from choosing its own: the timed steps are 101 to 150, from
// 1.0 s to 1.5 s of simulated time.
BENCHMARK(BM_VimoSpheresInBox)->Unit(benchmark::kMicrosecond)->Iterations(SSB_TIMED_STEPS);

struct SODEScene {
  dWorldID os_world;
  dJointGroupID os_contacts;
};

void NearCallback(void *pvData, dGeomID geom1, dGeomID geom2) {
  SODEScene &os = *(SODEScene *)pvData;
  dBodyID body1 = dGeomGetBody(geom1);
  dBodyID body2 = dGeomGetBody(geom2);
  // Walls have no body. They overlap at the box's corners, and a contact between two of them would
  // have nothing to move.
  if (body1 == nullptr && body2 == nullptr) return;
  dContact acontact[4];
  // dCollide fills the dContactGeom inside each dContact, so the stride is the size of the whole
  // dContact.
  const int ctContacts = dCollide(geom1, geom2, 4, &acontact[0].geom, sizeof(dContact));
  for (int i = 0; i < ctContacts; i++) {
    // With this mode mu is a friction coefficient that scales with the normal force; without it,
    // mu would be a plain force limit.
    acontact[i].surface.mode = dContactApprox1;
    acontact[i].surface.mu = 0.5;
    dJointID joint = dJointCreateContact(os.os_world, os.os_contacts, &acontact[i]);
    // A null body, as a wall gives, ties that side of the joint to the static world.
    dJointAttach(joint, body1, body2);
  }
}

void BM_ODESpheresInBox(benchmark::State &state) {
  dInitODE2(0);
  SODEScene os;
  os.os_world = dWorldCreate();
  os.os_contacts = dJointGroupCreate(0);
  dSpaceID space = dHashSpaceCreate(nullptr);
  dWorldSetGravity(os.os_world, 0, SSB_GRAVITY, 0);
  dWorldSetQuickStepNumIterations(os.os_world, 10);
  // ODE multiplies the velocity by one minus this value at each step: 1 - exp(-0.005) is about
  // 0.005, which adds up to a factor exp(-0.5), about 0.61, over 100 steps.
  dWorldSetLinearDamping(os.os_world, 1.0 - std::exp(-SSB_STEP * 0.5));
  dWorldSetAngularDamping(os.os_world, 1.0 - std::exp(-SSB_STEP * 0.5));
  dWorldSetAutoDisableFlag(os.os_world, 1);
  dWorldSetAutoDisableLinearThreshold(os.os_world, 0.0316228);
  dWorldSetAutoDisableAngularThreshold(os.os_world, 0.0316228);
  // A body must stay below both thresholds for 0.5 s, or 50 steps, before it is disabled; the zero
  // step count below adds no further condition.
  dWorldSetAutoDisableTime(os.os_world, 0.5);
  dWorldSetAutoDisableSteps(os.os_world, 0);
  for (const SBox &box : _aboxWalls) {
    dGeomID geom = dCreateBox(space, box.vHalf.x * 2, box.vHalf.y * 2, box.vHalf.z * 2);
    dGeomSetPosition(geom, box.vCentre.x, box.vCentre.y, box.vCentre.z);
  }
  std::vector<dBodyID> abody;
  for (INDEX i = 0; i < SSB_SPHERES; i++) {
    dBodyID body = dBodyCreate(os.os_world);
    dMass mass;
    dMassSetSphereTotal(&mass, SSB_MASS, SSB_RADIUS);
    dBodySetMass(body, &mass);
    const Vector3f vPos = SpherePosition(i);
    dBodySetPosition(body, vPos.x, vPos.y, vPos.z);
    dGeomID geom = dCreateSphere(space, SSB_RADIUS);
    // From here the geom takes its position from the body, so it needs none of its own.
    dGeomSetBody(geom, body);
    abody.push_back(body);
  }
  auto Step = [&]() {
    // The order matters: colliding creates the contact joints, the step solves them, and emptying
    // the group removes them. Contacts left in the group would still act in the next step.
    dSpaceCollide(space, &os, &NearCallback);
    dWorldQuickStep(os.os_world, SSB_STEP);
    dJointGroupEmpty(os.os_contacts);
  };
  for (INDEX i = 0; i < SSB_WARMUP_STEPS; i++) Step();
  for (auto _ : state) Step();
  dReal fLowest = 1e9;
  for (dBodyID body : abody) fLowest = std::min(fLowest, dBodyGetPosition(body)[1]);
  if (!(fLowest > 0.0)) state.SkipWithError("spheres fell through the floor");
  // Destroying the space also destroys the geoms in it, and destroying the world its bodies, so
  // neither is freed one by one.
  dSpaceDestroy(space);
  dJointGroupDestroy(os.os_contacts);
  dWorldDestroy(os.os_world);
  dCloseODE();
}
BENCHMARK(BM_ODESpheresInBox)->Unit(benchmark::kMicrosecond)->Iterations(SSB_TIMED_STEPS);

}  // namespace
