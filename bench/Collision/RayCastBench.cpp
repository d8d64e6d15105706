// Collision ray casts against Bullet's closest-hit ray test on the same
// scene: 10,000 primitive hulls (spheres, boxes, capsules, cylinders of 0.5
// to 8 m, turned at random) over 1 km, and 100,000 rays of 100 m. Ours walk
// the collision grid of a world's domain; Bullet's collision world uses the
// dynamic-tree broadphase. The counters show how many rays hit.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

#define RCB_HULLS 10000
#define RCB_RAYS 100000
// Ours takes this as the caster's maximum distance, Bullet's as the factor from direction to end
// point; both rely on unit directions.
#define RCB_LENGTH 100.0f

// These names must stay equal to those of the registered functions below.
constexpr SBenchGoal _abgRayCast[] = {
  {"collision ray casts, 100k rays into 10k hulls ÷ Bullet rayTest", "BM_VimoCastRays", "BM_BulletRayTest", 1.2},
};
BENCH_GOALS(_abgRayCast);

// Parallel arrays: shape i belongs to placement i, and origin i to direction i. Both benchmarks
// only read them.
struct SRayScene {
  std::vector<CPrimitiveDesc> rs_apd;
  std::vector<QuatVect> rs_aqv;
  std::vector<Vector3f> rs_avOrigin, rs_avDirection;
  SRayScene() {
    std::mt19937 rng(51);
    std::uniform_real_distribution<FLOAT> fdPos(-500.0f, 500.0f), fdHeight(0.0f, 20.0f), fdSize(0.5f, 8.0f),
      fdUnit(-1.0f, 1.0f), fdAngle(0.0f, 6.2831853f);
    const PrimitiveType aprt[4] = {PRT_SPHERE, PRT_BOX, PRT_CAPSULE, PRT_CYLINDER};
    for (INDEX i = 0; i < RCB_HULLS; i++) {
      // Three sizes are drawn whatever the kind, though a sphere needs only the first, so each
      // hull takes the same number of draws.
      const FLOAT fX = fdSize(rng), fY = fdSize(rng), fZ = fdSize(rng);
      // Capsules at least as high as they are wide, as Bullet builds them.
      const PrimitiveType prt = aprt[i % 4];
      // The kinds take turns, 2,500 of each. A capsule's height is the sum of two draws: 3 and 2
      // give a width of 3, a height of 5 and a straight part of 2.
      rs_apd.push_back(CPrimitiveDesc(prt, fX, prt == PRT_CAPSULE ? fX + fY : fY, fZ));
      const Vector3f vAxis = Normalize(Vector3f(fdUnit(rng), fdUnit(rng), fdUnit(rng)));
      rs_aqv.push_back(QuatVect(mthAxisAngleToQuaternion(vAxis.x, vAxis.y, vAxis.z, fdAngle(rng)),
                                Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng))));
    }
    for (INDEX i = 0; i < RCB_RAYS; i++) {
      rs_avOrigin.push_back(Vector3f(fdPos(rng), fdHeight(rng) + 1.0f, fdPos(rng)));
      // Y is cut to 0.3 before normalizing, so the rays lean towards the flat layer the hulls lie
      // in: a draw of (0.4, 1, 0) becomes (0.4, 0.3, 0) and then (0.8, 0.6, 0).
      rs_avDirection.push_back(Normalize(Vector3f(fdUnit(rng), fdUnit(rng) * 0.3f, fdUnit(rng))));
    }
  }
};

// Built once, on the first call, which both benchmarks make before their timed loops.
const SRayScene &Scene(void) {
  static const SRayScene rs;
  return rs;
}

void BM_VimoCastRays(benchmark::State &state) {
  mdDeclareBuiltinTypes();
  // The library may call this function several times to settle the iteration count, so each module
  // is declared only if it is not found yet.
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  const SRayScene &rs = Scene();
  // A world of hulls only: no script interface.
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  // Neither Activate nor the ray caster is handed a world, so the current one is set before either
  // is used.
  wldSetCurrentWorld(pwo, FALSE);
  std::vector<CPrimitiveHull *> aphu;
  for (INDEX i = 0; i < RCB_HULLS; i++) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    // Shape and placement are complete before the hull is activated.
    phu->SetShape(rs.rs_apd[i]);
    phu->SetAbsolutePlacement(rs.rs_aqv[i]);
    phu->Activate();
    aphu.push_back(phu);
  }
  CCollisionRayCaster crc;
  SQUAD sqHits = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < RCB_RAYS; i++) {
      // One caster serves all rays, so it is reset first and then given its ray and length again,
      // to carry nothing over from the last cast.
      crc.Reset();
      crc.SetRay(rs.rs_avOrigin[i], rs.rs_avDirection[i]);
      crc.SetMaxDistance(RCB_LENGTH);
      // The result is added as it is, so the counter equals the rays that hit as long as CastRay
      // returns 0 or 1.
      sqHits += crc.CastRay();
    }
  }
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
  // The hulls are deleted while their world is still the current one; only then are the world and
  // the interface factory unset.
  for (CPrimitiveHull *phu : aphu) obDeleteObject(phu);
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
}
BENCHMARK(BM_VimoCastRays)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
void BM_BulletRayTest(benchmark::State &state) {
  const SRayScene &rs = Scene();
  // The collision world keeps pointers to these three, so they are declared before it and thereby
  // destroyed after it.
  btDefaultCollisionConfiguration cfg;
  btCollisionDispatcher dispatcher(&cfg);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &cfg);
  std::vector<btCollisionShape *> apcs;
  std::vector<btCollisionObject *> apco;
  for (INDEX i = 0; i < RCB_HULLS; i++) {
    const CPrimitiveDesc &pd = rs.rs_apd[i];
    // Half the X size is the radius of the round shapes and the half extent of the box.
    const FLOAT fR = pd.pd_fSizeX * 0.5f;
    btCollisionShape *pcs = nullptr;
    switch (pd.pd_prtType) {
      case PRT_SPHERE: pcs = new btSphereShape(fR); break;
      case PRT_BOX: pcs = new btBoxShape(btVector3(fR, pd.pd_fSizeY * 0.5f, pd.pd_fSizeZ * 0.5f)); break;
      // The second argument is the straight part only: a width of 3 and a height of 5 give radius
      // 1.5 and length 2.
      case PRT_CAPSULE: pcs = new btCapsuleShape(fR, pd.pd_fSizeY - pd.pd_fSizeX); break;
      // The cylinder is the one kind left in the scene; a new kind added there would also be built
      // as a cylinder until it gets its own case.
      default: pcs = new btCylinderShape(btVector3(fR, pd.pd_fSizeY * 0.5f, fR)); break;
    }
    const QuatVect &qv = rs.rs_aqv[i];
    btCollisionObject *pco = new btCollisionObject;
    pco->setCollisionShape(pcs);
    pco->setWorldTransform(
      btTransform(btQuaternion(qv.q.x, qv.q.y, qv.q.z, qv.q.w), btVector3(qv.v.x, qv.v.y, qv.v.z)));
    world.addCollisionObject(pco);
    apcs.push_back(pcs);
    apco.push_back(pco);
  }
  // Nothing moves afterwards, so the bounds are updated once, outside the timed loop.
  world.updateAabbs();
  SQUAD sqHits = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < RCB_RAYS; i++) {
      const Vector3f &vO = rs.rs_avOrigin[i];
      // Bullet takes end points, so the end is computed per ray within the timed loop.
      const Vector3f vT = vO + rs.rs_avDirection[i] * RCB_LENGTH;
      const btVector3 vFrom(vO.x, vO.y, vO.z), vTo(vT.x, vT.y, vT.z);
      // The callback keeps the closest hit found so far, so each ray needs a fresh one; a reused
      // one would still report the earlier hit.
      btCollisionWorld::ClosestRayResultCallback cb(vFrom, vTo);
      world.rayTest(vFrom, vTo, cb);
      sqHits += cb.hasHit() ? 1 : 0;
    }
  }
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
  // Each object leaves the world before it is deleted, since the world still points to it and is
  // destroyed only at the end of the function. The shapes follow once no object uses them.
  for (btCollisionObject *pco : apco) {
    world.removeCollisionObject(pco);
    delete pco;
  }
  for (btCollisionShape *pcs : apcs) delete pcs;
}
BENCHMARK(BM_BulletRayTest)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
