// The search for the next marker of the navigation grid against Boost
// Graph's astar_search on the same graph: 10,000 searches over a grid of
// 1,000 navigation markers, a 10 x 10 x 10 lattice 4 m apart with every
// marker moved up to 1 m at random and linked to its up to six neighbours
// along the axes, from random markers towards random points of the
// lattice's box.
//
// Ours is navFindNextGridMarker as the larva calls it: it gathers the
// markers its start reaches, takes the nearest to the target as the goal
// and runs A* to it. Boost's side gets the graph built once (vertices in
// marker order, out-edges in link order, the Euclidean distances as
// weights) and its property maps allocated once, as its users keep them;
// each search scans the vertices for the goal (every marker reaches every
// other, so it is the same goal), runs astar_search with the distance to
// the goal as the heuristic, stopped by its visitor at the goal, and walks
// the predecessors back to the first step.
//
// The counters: "answered" is the searches that gave a marker (of 10,000);
// our row also has "goal_disagree" and "step_disagree", the searches where
// Boost's goal or first step differs from ours.
#include "bench/Runner/BenchGoals.h"
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <boost/property_map/property_map.hpp>
#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

constexpr SBenchGoal _abgNavigationGrid[] = {
  {"navigation grid, 10,000 FindNextGridMarker over 1,000 markers ÷ Boost Graph astar_search",
   "BM_VimoNavigationGrid", "BM_BoostNavigationGrid", 1.0},
};
BENCH_GOALS(_abgNavigationGrid);

constexpr INDEX NGB_SIDE = 10;
constexpr INDEX NGB_MARKERS = NGB_SIDE * NGB_SIDE * NGB_SIDE;
constexpr INDEX NGB_SEARCHES = 10000;
constexpr FLOAT NGB_SPACING = 4.0f;

struct SNgbSearch {
  INDEX ns_iStart;
  Vector3f ns_vTarget;
};

// The grid's positions and links (marker indices, -1 for none), and the
// searches; the same every run.
struct SNgbScene {
  std::vector<Vector3f> ns_avPositions;
  std::vector<std::array<INDEX, NAVIGATION_MARKER_TARGETS>> ns_aaiLinks;
  std::vector<SNgbSearch> ns_ans;
};

const SNgbScene &Scene(void) {
  static SNgbScene _ns;
  if (!_ns.ns_avPositions.empty()) return _ns;
  std::mt19937 rng(1000);
  std::uniform_real_distribution<FLOAT> rJitter(-1.0f, 1.0f);
  auto Index = [](INDEX iX, INDEX iY, INDEX iZ) { return (iZ * NGB_SIDE + iY) * NGB_SIDE + iX; };
  for (INDEX iZ = 0; iZ < NGB_SIDE; iZ++) {
    for (INDEX iY = 0; iY < NGB_SIDE; iY++) {
      for (INDEX iX = 0; iX < NGB_SIDE; iX++) {
        const FLOAT fX = iX * NGB_SPACING + rJitter(rng), fY = iY * NGB_SPACING + rJitter(rng);
        _ns.ns_avPositions.emplace_back(fX, fY, iZ * NGB_SPACING + rJitter(rng));
        std::array<INDEX, NAVIGATION_MARKER_TARGETS> ai;
        ai.fill(-1);
        INDEX ct = 0;
        if (iX > 0) ai[ct++] = Index(iX - 1, iY, iZ);
        if (iX < NGB_SIDE - 1) ai[ct++] = Index(iX + 1, iY, iZ);
        if (iY > 0) ai[ct++] = Index(iX, iY - 1, iZ);
        if (iY < NGB_SIDE - 1) ai[ct++] = Index(iX, iY + 1, iZ);
        if (iZ > 0) ai[ct++] = Index(iX, iY, iZ - 1);
        if (iZ < NGB_SIDE - 1) ai[ct++] = Index(iX, iY, iZ + 1);
        _ns.ns_aaiLinks.push_back(ai);
      }
    }
  }
  std::uniform_int_distribution<INDEX> rMarker(0, NGB_MARKERS - 1);
  std::uniform_real_distribution<FLOAT> rPoint(-2.0f, (NGB_SIDE - 1) * NGB_SPACING + 2.0f);
  for (INDEX i = 0; i < NGB_SEARCHES; i++) {
    const INDEX iStart = rMarker(rng);
    const FLOAT fX = rPoint(rng), fY = rPoint(rng);
    _ns.ns_ans.push_back(SNgbSearch{iStart, Vector3f(fX, fY, rPoint(rng))});
  }
  return _ns;
}

void DeclareTypes(void) {
  static const bool _bDeclared = [] {
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    return true;
  }();
  (void)_bDeclared;
}

// The markers of the scene, outside any world.
class CNgbMarkers {
public:
  std::vector<CVQ1NavigationMarkerEntity *> nm_apen;
  CNgbMarkers(const SNgbScene &ns) {
    DeclareTypes();
    for (const Vector3f &v : ns.ns_avPositions) {
      CVQ1NavigationMarkerEntity *pen = new (mdTypeOf<CVQ1NavigationMarkerEntity>()) CVQ1NavigationMarkerEntity;
      pen->OnCreate(nullptr);
      pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
      nm_apen.push_back(pen);
    }
    for (size_t i = 0; i < nm_apen.size(); i++) {
      for (INDEX iLink = 0; iLink < NAVIGATION_MARKER_TARGETS; iLink++) {
        const INDEX iTo = ns.ns_aaiLinks[i][iLink];
        nm_apen[i]->en_ahenTargets[iLink] = iTo >= 0 ? nm_apen[iTo] : nullptr;
      }
    }
  }
  ~CNgbMarkers() {
    for (CVQ1NavigationMarkerEntity *pen : nm_apen) {
      pen->OnDelete();
      obDeleteObject(pen);
    }
  }
  INDEX IndexOf(const CVQ1NavigationMarkerEntity *pen) const {
    if (pen == nullptr) return -1;
    return (INDEX)(std::find(nm_apen.begin(), nm_apen.end(), pen) - nm_apen.begin());
  }
};

typedef boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                              boost::property<boost::edge_weight_t, FLOAT>>
  CNgbGraph;
typedef boost::graph_traits<CNgbGraph>::vertex_descriptor NgbVertex;

struct SNgbGoalFound {};

class CNgbHeuristic : public boost::astar_heuristic<CNgbGraph, FLOAT> {
public:
  const std::vector<Vector3f> *nh_pavPositions;
  Vector3f nh_vGoal;
  FLOAT operator()(NgbVertex v) const { return Length(nh_vGoal - (*nh_pavPositions)[v]); }
};

class CNgbVisitor : public boost::default_astar_visitor {
public:
  NgbVertex nv_vGoal;
  void examine_vertex(NgbVertex v, const CNgbGraph &) const {
    if (v == nv_vGoal) throw SNgbGoalFound();
  }
};

// Boost's graph of the scene and its maps, made once.
class CNgbBoost {
public:
  const SNgbScene &nb_ns;
  CNgbGraph nb_g;
  std::vector<NgbVertex> nb_avPredecessors;
  std::vector<FLOAT> nb_afDistances;
  std::vector<FLOAT> nb_afCosts;
  std::vector<boost::default_color_type> nb_acolColors;

  CNgbBoost(const SNgbScene &ns) : nb_ns(ns), nb_g(NGB_MARKERS) {
    for (INDEX i = 0; i < NGB_MARKERS; i++) {
      for (INDEX iTo : ns.ns_aaiLinks[i]) {
        if (iTo < 0) continue;
        boost::add_edge(i, iTo, Length(ns.ns_avPositions[iTo] - ns.ns_avPositions[i]), nb_g);
      }
    }
    nb_avPredecessors.resize(NGB_MARKERS);
    nb_afDistances.resize(NGB_MARKERS);
    nb_afCosts.resize(NGB_MARKERS);
    nb_acolColors.resize(NGB_MARKERS);
  }
  // The goal and the first step towards it (-1 when the start is the goal).
  std::pair<INDEX, INDEX> Search(const SNgbSearch &s) {
    INDEX iGoal = -1;
    FLOAT fBest = 3e38f;
    for (INDEX i = 0; i < NGB_MARKERS; i++) {
      const Vector3f vDelta = nb_ns.ns_avPositions[i] - s.ns_vTarget;
      const FLOAT fDistance2 = Dot(vDelta, vDelta);
      if (fDistance2 < fBest) {
        fBest = fDistance2;
        iGoal = i;
      }
    }
    if (iGoal < 0 || iGoal == s.ns_iStart) return {iGoal, -1};
    CNgbHeuristic h;
    h.nh_pavPositions = &nb_ns.ns_avPositions;
    h.nh_vGoal = nb_ns.ns_avPositions[iGoal];
    CNgbVisitor vis;
    vis.nv_vGoal = (NgbVertex)iGoal;
    const auto pmIndex = boost::get(boost::vertex_index, nb_g);
    try {
      boost::astar_search(
        nb_g, (NgbVertex)s.ns_iStart, h,
        boost::visitor(vis)
          .predecessor_map(boost::make_iterator_property_map(nb_avPredecessors.begin(), pmIndex))
          .distance_map(boost::make_iterator_property_map(nb_afDistances.begin(), pmIndex))
          .rank_map(boost::make_iterator_property_map(nb_afCosts.begin(), pmIndex))
          .color_map(boost::make_iterator_property_map(nb_acolColors.begin(), pmIndex)));
      return {iGoal, -1};
    } catch (const SNgbGoalFound &) {
    }
    NgbVertex v = (NgbVertex)iGoal;
    while (nb_avPredecessors[v] != (NgbVertex)s.ns_iStart) v = nb_avPredecessors[v];
    return {iGoal, (INDEX)v};
  }
};

void BM_VimoNavigationGrid(benchmark::State &state) {
  const SNgbScene &ns = Scene();
  CNgbMarkers nm(ns);
  SQUAD sqAnswered = 0;
  for (auto _ : state) {
    for (const SNgbSearch &s : ns.ns_ans) {
      CVQ1NavigationMarkerEntity *pen = navFindNextGridMarker(nm.nm_apen[s.ns_iStart], s.ns_vTarget);
      sqAnswered += pen != nullptr ? 1 : 0;
      benchmark::DoNotOptimize(pen);
    }
  }
  state.counters["answered"] = benchmark::Counter((double)sqAnswered, benchmark::Counter::kAvgIterations);
  // Both sides' answers, once.
  CNgbBoost nb(ns);
  INDEX ctGoalDisagree = 0, ctStepDisagree = 0;
  for (const SNgbSearch &s : ns.ns_ans) {
    const INDEX iOurs = nm.IndexOf(navFindNextGridMarker(nm.nm_apen[s.ns_iStart], s.ns_vTarget));
    const std::pair<INDEX, INDEX> iiBoost = nb.Search(s);
    // Our goal is where our steps lead; a start that is the goal answers none on both sides.
    INDEX iOurGoal = s.ns_iStart;
    for (INDEX iAt = s.ns_iStart, ctSteps = 0; ctSteps < NGB_MARKERS; ctSteps++) {
      const INDEX iNext = nm.IndexOf(navFindNextGridMarker(nm.nm_apen[iAt], s.ns_vTarget));
      if (iNext < 0) break;
      iAt = iOurGoal = iNext;
    }
    ctGoalDisagree += iOurGoal != iiBoost.first ? 1 : 0;
    ctStepDisagree += iOurs != iiBoost.second ? 1 : 0;
  }
  state.counters["goal_disagree"] = (double)ctGoalDisagree;
  state.counters["step_disagree"] = (double)ctStepDisagree;
  if (sqAnswered == 0) state.SkipWithError("FindNextGridMarker answered no search");
}
BENCHMARK(BM_VimoNavigationGrid)->Unit(benchmark::kMillisecond);

void BM_BoostNavigationGrid(benchmark::State &state) {
  const SNgbScene &ns = Scene();
  CNgbBoost nb(ns);
  SQUAD sqAnswered = 0;
  for (auto _ : state) {
    for (const SNgbSearch &s : ns.ns_ans) {
      const std::pair<INDEX, INDEX> ii = nb.Search(s);
      sqAnswered += ii.second >= 0 ? 1 : 0;
      benchmark::DoNotOptimize(ii);
    }
  }
  state.counters["answered"] = benchmark::Counter((double)sqAnswered, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoostNavigationGrid)->Unit(benchmark::kMillisecond);

}  // namespace
