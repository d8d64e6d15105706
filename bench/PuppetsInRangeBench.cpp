// One frame of gathering every puppet's neighbours: 1,000 puppets moving in
// a 100 m square, each with a small hull in the current world's collision
// grid. Ours, timed: the hulls follow the moves in the grid, then every
// puppet asks jorrFindPuppetsWithin for all the other puppets within 5 m.
// The peer is nanoflann (Debian's header-only k-d tree library, measured
// here only): each frame it rebuilds its tree over the same moved
// positions and runs a radius search of 5 m for every puppet. Both find
// the same neighbours (the peer's search also finds the puppet itself,
// which the counters take off). Both are timed in the same iterations,
// each going first every other frame; the counters give the mean time of
// each per frame and how many neighbours each found.

#include "bench/BenchGoals.h"
#include "bench/BenchStartup.h"
#include "Game/Puppet/AI/PuppetsInRange.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#if VIMO_BENCH_NANOFLANN
#include <nanoflann.hpp>
#endif
#include <chrono>
#include <vector>

namespace {

constexpr SBenchGoal _abgPuppetsInRange[] = {
  {"all puppets within 5 m with the grid's moves, 1,000 puppets ÷ nanoflann k-d tree rebuilt each frame",
   "BM_PuppetsInRange#ours_us", "BM_PuppetsInRange#peer_us", 0.8},
};
BENCH_GOALS(_abgPuppetsInRange);

constexpr INDEX _ctPuppets = 1000;
constexpr FLOAT _fSquare = 100.0f;   // the puppets move inside a square of this edge
constexpr FLOAT _fRange = 5.0f;
constexpr FLOAT _fHalfSize = 0.4f;   // of a puppet's hull

class CPirPuppet : public CPuppetEntity {
public:
  QuatVect pp_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPirPuppet>(); }
  void SetPlacement(const QuatVect &qv) override { pp_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = pp_qvPlacement; }
};

constexpr SDeclRecord _adrPuppetsInRangeBench[] = {
  mdStruct<CPirPuppet>("CPirPuppet").Base("CPuppetEntity"),
};
MD_DECLARE_BLOCK("PuppetsInRangeBench", "PuppetsInRangeBench", _adrPuppetsInRangeBench);

// A puppet's body: a box about its placement.
class CPirHull : public CHull {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void GetAbsoluteBox(Box3f &box) const override {
    const Vector3f vHalf(_fHalfSize, _fHalfSize, _fHalfSize);
    box = Box3f(as_qvAbsPlacement.v - vHalf, as_qvAbsPlacement.v + vHalf);
  }
  BOOL TestRay(CCollisionRayCaster &) override { return FALSE; }
  void RenderDebug(void) override {}
};

#if VIMO_BENCH_NANOFLANN
struct SPirCloud {
  std::vector<Vector3f> pc_av;
  size_t kdtree_get_point_count(void) const { return pc_av.size(); }
  float kdtree_get_pt(size_t i, size_t iDim) const {
    const Vector3f &v = pc_av[i];
    return iDim == 0 ? v.x : iDim == 1 ? v.y : v.z;
  }
  template<class TBox> bool kdtree_get_bbox(TBox &) const { return false; }
};
typedef nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, SPirCloud>, SPirCloud, 3> CPirTree;
#endif

// A fixed sequence, the same in every run.
class CPirRandom {
public:
  ULONG pr_ulState = 4711;
  FLOAT Next(void) {
    pr_ulState = pr_ulState * 1664525UL + 1013904223UL;
    return (FLOAT)(pr_ulState >> 8) / 16777216.0f;
  }
};

FLOAT Wrap(FLOAT f) { return f < 0 ? f + _fSquare : f >= _fSquare ? f - _fSquare : f; }

double SecondsSince(const std::chrono::steady_clock::time_point &tp) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - tp).count();
}

void DeclarePuppetsInRangeBench(void) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  for (const char *strModule : {"ScriptLua", "Engine", "BrovikVimo_Project", "PuppetsInRangeBench"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  benchStartEngine();
}

void BM_PuppetsInRange(benchmark::State &state) {
  DeclarePuppetsInRangeBench();
  // A world of its own, without scripts, for the collision grid.
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  CCollisionDomain *pcd = pwo->wo_pcdCollision;

  CPirRandom rnd;
  std::vector<CPirPuppet *> apen;
  std::vector<CPirHull *> aphu;
  std::vector<Vector3f> avPosition, avVelocity;
  for (INDEX i = 0; i < _ctPuppets; i++) {
    CPirPuppet *pen = memNewTypedObject<CPirPuppet>(mdTypeOf<CPirPuppet>());
    const Vector3f v(rnd.Next() * _fSquare, 0.0f, rnd.Next() * _fSquare);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    CPirHull *phu = new (nullptr) CPirHull;
    phu->as_penOwner = pen;
    phu->as_qvAbsPlacement = QuatVect(Quaternion::Identity(), v);
    pcd->AddHull(phu);
    apen.push_back(pen);
    aphu.push_back(phu);
    avPosition.push_back(v);
    // Up to 2 m a frame, a running puppet's worth at a low frame rate.
    avVelocity.push_back(Vector3f(rnd.Next() - 0.5f, 0.0f, rnd.Next() - 0.5f) * 4.0f);
  }
#if VIMO_BENCH_NANOFLANN
  SPirCloud cl;
  CPirTree tree(3, cl, nanoflann::KDTreeSingleIndexAdaptorParams(10));
  std::vector<std::pair<unsigned int, float>> aFound;
#endif
  CStaticStackArray<CEntity *> apenFound;
  double dOurs = 0, dPeer = 0;
  SQUAD sqOurs = 0, sqPeer = 0;
  auto RunOurs = [&]() {
    const auto tpOurs = std::chrono::steady_clock::now();
    for (INDEX i = 0; i < _ctPuppets; i++) {
      CPirHull *phu = aphu[i];
      const QuatVect qvOld = phu->as_qvAbsPlacement;
      phu->as_qvAbsPlacement.v = avPosition[i];
      pcd->OnHullMoved(phu, qvOld, phu->as_qvAbsPlacement);
    }
    for (INDEX i = 0; i < _ctPuppets; i++) {
      apenFound.PopAll();
      jorrFindPuppetsWithin(apen[i], apenFound, avPosition[i], _fRange);
      sqOurs += apenFound.Count();
    }
    dOurs += SecondsSince(tpOurs);
  };
  BOOL bOursFirst = FALSE;
  for (auto _ : state) {
    // The frame moves everybody; both sides see the same positions.
    for (INDEX i = 0; i < _ctPuppets; i++) {
      Vector3f &v = avPosition[i];
      v = v + avVelocity[i];
      v = Vector3f(Wrap(v.x), 0.0f, Wrap(v.z));
      apen[i]->SetPlacement(QuatVect(Quaternion::Identity(), v));
    }
    bOursFirst = !bOursFirst;
    if (bOursFirst) RunOurs();
#if VIMO_BENCH_NANOFLANN
    const auto tpPeer = std::chrono::steady_clock::now();
    cl.pc_av.clear();
    for (INDEX i = 0; i < _ctPuppets; i++) {
      QuatVect qv;
      apen[i]->GetPlacement(qv);
      cl.pc_av.push_back(qv.v);
    }
    tree.buildIndex();
    nanoflann::SearchParams sp;
    sp.sorted = false;
    for (INDEX i = 0; i < _ctPuppets; i++) {
      const Vector3f &v = cl.pc_av[i];
      const float afQuery[3] = {v.x, v.y, v.z};
      tree.radiusSearch(afQuery, _fRange * _fRange, aFound, sp);
      sqPeer += (SQUAD)aFound.size();
    }
    dPeer += SecondsSince(tpPeer);
    benchmark::DoNotOptimize(aFound.data());
#endif
    if (!bOursFirst) RunOurs();
  }
  const double ctIterations = (double)state.iterations();
  state.counters["ours_us"] = dOurs / ctIterations * 1e6;
  state.counters["peer_us"] = dPeer / ctIterations * 1e6;
  state.counters["ratio"] = dPeer > 0 ? dOurs / dPeer : 0;
  // The peer's search finds the puppet itself too.
  state.counters["ours_found"] = (double)sqOurs / ctIterations / _ctPuppets;
  state.counters["peer_found"] = (double)(sqPeer - (SQUAD)ctIterations * _ctPuppets) / ctIterations / _ctPuppets;
#if VIMO_BENCH_NANOFLANN
  if (sqOurs != sqPeer - (SQUAD)ctIterations * _ctPuppets) state.SkipWithError("the two found other neighbours");
#endif

  for (CPirHull *phu : aphu) {
    pcd->RemoveHull(phu);
    delete phu;
  }
  for (CPirPuppet *pen : apen) obDeleteObject(pen);
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
}
BENCHMARK(BM_PuppetsInRange)->Unit(benchmark::kMicrosecond);

}  // namespace
