// Melee-sized sphere queries against Bullet's contact test on the same
// shapes: 10,000 static boxes, spheres and capsules of 0.4 to 3 m, turned
// about y, over 200 x 200 m, and 10,000 spheres of radius 1.5 m among them.
// Ours makes, asks for and drops its query hull each time; Bullet's query
// object is one collision object moved to each point. The counters show how
// many hulls each finds per query.
#include "bench/BenchGoals.h"
#include "bench/PhysicsBenchWorld.h"
#include "Engine/World/Queries/HullsInSphere.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

// Generates one random scene from a fixed seed, loads it into an engine physics world and into a
// Bullet collision world, and runs the same query points through both. One benchmark iteration is
// the whole set of queries, with setup and teardown outside the timed loop. Both cases report a
// "found" counter per query, which shows whether the two worlds hold matching shapes, so a change
// to how one side builds its shapes must be mirrored in the other.
#define HSB_HULLS 10000
#define HSB_QUERIES 10000
#define HSB_RADIUS 1.5f

constexpr SBenchGoal _abgHullsInSphere[] = {
  {"hulls in a sphere, 10k queries ÷ Bullet contactTest", "BM_VimoHullsInSphere", "BM_BulletSphereContactTest", 0.7},
};
BENCH_GOALS(_abgHullsInSphere);

// Sizes are full extents, not halves: a sphere has its diameter in each component, a capsule its
// diameter in x and z and its total height in y.
struct SShape {
  PrimitiveType sh_prt;
  Vector3f sh_vSize;   // as CPrimitiveDesc has it
  Vector3f sh_vPos;
  FLOAT sh_fYaw;
};

struct SScene {
  std::vector<SShape> sc_ash;
  std::vector<Vector3f> sc_avQuery;
  SScene() {
    std::mt19937 rng(95);
    std::uniform_real_distribution<FLOAT> fdPos(-100.0f, 100.0f), fdHeight(0.0f, 4.0f), fdSize(0.4f, 3.0f),
      fdYaw(0.0f, 6.2831853f);
    for (INDEX i = 0; i < HSB_HULLS; i++) {
      SShape sh;
      // The kinds alternate by index, giving 3334 boxes, 3333 spheres and 3333 capsules.
      sh.sh_prt = (PrimitiveType)(i % 3 == 0 ? PRT_BOX : i % 3 == 1 ? PRT_SPHERE : PRT_CAPSULE);
      const FLOAT fX = fdSize(rng), fY = fdSize(rng), fZ = fdSize(rng);
      // Adding fY to the capsule's width keeps its straight part at least 0.4 m long: fX = 1 and
      // fY = 0.5 give a height of 1.5 with 0.5 between the caps.
      if (sh.sh_prt == PRT_BOX) sh.sh_vSize = Vector3f(fX, fY, fZ);
      else if (sh.sh_prt == PRT_SPHERE) sh.sh_vSize = Vector3f(fX, fX, fX);
      else sh.sh_vSize = Vector3f(fX, fX + fY, fX);  // taller than wide
      sh.sh_vPos = Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng));
      sh.sh_fYaw = fdYaw(rng);
      sc_ash.push_back(sh);
    }
    for (INDEX i = 0; i < HSB_QUERIES; i++) sc_avQuery.push_back(Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng)));
  }
};

// Built on the first call and then shared, so both cases see the same shapes and points; each
// calls it before its timed loop.
const SScene &Scene(void) {
  static const SScene sc;
  return sc;
}

void BM_VimoHullsInSphere(benchmark::State &state) {
  const SScene &sc = Scene();
  CPhysicsBenchWorld pbw;
  pbw.Start(0.01f, -30.0f);
  std::vector<CPrimitiveHull *> aphu;
  for (const SShape &sh : sc.sc_ash) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(sh.sh_prt, sh.sh_vSize.x, sh.sh_vSize.y, sh.sh_vSize.z));
    // A quaternion takes half the angle: a quarter turn about y becomes (0, 0.707, 0, 0.707). The
    // Bullet case passes the full yaw, as btQuaternion halves it itself.
    const FLOAT fHalf = sh.sh_fYaw * 0.5f;
    phu->SetAbsolutePlacement(QuatVect(Quaternion(0, std::sin(fHalf), 0, std::cos(fHalf)), sh.sh_vPos));
    phu->Activate();
    pbw.Own(phu);
    aphu.push_back(phu);
  }
  CDynamicContainer<CHull> chu;
  SQUAD sqFound = 0;
  for (auto _ : state) {
    for (const Vector3f &v : sc.sc_avQuery) {
      wldCollectHullsInSphere(v, HSB_RADIUS, chu);
      sqFound += chu.Count();
    }
  }
  // The division gives hulls per query and kAvgIterations divides by the iterations: 150,000 found
  // in 5 iterations is 15, then 3 per query.
  state.counters["found"] = benchmark::Counter((double)sqFound / HSB_QUERIES, benchmark::Counter::kAvgIterations);
  for (CPrimitiveHull *phu : aphu) phu->DeleteSubtree();
  pbw.Stop();
}
BENCHMARK(BM_VimoHullsInSphere)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
// Counts each object once however many points it reports (its points come
// one after another); points that only come near, within Bullet's margins,
// do not count, as ours counts touches only.
struct SCountObjects : public btCollisionWorld::ContactResultCallback {
  // Holds the last object counted, so repeated points of one object add nothing.
  const btCollisionObject *co_pcoLast = nullptr;
  SQUAD co_sqFound = 0;
  btScalar addSingleResult(btManifoldPoint &mp, const btCollisionObjectWrapper *pcow0, int, int,
                           const btCollisionObjectWrapper *pcow1, int, int) override {
    // The query may be on either side of the pair, so the other object is picked by comparing with
    // co_pcoQuery, which must be set before the test.
    const btCollisionObject *pco = pcow1->getCollisionObject();
    if (pco == co_pcoQuery) pco = pcow0->getCollisionObject();
    // Leaving before co_pcoLast is set lets a later touching point of the same object still count.
    // Exactly 0 counts as touching.
    if (mp.getDistance() > 0) return 0;
    if (pco != co_pcoLast) co_sqFound++;
    co_pcoLast = pco;
    return 0;
  }
  const btCollisionObject *co_pcoQuery = nullptr;
};

void BM_BulletSphereContactTest(benchmark::State &state) {
  const SScene &sc = Scene();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  // Objects point at their shapes without owning them; declared in this order, the objects are
  // destroyed first.
  std::vector<std::unique_ptr<btCollisionShape>> apshape;
  std::vector<std::unique_ptr<btCollisionObject>> apco;
  for (const SShape &sh : sc.sc_ash) {
    if (sh.sh_prt == PRT_BOX) {
      // Bullet's box takes half extents.
      apshape.emplace_back(new btBoxShape(btVector3(sh.sh_vSize.x, sh.sh_vSize.y, sh.sh_vSize.z) * 0.5f));
    } else if (sh.sh_prt == PRT_SPHERE) {
      apshape.emplace_back(new btSphereShape(sh.sh_vSize.x * 0.5f));
    } else {
      // Bullet's capsule height is only the distance between the cap centres, so the diameter is
      // taken off: size 1 x 1.5 gives radius 0.5 and height 0.5.
      apshape.emplace_back(new btCapsuleShape(sh.sh_vSize.x * 0.5f, sh.sh_vSize.y - sh.sh_vSize.x));
    }
    btCollisionObject *pco = new btCollisionObject;
    pco->setCollisionShape(apshape.back().get());
    btTransform tr(btQuaternion(btVector3(0, 1, 0), sh.sh_fYaw), btVector3(sh.sh_vPos.x, sh.sh_vPos.y, sh.sh_vPos.z));
    pco->setWorldTransform(tr);
    world.addCollisionObject(pco, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    apco.emplace_back(pco);
  }
  btSphereShape shapeQuery(HSB_RADIUS);
  // Never added to the world, so a query cannot find itself.
  btCollisionObject coQuery;
  coQuery.setCollisionShape(&shapeQuery);
  SCountObjects co;
  co.co_pcoQuery = &coQuery;
  for (auto _ : state) {
    for (const Vector3f &v : sc.sc_avQuery) {
      coQuery.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(v.x, v.y, v.z)));
      // Without this reset, an object counted last in one query and reported first in the next
      // would be missed.
      co.co_pcoLast = nullptr;
      world.contactTest(&coQuery, co);
    }
  }
  state.counters["found"] =
    benchmark::Counter((double)co.co_sqFound / HSB_QUERIES, benchmark::Counter::kAvgIterations);
  // The objects are destroyed before the world, which was declared earlier, so they must leave it
  // first or it would be left with dangling pointers.
  for (const std::unique_ptr<btCollisionObject> &pco : apco) world.removeCollisionObject(pco.get());
}
BENCHMARK(BM_BulletSphereContactTest)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
