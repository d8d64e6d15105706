#pragma once
// Detour's side of the path search benchmark: the scene's triangles
// (bench/AI/NavPathScene.h) as one tile of three-vertex polygons made by
// dtCreateNavMeshData, with the polygon neighbours taken from the mesh's
// links, so both sides search the same graph. Vertices are quantised to
// 1/60,000 of the mesh's extent (some 3 mm over 200 m). One query finds the
// nearest polygon of both points and then the polygon path between them
// (findPath; no straight path).
//
// Only built with VIMO_BENCH_DETOUR (librecast-dev found by bench/CMakeLists.txt).

#if VIMO_BENCH_DETOUR
#include "bench/AI/NavPathScene.h"
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <vector>

class CNavPathPeer {
public:
  // What one query found.
  struct SResult {
    bool r_bFound = false;      // the polygon path reaches the end's polygon
    bool r_bOnTriangles = false;  // both points' polygons are the triangles they were picked on
    int r_ctPolygons = 0;
    float r_afStartOn[3] = {0, 0, 0};  // the points on their polygons
    float r_afEndOn[3] = {0, 0, 0};
  };

  // False, with a message, when Detour refuses the mesh.
  bool Load(const SNavBenchScene &nbs);
  ~CNavPathPeer();
  SResult Query(const SNavBenchPair &nbp);
  // The length of the way the last query's polygon path stands for: from
  // the start over the middle of each crossed edge to the end, as the
  // search costs it (and as our path finder's path runs).
  float PathLength(const SResult &r) const;

private:
  dtNavMesh *npp_pnm = nullptr;
  dtNavMeshQuery *npp_pnmq = nullptr;
  dtQueryFilter npp_qf;
  dtPolyRef npp_refBase = 0;
  std::vector<dtPolyRef> npp_aref;
  const SNavBenchScene *npp_pnbs = nullptr;
};
#endif
