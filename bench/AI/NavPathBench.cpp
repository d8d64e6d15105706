// Path searches over the navigation mesh against Detour's findPath over the
// same triangles: 10,000 searches between random points of the mesh that
// Build makes of a 200 m x 200 m terrain with 50 boxes (bench/AI/NavPathScene.h,
// which falls back to a grid mesh while Build gives none).
//
// Ours is what a user of the paths runs: CreatePathFinder on the current
// world's mesh with the path finder's default steps (4 m down, 2 m up), which
// looks up both points' triangles and searches, then the path finder is
// deleted. The second row reuses one path finder for every search, for
// comparison only. Detour's query (bench/AI/NavPathPeer.h) is made once, as its
// users keep it; each search there is findNearestPoly for both points and
// findPath, without findStraightPath. Both sides search the same triangles
// and links with their own cost rules: ours adds centroid distances and
// estimates by the distance between the centroids, Detour's adds distances
// between edge midpoints and estimates by the distance.
//
// The counters: "found" is the searches that reached the end (of 10,000),
// "triangles" the mesh's, "builder" 1 when the mesh is Build's and 0 for the
// grid mesh; our first row also has "disagree", the searches that only one
// side found, "off_triangle", those whose start or end triangle is not the
// one the point was picked on (each side its own), and "odd_links", the
// links that Detour follows and we do not (one-way, or beyond the steps).
// "length" on our first row and on Detour's is the mean length of the found
// paths: ours from the start over the middle of each crossed edge to the
// end, Detour's the same way along its polygon path (both measured once,
// outside the time).
// A row of ours whose searches all fail is an error, not a time.
#include "bench/Runner/BenchGoals.h"
#include "bench/AI/NavPathPeer.h"
#include "bench/AI/NavPathScene.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr SBenchGoal _abgNavPath[] = {
  {"path search, 10,000 FindPath on the built mesh of 200 x 200 m with 50 boxes ÷ Detour findPath",
   "BM_VimoNavPath/0", "BM_DetourNavPath", 1.0},
  {"path search as above, one path finder reused ÷ Detour findPath", "BM_VimoNavPath/1", "BM_DetourNavPath", 0},
  {"path search as above, mean path length ÷ Detour's", "BM_VimoNavPath/0#length", "BM_DetourNavPath#length", 1.01},
};
BENCH_GOALS(_abgNavPath);

constexpr FLOAT NPB_STEP_DOWN = 4.0f;  // tpf_fAllowedStepDown's default
constexpr FLOAT NPB_STEP_UP = 2.0f;    // tpf_fAllowedStepUp's default

struct SNpbCheck {
  INDEX nc_ctDisagree = 0;
  INDEX nc_ctOurOffTriangle = 0;
  INDEX nc_ctOneWayLinks = 0;  // that the neighbour does not return: Detour follows them, we do not
  INDEX nc_ctSteepLinks = 0;   // beyond the default steps: the same
  double nc_dLength = 0.0;      // the mean length of our found paths
};

// Our answers for every pair, compared with Detour's once a process.
const SNpbCheck &Check(const SNavBenchScene &nbs, CTriangularNavMesh &tnm) {
  static SNpbCheck _nc;
  static bool _bChecked = false;
  if (_bChecked) return _nc;
  _bChecked = true;
  for (INDEX t = 0; t < nbs.TriangleCount(); t++) {
    for (INDEX j = 0; j < 3; j++) {
      if (nbs.nbs_auwLinks[3 * t + j] == NAV_NONE) continue;
      const FLOAT fStep = tnm.GetEdgeStep((UWORD)t, j);
      if (fStep == -3e38f) {
        _nc.nc_ctOneWayLinks++;
      } else if (fStep > NPB_STEP_UP || fStep < -NPB_STEP_DOWN) {
        _nc.nc_ctSteepLinks++;
      }
    }
  }
#if VIMO_BENCH_DETOUR
  CNavPathPeer npp;
  const bool bPeer = npp.Load(nbs);
#endif
  INDEX ctFound = 0;
  for (const SNavBenchPair &nbp : nbs.nbs_anbp) {
    CTriangularPathFinder *ptpf = new (mdTypeOf<CTriangularPathFinder>()) CTriangularPathFinder;
    ptpf->tpf_ptnmTriangularNavMesh = &tnm;
    ptpf->FindPath(nbp.nbp_vStart, nbp.nbp_vEnd, NPB_STEP_DOWN, NPB_STEP_UP);
    const bool bFound = ptpf->GetPathPointCount() >= 2;
    if (bFound) {
      _nc.nc_dLength += ptpf->GetPathLength();
      ctFound++;
    }
    if (ptpf->tpf_uwStartNode != nbp.nbp_uwStartTriangle || ptpf->tpf_uwEndNode != nbp.nbp_uwEndTriangle) {
      _nc.nc_ctOurOffTriangle++;
    }
    obDeleteObject(ptpf);
#if VIMO_BENCH_DETOUR
    if (bPeer) {
      _nc.nc_ctDisagree += npp.Query(nbp).r_bFound != bFound ? 1 : 0;
    }
#else
    (void)bFound;
#endif
  }
  if (ctFound > 0) _nc.nc_dLength /= ctFound;
  return _nc;
}

void BM_VimoNavPath(benchmark::State &state) {
  const SNavBenchScene &nbs = navbScene();
  CPhysicsBenchWorld pbw;
  pbw.Start(0.01f, -30.0f);
  CTriangularNavMesh *ptnm = wldGetNavigationMesh(pbw.pbw_pwo);
  navbLoadMesh(nbs, *ptnm);
  const bool bReused = state.range(0) != 0;
  CTriangularPathFinder *ptpfReused = nullptr;
  if (bReused) {
    ptpfReused = new (mdTypeOf<CTriangularPathFinder>()) CTriangularPathFinder;
    ptpfReused->tpf_ptnmTriangularNavMesh = ptnm;
  }
  SQUAD sqFound = 0;
  for (auto _ : state) {
    for (const SNavBenchPair &nbp : nbs.nbs_anbp) {
      if (bReused) {
        ptpfReused->FindPath(nbp.nbp_vStart, nbp.nbp_vEnd, NPB_STEP_DOWN, NPB_STEP_UP);
        sqFound += ptpfReused->GetPathPointCount() >= 2 ? 1 : 0;
      } else {
        CTriangularPathFinder *ptpf = CreatePathFinder(nbp.nbp_vStart, nbp.nbp_vEnd, NPB_STEP_DOWN, NPB_STEP_UP);
        if (ptpf != nullptr) {
          sqFound += ptpf->GetPathPointCount() >= 2 ? 1 : 0;
          obDeleteObject(ptpf);
        }
      }
    }
  }
  if (ptpfReused != nullptr) obDeleteObject(ptpfReused);
  state.counters["found"] = benchmark::Counter((double)sqFound, benchmark::Counter::kAvgIterations);
  state.counters["triangles"] = (double)nbs.TriangleCount();
  state.counters["builder"] = nbs.nbs_bFromBuilder ? 1.0 : 0.0;
  if (!bReused) {
    const SNpbCheck &nc = Check(nbs, *ptnm);
    state.counters["disagree"] = (double)nc.nc_ctDisagree;
    state.counters["off_triangle"] = (double)nc.nc_ctOurOffTriangle;
    state.counters["odd_links"] = (double)(nc.nc_ctOneWayLinks + nc.nc_ctSteepLinks);
    state.counters["length"] = nc.nc_dLength;
  }
  ptnm->Clear();
  pbw.Stop();
  // A path finder that finds nothing measures nothing: no row, no ratio.
  if (sqFound == 0) state.SkipWithError("FindPath found no path between any of the points");
}
// The argument: 0 a path finder per search as users make them, 1 one reused.
BENCHMARK(BM_VimoNavPath)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

#if VIMO_BENCH_DETOUR
void BM_DetourNavPath(benchmark::State &state) {
  const SNavBenchScene &nbs = navbScene();
  CNavPathPeer npp;
  if (!npp.Load(nbs)) {
    state.SkipWithError("Detour refused the mesh");
    return;
  }
  SQUAD sqFound = 0, sqOffTriangle = 0;
  for (auto _ : state) {
    for (const SNavBenchPair &nbp : nbs.nbs_anbp) {
      const CNavPathPeer::SResult r = npp.Query(nbp);
      sqFound += r.r_bFound ? 1 : 0;
      sqOffTriangle += r.r_bOnTriangles ? 0 : 1;
    }
  }
  double dLength = 0.0;
  INDEX ctFound = 0;
  for (const SNavBenchPair &nbp : nbs.nbs_anbp) {
    const CNavPathPeer::SResult r = npp.Query(nbp);
    if (!r.r_bFound) continue;
    dLength += npp.PathLength(r);
    ctFound++;
  }
  state.counters["found"] = benchmark::Counter((double)sqFound, benchmark::Counter::kAvgIterations);
  state.counters["off_triangle"] = benchmark::Counter((double)sqOffTriangle, benchmark::Counter::kAvgIterations);
  state.counters["length"] = ctFound > 0 ? dLength / ctFound : 0.0;
  state.counters["triangles"] = (double)nbs.TriangleCount();
  state.counters["builder"] = nbs.nbs_bFromBuilder ? 1.0 : 0.0;
}
BENCHMARK(BM_DetourNavPath)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
