// One frame of gathering every puppet's neighbours: 1,000 (and 10,000)
// puppets moving in a square of 100 m (316 m for 10,000, the same crowd),
// up to 2 m a frame. Ours, timed: a CPuppetNeighbourhood made of the
// puppets' moved placements, then every puppet asks it for all the other
// puppets within 5 m. The peer is nanoflann (Debian's header-only k-d tree
// library, measured here only): each frame it rebuilds its tree over the
// same moved positions and runs a radius search of 5 m for every puppet.
// Both find the same neighbours (the peer's search also finds the puppet
// itself, which the counters take off; a difference is an error). Both are
// timed in the same iterations, each going first every other frame; the
// counters give the mean time of each per frame and how many neighbours
// each found.

#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "Game/Puppet/AI/PuppetNeighbourhood.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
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
#include <cmath>
#include <vector>

namespace {

constexpr SBenchGoal _abgPuppetsInRange[] = {
  {"all puppets within 5 m, 1,000 puppets ÷ nanoflann k-d tree, both made each frame",
   "BM_PuppetsInRange/1000#ours_us", "BM_PuppetsInRange/1000#peer_us", 0.8},
  {"all puppets within 5 m, 10,000 puppets ÷ nanoflann k-d tree, both made each frame",
   "BM_PuppetsInRange/10000#ours_us", "BM_PuppetsInRange/10000#peer_us", 0.8},
};
BENCH_GOALS(_abgPuppetsInRange);

constexpr FLOAT _fSquarePer1000 = 100.0f;   // the edge of the square that 1,000 puppets move in
constexpr FLOAT _fRange = 5.0f;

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

FLOAT Wrap(FLOAT f, FLOAT fSquare) { return f < 0 ? f + fSquare : f >= fSquare ? f - fSquare : f; }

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
  const INDEX ctPuppets = (INDEX)state.range(0);
  const FLOAT fSquare = _fSquarePer1000 * std::sqrt((FLOAT)ctPuppets / 1000.0f);
  CPirRandom rnd;
  std::vector<CPirPuppet *> apen;
  std::vector<CEntity *> apenAll;
  std::vector<Vector3f> avPosition, avVelocity;
  for (INDEX i = 0; i < ctPuppets; i++) {
    CPirPuppet *pen = memNewTypedObject<CPirPuppet>(mdTypeOf<CPirPuppet>());
    const Vector3f v(rnd.Next() * fSquare, 0.0f, rnd.Next() * fSquare);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    apen.push_back(pen);
    apenAll.push_back(pen);
    avPosition.push_back(v);
    // Up to 2 m a frame, a running puppet's worth at a low frame rate.
    avVelocity.push_back(Vector3f(rnd.Next() - 0.5f, 0.0f, rnd.Next() - 0.5f) * 4.0f);
  }
#if VIMO_BENCH_NANOFLANN
  SPirCloud cl;
  CPirTree tree(3, cl, nanoflann::KDTreeSingleIndexAdaptorParams(10));
  std::vector<std::pair<unsigned int, float>> aFound;
#endif
  CPuppetNeighbourhood pnh;
  CStaticStackArray<CEntity *> apenFound;
  double dOurs = 0, dPeer = 0;
  SQUAD sqOurs = 0, sqPeer = 0;
  auto RunOurs = [&]() {
    const auto tpOurs = std::chrono::steady_clock::now();
    pnh.Build(apenAll.data(), ctPuppets, _fRange);
    for (INDEX i = 0; i < ctPuppets; i++) {
      apenFound.PopAll();
      pnh.FindWithin(apen[i], avPosition[i], _fRange, apenFound);
      sqOurs += apenFound.Count();
    }
    dOurs += SecondsSince(tpOurs);
  };
  BOOL bOursFirst = FALSE;
  for (auto _ : state) {
    // The frame moves everybody; both sides see the same positions.
    for (INDEX i = 0; i < ctPuppets; i++) {
      Vector3f &v = avPosition[i];
      v = v + avVelocity[i];
      v = Vector3f(Wrap(v.x, fSquare), 0.0f, Wrap(v.z, fSquare));
      apen[i]->SetPlacement(QuatVect(Quaternion::Identity(), v));
    }
    bOursFirst = !bOursFirst;
    if (bOursFirst) RunOurs();
#if VIMO_BENCH_NANOFLANN
    const auto tpPeer = std::chrono::steady_clock::now();
    cl.pc_av.clear();
    for (INDEX i = 0; i < ctPuppets; i++) {
      QuatVect qv;
      apen[i]->GetPlacement(qv);
      cl.pc_av.push_back(qv.v);
    }
    tree.buildIndex();
    nanoflann::SearchParams sp;
    sp.sorted = false;
    for (INDEX i = 0; i < ctPuppets; i++) {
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
  const SQUAD sqPeerOthers = sqPeer - (SQUAD)state.iterations() * ctPuppets;
  state.counters["ours_found"] = (double)sqOurs / ctIterations / ctPuppets;
  state.counters["peer_found"] = (double)sqPeerOthers / ctIterations / ctPuppets;
#if VIMO_BENCH_NANOFLANN
  if (sqOurs != sqPeerOthers) state.SkipWithError("the two found other neighbours");
#endif
  for (CPirPuppet *pen : apen) obDeleteObject(pen);
}
BENCHMARK(BM_PuppetsInRange)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(10000);

}  // namespace
