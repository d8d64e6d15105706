// One 0.01 s simulation step of 1,000 booted legged puppets (capsules on a
// linear motion joint, no brains) walking on a box floor, each with a
// desired tempo that turns by 10 degrees a step: every puppet's OnStep with
// the legged locomotion, then the physics step. The peer is Bullet's
// btKinematicCharacterController with capsule ghost objects of the same size
// on the same floor, walking the same directions at the same speed: each
// character's updateAction, then stepSimulation. Both sides step at the same
// fixed step on one thread; the scenes are built once a run, warmed up, and
// timed step by step.

#include "bench/Runner/BenchGoals.h"
#include "bench/Game/PuppetBenchWorld.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/PuppetKinds/Legged/World/LeggedCapsuleModel.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#endif

namespace {

constexpr INDEX LWB_PUPPETS = 1000;
constexpr INDEX LWB_COLUMNS = 40;            // 40 x 25 cells
constexpr FLOAT LWB_CELL = 4.0f;             // metres between puppets
constexpr FLOAT LWB_STEP = 0.01f;            // seconds a step, both sides
constexpr FLOAT LWB_TURN = MTH_PI / 18.0f;   // 10 degrees a step
constexpr FLOAT LWB_SPEED = 6.0f;            // the legged land speed, m/s
constexpr INDEX LWB_WARMUP_STEPS = 100;
constexpr INDEX LWB_TIMED_STEPS = 100;

constexpr SBenchGoal _abgLeggedWalk[] = {
  {"step of 1,000 legged puppets turning 10 degrees a step with physics ÷ Bullet kinematic characters",
   "BM_VimoLeggedWalk", "BM_BulletLeggedWalk", 1.0},
};
BENCH_GOALS(_abgLeggedWalk);

FLOAT LwbFloorSizeX(void) { return (LWB_COLUMNS + 2) * LWB_CELL; }
FLOAT LwbFloorSizeZ(void) { return (LWB_PUPPETS / LWB_COLUMNS + 2) * LWB_CELL; }

// Where a walker starts: the centre of its cell, standing on the floor.
Vector3f LwbStartOf(INDEX i) {
  const FLOAT fX = (i % LWB_COLUMNS - (LWB_COLUMNS - 1) * 0.5f) * LWB_CELL;
  const FLOAT fZ = (i / LWB_COLUMNS - (LWB_PUPPETS / LWB_COLUMNS - 1) * 0.5f) * LWB_CELL;
  return Vector3f(fX, LCM_HEIGHT * 0.5f, fZ);
}

// The horizontal unit direction a walker goes in at a step: every walker
// starts at a heading of its own and turns by 10 degrees a step.
Vector3f LwbDirectionOf(INDEX iPuppet, INDEX iStep) {
  const FLOAT fAngle = std::fmod((FLOAT)iPuppet * 0.7f + (FLOAT)(iStep % 36) * LWB_TURN, 2.0f * MTH_PI);
  return Vector3f(std::cos(fAngle), 0.0f, std::sin(fAngle));
}

// Our scene: a world with the floor and 1,000 booted legged puppets, run by
// its own game and simulation. It stays for the whole run; Enter makes it
// current, Leave puts back what was current before.
class CLwbScene {
public:
  CPuppetBenchWorld ls_bw{LWB_STEP, LwbFloorSizeX(), LwbFloorSizeZ()};
  std::vector<CLeggedPuppetEntity *> ls_apen;
  std::vector<CLeggedPuppetProperties *> ls_appr;
  INDEX ls_iStep = 0;
  double ls_dPuppetSeconds = 0.0, ls_dPhysicsSeconds = 0.0;

  CLwbScene() {
    Ptr<CPuppetParams> ppp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
    const Ptr<CModelConfiguration> pmc = tstLeggedCapsuleModel();
    for (INDEX i = 0; i < LWB_PUPPETS; i++) {
      CLeggedPuppetProperties *ppr = new (mdTypeOf<CLeggedPuppetProperties>()) CLeggedPuppetProperties;
      // The puppet stands on its feet, the peer's capsule about its centre.
      ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), LwbStartOf(i) - Vector3f(0, LCM_HEIGHT * 0.5f, 0));
      ppr->ep_pmcInstanceModel = pmc;
      ppr->ep_pppPuppetParams = ppp;
      ls_appr.push_back(ppr);
      CLeggedPuppetEntity *pen = new (mdTypeOf<CLeggedPuppetEntity>()) CLeggedPuppetEntity;
      wldAddEntity(pen);
      pen->OnCreate(ppr);
      pen->OnUpdateProperties(ppr);
      pen->OnBoot();
      ls_apen.push_back(pen);
    }
    for (INDEX i = 0; i < LWB_WARMUP_STEPS; i++) Step();
    Leave();
  }

  void Enter(void) { ls_bw.Enter(); }
  void Leave(void) { ls_bw.Leave(); }

  // One simulation step: the clock, every puppet's tempo and step, the
  // physics.
  void Step(void) {
    ls_bw.AdvanceClock();
    const auto tmStart = std::chrono::steady_clock::now();
    for (INDEX i = 0; i < LWB_PUPPETS; i++) {
      CLeggedPuppetEntity *pen = ls_apen[(size_t)i];
      const Vector3f vDir = LwbDirectionOf(i, ls_iStep);
      pen->SetDesiredTempoAndLookDir(vDir, mthDirectionToAngles(vDir));
      pen->OnStep();
    }
    const auto tmPuppets = std::chrono::steady_clock::now();
    ls_bw.StepPhysics();
    const auto tmPhysics = std::chrono::steady_clock::now();
    ls_dPuppetSeconds += std::chrono::duration<double>(tmPuppets - tmStart).count();
    ls_dPhysicsSeconds += std::chrono::duration<double>(tmPhysics - tmPuppets).count();
    ls_iStep++;
  }

  // What shows that the scene did its work.
  void Report(benchmark::State &state) {
    INDEX ctUpright = 0, ctMoving = 0;
    FLOAT fLowest = 1e9f;
    for (CLeggedPuppetEntity *pen : ls_apen) {
      CMechanism *pmch = pen->GetMechanism();
      if (pmch == nullptr) continue;
      const QuatVect qv = pmch->GetPlacement();
      fLowest = std::min(fLowest, qv.v.y);
      ctUpright += qv.q.Rotate(Vector3f(0, 1, 0)).y > 0.95f;
      const CBody *pbo = pmch->GetRootAspect();
      ctMoving += pbo != nullptr && std::hypot(pbo->bo_vVelocity.x, pbo->bo_vVelocity.z) > 0.1f;
    }
    state.counters["upright"] = (double)ctUpright;
    state.counters["moving"] = (double)ctMoving;
    if (ls_apen[0]->GetMechanism() == nullptr) state.SkipWithError("puppets did not boot");
    // Placements are at the feet, on the floor's top at 0.
    if (!(fLowest > -0.5f)) state.SkipWithError("puppets fell through the floor");
  }

private:
};

void BM_VimoLeggedWalk(benchmark::State &state) {
  // Built once a run and kept: the scene is large, and the benchmark repeats.
  static CLwbScene *psc = new CLwbScene;
  psc->Enter();
  psc->ls_dPuppetSeconds = psc->ls_dPhysicsSeconds = 0.0;
  for (auto _ : state) psc->Step();
  psc->Report(state);
  state.counters["puppets_us"] = psc->ls_dPuppetSeconds * 1e6 / (double)state.iterations();
  state.counters["physics_us"] = psc->ls_dPhysicsSeconds * 1e6 / (double)state.iterations();
  psc->Leave();
}
BENCHMARK(BM_VimoLeggedWalk)->Unit(benchmark::kMicrosecond)->Iterations(LWB_TIMED_STEPS);

#if VIMO_BENCH_BULLET
// Bullet's side: the static floor and one ghost capsule with a kinematic
// character controller a walker.
class CLwbBulletScene {
public:
  btDefaultCollisionConfiguration lbs_config;
  btCollisionDispatcher lbs_dispatcher{&lbs_config};
  btDbvtBroadphase lbs_broadphase;
  btSequentialImpulseConstraintSolver lbs_solver;
  btDiscreteDynamicsWorld lbs_world{&lbs_dispatcher, &lbs_broadphase, &lbs_solver, &lbs_config};
  btGhostPairCallback lbs_gpc;
  btCapsuleShape lbs_shCapsule{LCM_RADIUS, LCM_HEIGHT - 2.0f * LCM_RADIUS};
  btBoxShape lbs_shFloor{btVector3(LwbFloorSizeX(), 1.0f, LwbFloorSizeZ()) * 0.5f};
  btCollisionObject lbs_coFloor;
  std::vector<std::unique_ptr<btPairCachingGhostObject>> lbs_agh;
  std::vector<std::unique_ptr<btKinematicCharacterController>> lbs_acc;
  INDEX lbs_iStep = 0;
  double lbs_dActionSeconds = 0.0, lbs_dWorldSeconds = 0.0;

  CLwbBulletScene() {
    lbs_world.setGravity(btVector3(0, -9.81f, 0));
    lbs_broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&lbs_gpc);
    lbs_coFloor.setCollisionShape(&lbs_shFloor);
    lbs_coFloor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    lbs_world.addCollisionObject(&lbs_coFloor, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    for (INDEX i = 0; i < LWB_PUPPETS; i++) {
      const Vector3f v = LwbStartOf(i);
      auto pgh = std::make_unique<btPairCachingGhostObject>();
      pgh->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(v.x, v.y, v.z)));
      pgh->setCollisionShape(&lbs_shCapsule);
      pgh->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
      auto pcc = std::make_unique<btKinematicCharacterController>(pgh.get(), &lbs_shCapsule, 0.35f, btVector3(0, 1, 0));
      pcc->setGravity(btVector3(0, -9.81f, 0));
      lbs_world.addCollisionObject(pgh.get(), btBroadphaseProxy::CharacterFilter,
                                   btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter |
                                     btBroadphaseProxy::CharacterFilter);
      lbs_agh.push_back(std::move(pgh));
      lbs_acc.push_back(std::move(pcc));
    }
    for (INDEX i = 0; i < LWB_WARMUP_STEPS; i++) Step();
  }
  ~CLwbBulletScene() {
    for (auto &pgh : lbs_agh) lbs_world.removeCollisionObject(pgh.get());
    lbs_world.removeCollisionObject(&lbs_coFloor);
  }

  void Step(void) {
    const auto tmStart = std::chrono::steady_clock::now();
    for (INDEX i = 0; i < LWB_PUPPETS; i++) {
      btKinematicCharacterController &cc = *lbs_acc[(size_t)i];
      const Vector3f vDir = LwbDirectionOf(i, lbs_iStep) * (LWB_SPEED * LWB_STEP);
      cc.setWalkDirection(btVector3(vDir.x, vDir.y, vDir.z));
      cc.updateAction(&lbs_world, LWB_STEP);
    }
    const auto tmActions = std::chrono::steady_clock::now();
    lbs_world.stepSimulation(LWB_STEP, 0);
    const auto tmWorld = std::chrono::steady_clock::now();
    lbs_dActionSeconds += std::chrono::duration<double>(tmActions - tmStart).count();
    lbs_dWorldSeconds += std::chrono::duration<double>(tmWorld - tmActions).count();
    lbs_iStep++;
  }

  void Report(benchmark::State &state) {
    INDEX ctOnFloor = 0;
    btScalar fLowest = 1e9f;
    for (INDEX i = 0; i < LWB_PUPPETS; i++) {
      ctOnFloor += lbs_acc[(size_t)i]->onGround();
      fLowest = std::min(fLowest, lbs_agh[(size_t)i]->getWorldTransform().getOrigin().y());
    }
    state.counters["on_floor"] = (double)ctOnFloor;
    if (!(fLowest > 0.0f)) state.SkipWithError("characters fell through the floor");
  }
};

void BM_BulletLeggedWalk(benchmark::State &state) {
  static CLwbBulletScene *psc = new CLwbBulletScene;
  psc->lbs_dActionSeconds = psc->lbs_dWorldSeconds = 0.0;
  for (auto _ : state) psc->Step();
  psc->Report(state);
  state.counters["actions_us"] = psc->lbs_dActionSeconds * 1e6 / (double)state.iterations();
  state.counters["world_us"] = psc->lbs_dWorldSeconds * 1e6 / (double)state.iterations();
}
BENCHMARK(BM_BulletLeggedWalk)->Unit(benchmark::kMicrosecond)->Iterations(LWB_TIMED_STEPS);
#endif

}  // namespace
