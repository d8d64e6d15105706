/*
 * Builds a Detour navigation mesh from a benchmark scene's triangles and answers point-to-point
 * queries on it. Load has to succeed before Query is called; it sets up the mesh and the query
 * object and keeps a pointer to the scene. Query leaves the polygon path in npp_aref and returns
 * the rest, so PathLength needs the result of the latest Query. Polygon i is scene triangle i
 * throughout, which lets PathLength go back to the scene's own vertices and links.
 */
#if VIMO_BENCH_DETOUR
#include "bench/AI/NavPathPeer.h"
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float NPP_QUANTA = 60000.0f;
constexpr unsigned short NPP_NONE = 0xFFFF;
// The triangle search's reach: 0.5 m beside a triangle, the larger of the
// path finder's default steps (4 m down, 2 m up) in height.
const float NPP_HALF_EXTENTS[3] = {0.5f, 4.0f, 0.5f};

}  // namespace

bool CNavPathPeer::Load(const SNavBenchScene &nbs) {
  const int ctTriangles = (int)nbs.TriangleCount();
  if (ctTriangles == 0) {
    std::fprintf(stderr, "NavPathBench: no triangles for Detour.\n");
    return false;
  }
  float afMin[3] = {3e38f, 3e38f, 3e38f}, afMax[3] = {-3e38f, -3e38f, -3e38f};
  for (const Vector3f &v : nbs.nbs_avVertices) {
    const float af[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; i++) {
      afMin[i] = std::min(afMin[i], af[i]);
      afMax[i] = std::max(afMax[i], af[i]);
    }
  }
  // Detour takes one cell size for both x and z, hence the larger extent. The minimum of 1 m
  // avoids a division by zero below: a flat mesh has a height extent of 0 and gets a fCellHeight
  // of 1 / 60000.
  const float fCellSize = std::max(std::max(afMax[0] - afMin[0], afMax[2] - afMin[2]), 1.0f) / NPP_QUANTA;
  const float fCellHeight = std::max(afMax[1] - afMin[1], 1.0f) / NPP_QUANTA;
  std::vector<unsigned short> auwVerts;
  for (const Vector3f &v : nbs.nbs_avVertices) {
    auwVerts.push_back((unsigned short)std::lround((v.x - afMin[0]) / fCellSize));
    auwVerts.push_back((unsigned short)std::lround((v.y - afMin[1]) / fCellHeight));
    auwVerts.push_back((unsigned short)std::lround((v.z - afMin[2]) / fCellSize));
  }
  // Three corners, then the neighbour across each edge (corner j to j + 1),
  // as the mesh has them.
  std::vector<unsigned short> auwPolys;
  for (int t = 0; t < ctTriangles; t++) {
    for (int j = 0; j < 3; j++) auwPolys.push_back(nbs.nbs_auwTriangles[3 * t + j]);
    for (int j = 0; j < 3; j++) {
      const UWORD uwLink = nbs.nbs_auwLinks[3 * t + j];
      auwPolys.push_back(uwLink < ctTriangles ? uwLink : NPP_NONE);
    }
  }
  // Detour's default filter rejects a polygon without any flag, so flags of 0 would hide the whole
  // mesh from the queries.
  const std::vector<unsigned short> auwFlags(ctTriangles, 1);
  const std::vector<unsigned char> aubAreas(ctTriangles, 0);
  dtNavMeshCreateParams params = {};
  params.verts = auwVerts.data();
  params.vertCount = (int)nbs.nbs_avVertices.size();
  params.polys = auwPolys.data();
  params.polyFlags = auwFlags.data();
  params.polyAreas = aubAreas.data();
  params.polyCount = ctTriangles;
  params.nvp = 3;
  for (int i = 0; i < 3; i++) {
    params.bmin[i] = afMin[i];
    params.bmax[i] = afMax[i];
  }
  params.walkableHeight = 2.0f;
  params.walkableRadius = 0.0f;
  params.walkableClimb = 2.0f;
  params.cs = fCellSize;
  params.ch = fCellHeight;
  params.buildBvTree = true;
  unsigned char *pubData = nullptr;
  int ctData = 0;
  if (!dtCreateNavMeshData(&params, &pubData, &ctData)) {
    std::fprintf(stderr, "NavPathBench: dtCreateNavMeshData refused the mesh.\n");
    return false;
  }
  npp_pnm = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands pubData to the mesh, which then frees it together with the tile.
  if (npp_pnm == nullptr || dtStatusFailed(npp_pnm->init(pubData, ctData, DT_TILE_FREE_DATA))) {
    std::fprintf(stderr, "NavPathBench: dtNavMesh::init refused the mesh.\n");
    if (npp_pnm == nullptr) dtFree(pubData);
    return false;
  }
  // The cast picks the public const overload of getTile; the non-const one is private. With a
  // single tile, a polygon's reference is this base plus its index.
  npp_refBase = npp_pnm->getPolyRefBase(static_cast<const dtNavMesh *>(npp_pnm)->getTile(0));
  // Room for every triangle, as our path finder has: no search runs out.
  const int ctNodes = std::min(ctTriangles, 65535);
  npp_pnmq = dtAllocNavMeshQuery();
  if (npp_pnmq == nullptr || dtStatusFailed(npp_pnmq->init(npp_pnm, ctNodes))) {
    std::fprintf(stderr, "NavPathBench: dtNavMeshQuery::init failed.\n");
    return false;
  }
  // A path holds a polygon at most once, so one entry per triangle is enough for the longest one.
  npp_aref.resize(ctTriangles);
  // Only the pointer is kept: the scene has to outlive this object for PathLength.
  npp_pnbs = &nbs;
  return true;
}

CNavPathPeer::~CNavPathPeer() {
  // The query object refers to the mesh, so it goes first.
  dtFreeNavMeshQuery(npp_pnmq);
  dtFreeNavMesh(npp_pnm);
}

CNavPathPeer::SResult CNavPathPeer::Query(const SNavBenchPair &nbp) {
  SResult r;
  const float afStart[3] = {nbp.nbp_vStart.x, nbp.nbp_vStart.y, nbp.nbp_vStart.z};
  const float afEnd[3] = {nbp.nbp_vEnd.x, nbp.nbp_vEnd.y, nbp.nbp_vEnd.z};
  dtPolyRef refStart = 0, refEnd = 0;
  float *afStartOn = r.r_afStartOn, *afEndOn = r.r_afEndOn;
  npp_pnmq->findNearestPoly(afStart, NPP_HALF_EXTENTS, &npp_qf, &refStart, afStartOn);
  npp_pnmq->findNearestPoly(afEnd, NPP_HALF_EXTENTS, &npp_qf, &refEnd, afEndOn);
  // A reference stays 0 when no polygon lies within the search box; r_bFound is then still false.
  if (refStart == 0 || refEnd == 0) return r;
  // Quantising shifts the corners slightly, so a point close to an edge can land on the
  // neighbouring triangle. That clears this flag but does not stop the search.
  r.r_bOnTriangles = refStart == (npp_refBase | nbp.nbp_uwStartTriangle) &&
                     refEnd == (npp_refBase | nbp.nbp_uwEndTriangle);
  const dtStatus st = npp_pnmq->findPath(refStart, refEnd, afStartOn, afEndOn, &npp_qf, npp_aref.data(),
                                         &r.r_ctPolygons, (int)npp_aref.size());
  // findPath also succeeds when it only gets near the goal, and marks that as partial; such a path
  // does not count as found.
  r.r_bFound = dtStatusSucceed(st) && !dtStatusDetail(st, DT_PARTIAL_RESULT) && r.r_ctPolygons > 0 &&
               npp_aref[r.r_ctPolygons - 1] == refEnd;
  return r;
}

float CNavPathPeer::PathLength(const SResult &r) const {
  if (!r.r_bFound) return 0.0f;
  float afAt[3] = {r.r_afStartOn[0], r.r_afStartOn[1], r.r_afStartOn[2]};
  float fLength = 0.0f;
  const auto Walk = [&](const float *af) {
    fLength += std::sqrt((af[0] - afAt[0]) * (af[0] - afAt[0]) + (af[1] - afAt[1]) * (af[1] - afAt[1]) +
                         (af[2] - afAt[2]) * (af[2] - afAt[2]));
    for (int i = 0; i < 3; i++) afAt[i] = af[i];
  };
  // Three polygons give two edge middles and three legs; a single polygon gives the straight line
  // from start to end.
  for (int i = 0; i + 1 < r.r_ctPolygons; i++) {
    // The polygons are the scene's triangles: the middle of their shared
    // edge, unquantised.
    const INDEX t0 = (INDEX)(npp_aref[i] - npp_refBase), t1 = (INDEX)(npp_aref[i + 1] - npp_refBase);
    // Finds the edge of t0 that leads to t1. Edge j runs from corner j to corner (j + 1) % 3, so
    // edge 2 closes the triangle back to corner 0.
    INDEX j = 0;
    while (j < 3 && npp_pnbs->nbs_auwLinks[3 * t0 + j] != (UWORD)t1) j++;
    if (j == 3) continue;
    const Vector3f &v0 = npp_pnbs->nbs_avVertices[npp_pnbs->nbs_auwTriangles[3 * t0 + j]];
    const Vector3f &v1 = npp_pnbs->nbs_avVertices[npp_pnbs->nbs_auwTriangles[3 * t0 + (j + 1) % 3]];
    const float afMid[3] = {(v0.x + v1.x) * 0.5f, (v0.y + v1.y) * 0.5f, (v0.z + v1.z) * 0.5f};
    Walk(afMid);
  }
  Walk(r.r_afEndOn);
  return fLength;
}
#endif
