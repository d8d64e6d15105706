// The collision grid against Bullet's dynamic-tree broadphase on the same
// boxes: 10,000 boxes of 0.5 to 20 m spread over 4 km, 100,000 near-box
// queries and 10,000 moves. The grid answers by cells (a superset of the
// overlapping boxes), the tree by exact box overlap; the counters show how
// many each returns.
// Adding 100,000 and 1,000,000 boxes of 0.5 to 8 m over 4 km to an empty
// domain (a level's props as it loads), against inserting them into an
// empty dynamic tree. Both only insert: the tree's pair search at insertion
// is deferred, as the grid finds no pairs when a hull is added. The hulls
// themselves are made outside the time, as the entities make them.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

#define CGB_HULLS 10000
#define CGB_QUERIES 100000

constexpr SBenchGoal _abgCollisionGrid[] = {
  {"collision grid, 100k near-box queries ÷ Bullet dbvt", "BM_VimoGridNearBox", "BM_BulletDbvtAabbTest", 1.0},
  {"collision grid, 10k hull moves ÷ Bullet dbvt", "BM_VimoGridMoveHulls", "BM_BulletDbvtSetAabb", 1.5},
  {"collision grid, adding 100k hulls ÷ Bullet dbvt inserting them", "BM_VimoGridAddHulls/100000",
   "BM_BulletDbvtAddProxies/100000", 1.0},
  {"collision grid, adding 1M hulls ÷ adding 100k", "BM_VimoGridAddHulls/1000000", "BM_VimoGridAddHulls/100000",
   10.5},
};
BENCH_GOALS(_abgCollisionGrid);

// A box around its position.
class CBenchHull : public CHull {
public:
  Vector3f bh_vHalfSize;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void GetAbsoluteBox(Box3f &box) const override {
    box = Box3f(as_qvAbsPlacement.v - bh_vHalfSize, as_qvAbsPlacement.v + bh_vHalfSize);
  }
  BOOL TestRay(CCollisionRayCaster &) override { return FALSE; }
  void RenderDebug(void) override {}
};

// The same boxes for both: centres over 4 km, sizes 0.5 to 20 m; a second
// set of centres moved by up to 2 m; the query boxes alike.
struct SBoxes {
  std::vector<Vector3f> bx_avCentre, bx_avMoved, bx_avHalf;
  std::vector<Box3f> bx_aboxQuery;
  SBoxes() {
    std::mt19937 rng(50);
    std::uniform_real_distribution<FLOAT> fdPos(-2000.0f, 2000.0f), fdHeight(0.0f, 50.0f), fdSize(0.5f, 20.0f),
      fdMove(-2.0f, 2.0f);
    for (INDEX i = 0; i < CGB_HULLS; i++) {
      const Vector3f v(fdPos(rng), fdHeight(rng), fdPos(rng));
      bx_avCentre.push_back(v);
      bx_avMoved.push_back(v + Vector3f(fdMove(rng), fdMove(rng), fdMove(rng)));
      bx_avHalf.push_back(Vector3f(fdSize(rng), fdSize(rng), fdSize(rng)) * 0.5f);
    }
    for (INDEX i = 0; i < CGB_QUERIES; i++) {
      const Vector3f v(fdPos(rng), fdHeight(rng), fdPos(rng));
      const Vector3f vHalf = Vector3f(fdSize(rng), fdSize(rng), fdSize(rng)) * 0.5f;
      bx_aboxQuery.push_back(Box3f(v - vHalf, v + vHalf));
    }
  }
};

const SBoxes &Boxes(void) {
  static const SBoxes bx;
  return bx;
}

// A domain with the grid of a world's defaults (12 levels over 4096 m).
struct SVimoScene {
  CCollisionDomain *vs_pcd;
  std::vector<CBenchHull *> vs_aphu;
  SVimoScene() {
    const SBoxes &bx = Boxes();
    vs_pcd = new (nullptr) CCollisionDomain;
    vs_pcd->cd_pcgCollisionGrid->Setup(12, 4096.0f);
    for (INDEX i = 0; i < CGB_HULLS; i++) {
      CBenchHull *phu = new (nullptr) CBenchHull;
      phu->bh_vHalfSize = bx.bx_avHalf[i];
      phu->as_qvAbsPlacement = QuatVect(Quaternion::Identity(), bx.bx_avCentre[i]);
      vs_pcd->AddHull(phu);
      vs_aphu.push_back(phu);
    }
  }
  ~SVimoScene() {
    delete vs_pcd;
    for (CBenchHull *phu : vs_aphu) delete phu;
  }
};

void BM_VimoGridNearBox(benchmark::State &state) {
  SVimoScene vs;
  const SBoxes &bx = Boxes();
  CBitArray baVisited;
  CDynamicContainer<CHull> chuNear;
  chuNear.SetAllocationStep(256);
  SQUAD sqFound = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < CGB_QUERIES; i++) {
      chuNear.PopAll();
      GetCollisionHullsNearBox(vs.vs_pcd->cd_pcgCollisionGrid, &baVisited, chuNear, bx.bx_aboxQuery[i]);
      sqFound += chuNear.Count();
    }
  }
  state.counters["found"] = benchmark::Counter((double)sqFound / CGB_QUERIES, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VimoGridNearBox)->Unit(benchmark::kMillisecond);

void BM_VimoGridMoveHulls(benchmark::State &state) {
  SVimoScene vs;
  const SBoxes &bx = Boxes();
  BOOL bMoved = FALSE;
  for (auto _ : state) {
    // Back and forth between the two sets of centres.
    const std::vector<Vector3f> &av = bMoved ? bx.bx_avCentre : bx.bx_avMoved;
    for (INDEX i = 0; i < CGB_HULLS; i++) {
      CBenchHull *phu = vs.vs_aphu[i];
      const QuatVect qvOld = phu->as_qvAbsPlacement;
      phu->as_qvAbsPlacement.v = av[i];
      vs.vs_pcd->OnHullMoved(phu, qvOld, phu->as_qvAbsPlacement);
    }
    bMoved = !bMoved;
  }
}
BENCHMARK(BM_VimoGridMoveHulls)->Unit(benchmark::kMillisecond);

// Boxes for the adding rows: centres over 4 km, sizes 0.5 to 8 m.
struct SAddBoxes {
  std::vector<Vector3f> ab_avCentre, ab_avHalf;
  explicit SAddBoxes(INDEX ct) {
    std::mt19937 rng(51);
    std::uniform_real_distribution<FLOAT> fdPos(-2000.0f, 2000.0f), fdHeight(0.0f, 50.0f), fdSize(0.5f, 8.0f);
    for (INDEX i = 0; i < ct; i++) {
      ab_avCentre.push_back(Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng)));
      ab_avHalf.push_back(Vector3f(fdSize(rng), fdSize(rng), fdSize(rng)) * 0.5f);
    }
  }
};

void BM_VimoGridAddHulls(benchmark::State &state) {
  const INDEX ct = (INDEX)state.range(0);
  const SAddBoxes ab(ct);
  std::vector<CBenchHull *> aphu;
  for (INDEX i = 0; i < ct; i++) {
    CBenchHull *phu = new (nullptr) CBenchHull;
    phu->bh_vHalfSize = ab.ab_avHalf[i];
    phu->as_qvAbsPlacement = QuatVect(Quaternion::Identity(), ab.ab_avCentre[i]);
    aphu.push_back(phu);
  }
  for (auto _ : state) {
    state.PauseTiming();
    CCollisionDomain *pcd = new (nullptr) CCollisionDomain;
    pcd->cd_pcgCollisionGrid->Setup(12, 4096.0f);
    state.ResumeTiming();
    for (CBenchHull *phu : aphu) pcd->AddHull(phu);
    state.PauseTiming();
    if (pcd->cd_chuHulls.Count() != ct) state.SkipWithError("the domain lost hulls");
    delete pcd;
    state.ResumeTiming();
  }
  for (CBenchHull *phu : aphu) delete phu;
  state.counters["hulls"] = (double)ct;
}
BENCHMARK(BM_VimoGridAddHulls)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000);

#if VIMO_BENCH_BULLET
void BM_BulletDbvtAddProxies(benchmark::State &state) {
  const INDEX ct = (INDEX)state.range(0);
  const SAddBoxes ab(ct);
  std::vector<btBroadphaseProxy *> appx((size_t)ct);
  for (auto _ : state) {
    state.PauseTiming();
    btDbvtBroadphase *pbp = new btDbvtBroadphase;
    pbp->m_deferedcollide = true;
    state.ResumeTiming();
    for (INDEX i = 0; i < ct; i++) {
      const Vector3f vMin = ab.ab_avCentre[i] - ab.ab_avHalf[i], vMax = ab.ab_avCentre[i] + ab.ab_avHalf[i];
      appx[i] = pbp->createProxy(btVector3(vMin.x, vMin.y, vMin.z), btVector3(vMax.x, vMax.y, vMax.z),
                                 BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr);
    }
    state.PauseTiming();
    for (btBroadphaseProxy *ppx : appx) pbp->destroyProxy(ppx, nullptr);
    delete pbp;
    state.ResumeTiming();
  }
  state.counters["hulls"] = (double)ct;
}
BENCHMARK(BM_BulletDbvtAddProxies)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000);

struct SBulletScene {
  btDbvtBroadphase bs_bp;
  std::vector<btBroadphaseProxy *> bs_appx;
  SBulletScene() {
    const SBoxes &bx = Boxes();
    for (INDEX i = 0; i < CGB_HULLS; i++) {
      const Vector3f vMin = bx.bx_avCentre[i] - bx.bx_avHalf[i], vMax = bx.bx_avCentre[i] + bx.bx_avHalf[i];
      bs_appx.push_back(bs_bp.createProxy(btVector3(vMin.x, vMin.y, vMin.z), btVector3(vMax.x, vMax.y, vMax.z),
                                          BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr));
    }
  }
};

struct SCountCallback : public btBroadphaseAabbCallback {
  SQUAD cc_sqFound = 0;
  bool process(const btBroadphaseProxy *) override {
    cc_sqFound++;
    return true;
  }
};

void BM_BulletDbvtAabbTest(benchmark::State &state) {
  SBulletScene bs;
  const SBoxes &bx = Boxes();
  SCountCallback cc;
  for (auto _ : state) {
    for (INDEX i = 0; i < CGB_QUERIES; i++) {
      const Box3f &box = bx.bx_aboxQuery[i];
      bs.bs_bp.aabbTest(btVector3(box.x0, box.y0, box.z0), btVector3(box.x1, box.y1, box.z1), cc);
    }
  }
  state.counters["found"] =
    benchmark::Counter((double)cc.cc_sqFound / CGB_QUERIES, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BulletDbvtAabbTest)->Unit(benchmark::kMillisecond);

void BM_BulletDbvtSetAabb(benchmark::State &state) {
  SBulletScene bs;
  const SBoxes &bx = Boxes();
  bool bMoved = false;
  for (auto _ : state) {
    const std::vector<Vector3f> &av = bMoved ? bx.bx_avCentre : bx.bx_avMoved;
    for (INDEX i = 0; i < CGB_HULLS; i++) {
      const Vector3f vMin = av[i] - bx.bx_avHalf[i], vMax = av[i] + bx.bx_avHalf[i];
      bs.bs_bp.setAabb(bs.bs_appx[i], btVector3(vMin.x, vMin.y, vMin.z), btVector3(vMax.x, vMax.y, vMax.z), nullptr);
    }
    bMoved = !bMoved;
  }
}
BENCHMARK(BM_BulletDbvtSetAabb)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
