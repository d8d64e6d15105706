// Melee-sized sphere queries against Bullet's contact test on the same
// shapes: 10,000 static boxes, spheres and capsules of 0.4 to 3 m, turned
// about y, over 200 x 200 m, and 10,000 spheres of radius 1.5 m among them.
// Ours makes, asks for and drops its query hull each time; Bullet's query
// object is one collision object moved to each point. The counters show how
// many hulls each finds per query.
#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "bench/Collision/PrimitiveShapesScene.h"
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

#define HSB_HULLS 10000
#define HSB_QUERIES 10000
#define HSB_RADIUS 1.5f

constexpr SBenchGoal _abgHullsInSphere[] = {
  {"hulls in a sphere, 10k queries ÷ Bullet contactTest", "BM_VimoHullsInSphere", "BM_BulletSphereContactTest", 0.7},
};
BENCH_GOALS(_abgHullsInSphere);

struct SScene {
  std::vector<SBenchShape> sc_ash;
  std::vector<Vector3f> sc_avQuery;
  SScene() {
    std::mt19937 rng(95);
    sc_ash = bnchRandomShapes(rng, HSB_HULLS);
    std::uniform_real_distribution<FLOAT> fdPos(-100.0f, 100.0f), fdHeight(0.0f, 4.0f);
    for (INDEX i = 0; i < HSB_QUERIES; i++) sc_avQuery.push_back(Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng)));
  }
};

const SScene &Scene(void) {
  static const SScene sc;
  return sc;
}

void BM_VimoHullsInSphere(benchmark::State &state) {
  const SScene &sc = Scene();
  CPhysicsBenchWorld pbw;
  pbw.Start(0.01f, -30.0f);
  std::vector<CPrimitiveHull *> aphu;
  for (const SBenchShape &sh : sc.sc_ash) aphu.push_back(bnchAddHull(pbw, sh));
  CDynamicContainer<CHull> chu;
  SQUAD sqFound = 0;
  for (auto _ : state) {
    for (const Vector3f &v : sc.sc_avQuery) {
      wldCollectHullsInSphere(v, HSB_RADIUS, chu);
      sqFound += chu.Count();
    }
  }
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
  const btCollisionObject *co_pcoLast = nullptr;
  SQUAD co_sqFound = 0;
  btScalar addSingleResult(btManifoldPoint &mp, const btCollisionObjectWrapper *pcow0, int, int,
                           const btCollisionObjectWrapper *pcow1, int, int) override {
    const btCollisionObject *pco = pcow1->getCollisionObject();
    if (pco == co_pcoQuery) pco = pcow0->getCollisionObject();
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
  SBulletShapes bs;
  bs.Add(world, sc.sc_ash, false);
  btSphereShape shapeQuery(HSB_RADIUS);
  btCollisionObject coQuery;
  coQuery.setCollisionShape(&shapeQuery);
  SCountObjects co;
  co.co_pcoQuery = &coQuery;
  for (auto _ : state) {
    for (const Vector3f &v : sc.sc_avQuery) {
      coQuery.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(v.x, v.y, v.z)));
      co.co_pcoLast = nullptr;
      world.contactTest(&coQuery, co);
    }
  }
  state.counters["found"] =
    benchmark::Counter((double)co.co_sqFound / HSB_QUERIES, benchmark::Counter::kAvgIterations);
  bs.Remove(world);
}
BENCHMARK(BM_BulletSphereContactTest)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
