// One step of the brains' foe search: every registered puppet asks the
// world information once for its closest hostile puppet, a linear scan of
// the registry. The peer is nanoflann (Debian's header-only k-d tree
// library, measured here only): each step it rebuilds one tree per
// alignment over the same moved positions and queries, for every puppet,
// the nearest neighbour in each alignment hostile to it. 64 puppets are a
// level's worth of living characters; 1,000 shows where the trees pull
// ahead. Both are timed in the same iterations; the counters give the mean
// time of each per step.

#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <benchmark/benchmark.h>
#if VIMO_BENCH_NANOFLANN
#include <nanoflann.hpp>
#endif
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr SBenchGoal _abgHostilePuppets[] = {
  {"closest hostile puppet, 64 puppets ÷ nanoflann k-d trees", "BM_ClosestHostilePuppets/64#ours_us",
   "BM_ClosestHostilePuppets/64#peer_us", 1.0},
  {"closest hostile puppet, 1,000 puppets ÷ nanoflann k-d trees", "BM_ClosestHostilePuppets/1000#ours_us",
   "BM_ClosestHostilePuppets/1000#peer_us", 0},
};
BENCH_GOALS(_abgHostilePuppets);

// The four alignments that fight someone.
constexpr EBrainAligment _abaSides[] = {BA_GOOD, BA_EVIL, BA_SEMI_NEUTRAL, BA_HATE_ALL};
constexpr INDEX _ctSides = 4;
constexpr FLOAT _fArena = 100.0f;  // the puppets move inside a cube of this edge

class CHpbPuppet : public CPuppetEntity {
public:
  QuatVect hp_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CHpbPuppet>(); }
  void SetPlacement(const QuatVect &qv) override { hp_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = hp_qvPlacement; }
};

constexpr SDeclRecord _adrHostilePuppetsBench[] = {
  mdStruct<CHpbPuppet>("CHpbPuppet").Base("CPuppetEntity"),
};
MD_DECLARE_BLOCK("HostilePuppetsBench", "HostilePuppetsBench", _adrHostilePuppetsBench);

#if VIMO_BENCH_NANOFLANN
// One alignment's positions, as nanoflann reads them.
struct SHpbCloud {
  std::vector<Vector3f> hc_av;
  std::vector<INDEX> hc_aiPuppet;  // the puppet of each point
  size_t kdtree_get_point_count(void) const { return hc_av.size(); }
  float kdtree_get_pt(size_t i, size_t iDim) const {
    const Vector3f &v = hc_av[i];
    return iDim == 0 ? v.x : iDim == 1 ? v.y : v.z;
  }
  template<class TBox> bool kdtree_get_bbox(TBox &) const { return false; }
};
typedef nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, SHpbCloud>, SHpbCloud, 3> CHpbTree;
#endif

// A fixed sequence, the same in every run.
class CHpbRandom {
public:
  ULONG hr_ulState = 12345;
  FLOAT Next(void) {
    hr_ulState = hr_ulState * 1664525UL + 1013904223UL;
    return (FLOAT)(hr_ulState >> 8) / 16777216.0f;
  }
};

// The index of an alignment among the four sides.
INDEX SideOf(EBrainAligment ba) {
  for (INDEX iSide = 0; iSide < _ctSides; iSide++) {
    if (_abaSides[iSide] == ba) return iSide;
  }
  return 0;
}

FLOAT Wrap(FLOAT f) { return f < 0 ? f + _fArena : f >= _fArena ? f - _fArena : f; }

double SecondsSince(const std::chrono::steady_clock::time_point &tp) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - tp).count();
}

void DeclareHostilePuppetsBench(void) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
  if (modFindModule("HostilePuppetsBench") == nullptr) mdDeclareModule("HostilePuppetsBench");
  benchStartEngine();
}

void BM_ClosestHostilePuppets(benchmark::State &state) {
  DeclareHostilePuppetsBench();
  const INDEX ctPuppets = (INDEX)state.range(0);
  CWorldInfoEntity *pwie = memNewTypedObject<CWorldInfoEntity>(mdTypeOf<CWorldInfoEntity>());
  CHpbRandom rnd;
  std::vector<CHpbPuppet *> apen;
  std::vector<Vector3f> avPosition, avVelocity;
  for (INDEX i = 0; i < ctPuppets; i++) {
    CHpbPuppet *pen = memNewTypedObject<CHpbPuppet>(mdTypeOf<CHpbPuppet>());
    pen->en_baAlignment = _abaSides[i % _ctSides];
    pwie->AddPuppetInExisting(pen);
    apen.push_back(pen);
    avPosition.push_back(Vector3f(rnd.Next(), rnd.Next(), rnd.Next()) * _fArena);
    avVelocity.push_back(Vector3f(rnd.Next() - 0.5f, rnd.Next() - 0.5f, rnd.Next() - 0.5f));
  }
  // The alignment table the peer queries by, as the world information has it.
  BOOL abHostile[_ctSides][_ctSides];
  for (INDEX iA = 0; iA < _ctSides; iA++) {
    for (INDEX iB = 0; iB < _ctSides; iB++) abHostile[iA][iB] = pwie->AreAlignmentsHostile(_abaSides[iA], _abaSides[iB]);
  }
#if VIMO_BENCH_NANOFLANN
  SHpbCloud aclSides[_ctSides];
  std::vector<std::unique_ptr<CHpbTree>> aptrTrees;
  for (INDEX iSide = 0; iSide < _ctSides; iSide++) {
    aptrTrees.emplace_back(new CHpbTree(3, aclSides[iSide], nanoflann::KDTreeSingleIndexAdaptorParams(10)));
  }
#endif
  std::vector<CPuppetEntity *> apenOurs(ctPuppets);
  std::vector<INDEX> aiPeer(ctPuppets);
  double dOurs = 0, dPeer = 0;
  INDEX ctMismatches = 0;
  auto RunOurs = [&]() {
    const auto tpOurs = std::chrono::steady_clock::now();
    for (INDEX i = 0; i < ctPuppets; i++) apenOurs[i] = pwie->GetClosestHostilePuppet(apen[i]);
    dOurs += SecondsSince(tpOurs);
  };
  BOOL bOursFirst = FALSE;
  for (auto _ : state) {
    // The step moves everybody; both sides see the same positions.
    for (INDEX i = 0; i < ctPuppets; i++) {
      Vector3f &v = avPosition[i];
      v = v + avVelocity[i];
      v = Vector3f(Wrap(v.x), Wrap(v.y), Wrap(v.z));
      apen[i]->SetPlacement(QuatVect(Quaternion::Identity(), v));
    }

    // Each goes first every other step, so that neither finds the caches the
    // other warmed more often.
    bOursFirst = !bOursFirst;
    if (bOursFirst) RunOurs();

#if VIMO_BENCH_NANOFLANN
    // The trees are rebuilt over the puppets' positions, read from the
    // puppets as the scan reads them.
    const auto tpPeer = std::chrono::steady_clock::now();
    for (INDEX iSide = 0; iSide < _ctSides; iSide++) {
      aclSides[iSide].hc_av.clear();
      aclSides[iSide].hc_aiPuppet.clear();
    }
    for (INDEX i = 0; i < ctPuppets; i++) {
      QuatVect qv;
      apen[i]->GetPlacement(qv);
      const INDEX iSide = SideOf(apen[i]->en_baAlignment);
      aclSides[iSide].hc_av.push_back(qv.v);
      aclSides[iSide].hc_aiPuppet.push_back(i);
    }
    for (INDEX iSide = 0; iSide < _ctSides; iSide++) aptrTrees[iSide]->buildIndex();
    for (INDEX i = 0; i < ctPuppets; i++) {
      QuatVect qv;
      apen[i]->GetPlacement(qv);
      const float afQuery[3] = {qv.v.x, qv.v.y, qv.v.z};
      const INDEX iAskerSide = SideOf(apen[i]->en_baAlignment);
      float fBest = 3e38f;
      INDEX iBest = -1;
      for (INDEX iSide = 0; iSide < _ctSides; iSide++) {
        if (!abHostile[iAskerSide][iSide]) continue;
        size_t iFound = 0;
        float fDistance2 = 0;
        nanoflann::KNNResultSet<float> rs(1);
        rs.init(&iFound, &fDistance2);
        aptrTrees[iSide]->findNeighbors(rs, afQuery, nanoflann::SearchParams());
        if (!(fDistance2 < fBest)) continue;
        // The neighbour must be hostile by the same rules as the scan's
        // (kinds and cheats too); here every one of the other sides is.
        const INDEX iPuppet = aclSides[iSide].hc_aiPuppet[iFound];
        if (!pwie->ArePuppetsHostile(apen[i], apen[iPuppet], FALSE)) {
          ctMismatches++;
          continue;
        }
        fBest = fDistance2;
        iBest = iPuppet;
      }
      aiPeer[i] = iBest;
    }
    dPeer += SecondsSince(tpPeer);
#endif
    if (!bOursFirst) RunOurs();
#if VIMO_BENCH_NANOFLANN
    // Both found puppets at the same distance.
    for (INDEX i = 0; i < ctPuppets; i++) {
      const FLOAT fOurs = Length(static_cast<CHpbPuppet *>(apenOurs[i])->hp_qvPlacement.v - avPosition[i]);
      const FLOAT fPeer = Length(avPosition[aiPeer[i]] - avPosition[i]);
      if (std::fabs(fOurs - fPeer) > 1e-3f) ctMismatches++;
    }
    benchmark::DoNotOptimize(aiPeer.data());
#endif
    benchmark::DoNotOptimize(apenOurs.data());
  }
  const double ctIterations = (double)state.iterations();
  state.counters["ours_us"] = dOurs / ctIterations * 1e6;
  state.counters["peer_us"] = dPeer / ctIterations * 1e6;
  state.counters["ratio"] = dPeer > 0 ? dOurs / dPeer : 0;
  if (ctMismatches > 0) state.SkipWithError("the scan and the trees found different puppets");

  for (CHpbPuppet *pen : apen) obDeleteObject(pen);
  obDeleteObject(pwie);
}
BENCHMARK(BM_ClosestHostilePuppets)->Arg(64)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
