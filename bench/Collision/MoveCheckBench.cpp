// The primitive hull's move check against Bullet's convex sweep on the same
// world: 1,000 thin boxes (4 x 3 x 0.1 m, turned at random) in a room of
// 60 x 12 x 60 m, and 10,000 moves of a sphere of radius 0.25 m by 2 m
// each, from random points in random directions. Ours casts the move as a
// ray through the world's collision grid, as a fast body's step does with
// its own ray caster; Bullet sweeps the sphere through its dynamic tree.
// The second run of ours (argument 1) sets the hull's extensive check, which
// sweeps a sphere of 0.8 of the radius, as Bullet does with the whole one.
// The counters show how many moves each side stopped.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

#define MCB_WALLS 1000
#define MCB_MOVES 10000
#define MCB_RADIUS 0.25f
#define MCB_STEP 2.0f

constexpr SBenchGoal _abgMoveCheck[] = {
  {"move checks, 10k spheres through 1k thin boxes ÷ Bullet convexSweepTest", "BM_VimoMoveCheck/0",
   "BM_BulletConvexSweep", 1.0},
  {"move checks, extensive, the same moves ÷ Bullet convexSweepTest", "BM_VimoMoveCheck/1", "BM_BulletConvexSweep", 0},
};
BENCH_GOALS(_abgMoveCheck);

const CPrimitiveDesc _pdWall(PRT_BOX, 4.0f, 3.0f, 0.1f);

struct SMoveScene {
  std::vector<QuatVect> ms_aqvWalls;
  std::vector<Vector3f> ms_avFrom, ms_avTo;
  SMoveScene() {
    std::mt19937 rng(533);
    std::uniform_real_distribution<FLOAT> fdPos(-30.0f, 30.0f), fdHeight(0.0f, 12.0f);
    std::normal_distribution<FLOAT> fdNormal(0.0f, 1.0f);
    auto Direction = [&]() {
      for (;;) {
        const Vector3f v(fdNormal(rng), fdNormal(rng), fdNormal(rng));
        if (Dot(v, v) > 1e-4f) return Normalize(v);
      }
    };
    for (INDEX i = 0; i < MCB_WALLS; i++) {
      Quaternion q;
      do {
        q = Quaternion(fdNormal(rng), fdNormal(rng), fdNormal(rng), fdNormal(rng));
      } while (Dot(q, q) <= 1e-4f);
      ms_aqvWalls.push_back(QuatVect(Normalize(q), Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng))));
    }
    for (INDEX i = 0; i < MCB_MOVES; i++) {
      const Vector3f v(fdPos(rng), fdHeight(rng), fdPos(rng));
      ms_avFrom.push_back(v);
      ms_avTo.push_back(v + Direction() * MCB_STEP);
    }
  }
};

const SMoveScene &Scene(void) {
  static const SMoveScene ms;
  return ms;
}

void BM_VimoMoveCheck(benchmark::State &state) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  const SMoveScene &ms = Scene();
  // A world of hulls only: no script interface.
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  std::vector<CPrimitiveHull *> aphuWalls;
  for (const QuatVect &qv : ms.ms_aqvWalls) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(_pdWall);
    phu->SetAbsolutePlacement(qv);
    phu->Activate();
    aphuWalls.push_back(phu);
  }
  // The moving sphere stays out of the domain: its check only reads it.
  CPrimitiveHull *phuSphere = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuSphere->SetShape(CPrimitiveDesc(PRT_SPHERE, MCB_RADIUS * 2.0f, 0.0f, 0.0f));
  if (state.range(0) != 0) phuSphere->as_ulFlags |= ASF_EXTENSIVE_TUNNELING_CHECK;
  CCollisionRayCaster crc;
  SQUAD sqStopped = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MCB_MOVES; i++) {
      const QuatVect qvFrom(Quaternion::Identity(), ms.ms_avFrom[i]);
      const QuatVect qvTo(Quaternion::Identity(), ms.ms_avTo[i]);
      SContactNotification cn;
      phuSphere->CheckMove(qvFrom, qvTo, &crc, &cn, nullptr);
      sqStopped += (cn.cn_ulFlags & CF_VALID) != 0;
    }
  }
  if (sqStopped == 0) state.SkipWithError("no move was stopped");
  state.counters["stopped"] = benchmark::Counter((double)sqStopped, benchmark::Counter::kAvgIterations);
  obDeleteObject(phuSphere);
  for (CPrimitiveHull *phu : aphuWalls) obDeleteObject(phu);
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
}
BENCHMARK(BM_VimoMoveCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
void BM_BulletConvexSweep(benchmark::State &state) {
  const SMoveScene &ms = Scene();
  btDefaultCollisionConfiguration cfg;
  btCollisionDispatcher dispatcher(&cfg);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &cfg);
  btBoxShape bsWall(btVector3(_pdWall.pd_fSizeX * 0.5f, _pdWall.pd_fSizeY * 0.5f, _pdWall.pd_fSizeZ * 0.5f));
  std::vector<btCollisionObject *> apco;
  for (const QuatVect &qv : ms.ms_aqvWalls) {
    btCollisionObject *pco = new btCollisionObject;
    pco->setCollisionShape(&bsWall);
    pco->setWorldTransform(
      btTransform(btQuaternion(qv.q.x, qv.q.y, qv.q.z, qv.q.w), btVector3(qv.v.x, qv.v.y, qv.v.z)));
    world.addCollisionObject(pco);
    apco.push_back(pco);
  }
  world.updateAabbs();
  btSphereShape ssMoving(MCB_RADIUS);
  SQUAD sqStopped = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MCB_MOVES; i++) {
      const Vector3f &vF = ms.ms_avFrom[i], &vT = ms.ms_avTo[i];
      const btVector3 vFrom(vF.x, vF.y, vF.z), vTo(vT.x, vT.y, vT.z);
      btCollisionWorld::ClosestConvexResultCallback cb(vFrom, vTo);
      world.convexSweepTest(&ssMoving, btTransform(btQuaternion::getIdentity(), vFrom),
                            btTransform(btQuaternion::getIdentity(), vTo), cb);
      sqStopped += cb.hasHit() ? 1 : 0;
    }
  }
  state.counters["stopped"] = benchmark::Counter((double)sqStopped, benchmark::Counter::kAvgIterations);
  for (btCollisionObject *pco : apco) {
    world.removeCollisionObject(pco);
    delete pco;
  }
}
BENCHMARK(BM_BulletConvexSweep)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
