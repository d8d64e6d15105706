// The output pass: what the seeds reach, linked, into the target mesh.
#include "Game/AI/Navigation/Builder/NavMeshSimplifier.h"
#include "Game/AI/Navigation/Builder/NavMeshBuilderConstants.h"
#include "Game/AI/Navigation/Builder/NavMeshTile.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include <cmath>

// Scans the live triangles in plan and, where several lie over one another at the point, takes the
// one whose plane is nearest the seed's height; on a tie the lower index stays. fX and fZ are in
// cells but fH is in metres, like a vertex's third coordinate, so the caller converts the seed
// first.
INDEX CNavMeshSimplifier::FindSeedTriangle(FLOAT fX, FLOAT fZ, FLOAT fH) const {
  const CNavMeshTile &nt = ns_nt;
  INDEX iBest = -1;
  FLOAT fBest = 0.0f;
  const Vector3f vPoint(fX, fZ, 0.0f);
  for (INDEX t = 0; t < nt.GetTriangleCount(); t++) {
    if (nt.IsTriangleRemoved(t)) continue;
    const FLOAT *apf[3];
    for (INDEX c = 0; c < 3; c++) apf[c] = nt.nt_anv[(size_t)nt.nt_aiTriangles[(size_t)t * 3 + (size_t)c]].ntv_afPos;
    if (!mthIsPointInTriangle(Vector3f(apf[0][0], apf[0][1], 0.0f), Vector3f(apf[1][0], apf[1][1], 0.0f),
                              Vector3f(apf[2][0], apf[2][1], 0.0f), vPoint)) {
      continue;
    }
    // The triangle's plane height at the point.
    const DOUBLE dArea = ((DOUBLE)apf[1][0] - apf[0][0]) * ((DOUBLE)apf[2][1] - apf[0][1]) -
                         ((DOUBLE)apf[1][1] - apf[0][1]) * ((DOUBLE)apf[2][0] - apf[0][0]);
    // A triangle with no plan area has no single height at a point, and the weights below would
    // divide by zero.
    if (dArea == 0.0) continue;
    // The weights of corners 1 and 2 at the point; corner 0 has the rest. Corners (0, 0), (4, 0)
    // and (0, 4) with heights 1, 3 and 1 and the point (2, 1) give an area term of 16, weights of
    // 0.5 and 0.25, and a height of 1 + 0.5 * 2 = 2.
    const DOUBLE w1 = (((DOUBLE)fX - apf[0][0]) * ((DOUBLE)apf[2][1] - apf[0][1]) -
                       ((DOUBLE)fZ - apf[0][1]) * ((DOUBLE)apf[2][0] - apf[0][0])) / dArea;
    const DOUBLE w2 = (((DOUBLE)apf[1][0] - apf[0][0]) * ((DOUBLE)fZ - apf[0][1]) -
                       ((DOUBLE)apf[1][1] - apf[0][1]) * ((DOUBLE)fX - apf[0][0])) / dArea;
    const DOUBLE dHeight = apf[0][2] + w1 * ((DOUBLE)apf[1][2] - apf[0][2]) + w2 * ((DOUBLE)apf[2][2] - apf[0][2]);
    const FLOAT fDistance = (FLOAT)std::fabs(dHeight - fH);
    if (iBest < 0 || fDistance < fBest) {
      iBest = t;
      fBest = fDistance;
    }
  }
  return iBest;
}

// Floods the links from the triangle under each seed, then takes the triangles the flood missed
// out of their edges and out of the tile. When no seed lands on a triangle nothing is visited, and
// every triangle goes.
void CNavMeshSimplifier::KeepReachable(void) {
  CNavMeshTile &nt = ns_nt;
  nt.ComputeLinks();
  const INDEX ctTriangles = nt.GetTriangleCount();
  std::vector<UBYTE> abVisited((size_t)ctTriangles, 0);
  // Each triangle is queued at most once.
  std::vector<INDEX> aiQueue;
  aiQueue.reserve((size_t)ctTriangles);
  const Matrix34f mWorldToTile = mthInvertRigidMatrix(ns_mTileToWorld);
  const CStaticStackArray<Vector3f> &avSeeds = ns_ptnm->tnm_avStartingPositions;
  for (INDEX i = 0; i < avSeeds.Count(); i++) {
    const Vector3f &vSeed = avSeeds[i];
    if (!std::isfinite(vSeed.x) || !std::isfinite(vSeed.y) || !std::isfinite(vSeed.z)) continue;
    const Vector3f v = mWorldToTile * vSeed;
    // Vertex n stands for the centre of cell n, so the seed is measured from
    // the centres too.
    const INDEX t = FindSeedTriangle(v.x * NMB_CELLS_PER_METRE - 0.5f, v.y * NMB_CELLS_PER_METRE - 0.5f, v.z);
    if (t < 0 || abVisited[(size_t)t]) continue;
    abVisited[(size_t)t] = 1;
    aiQueue.push_back(t);
  }
  // The queue grows while it is read, so it is walked by index against its current size.
  for (size_t iRead = 0; iRead < aiQueue.size(); iRead++) {
    const INDEX t = aiQueue[iRead];
    for (INDEX j = 0; j < 3; j++) {
      const INDEX tNext = nt.nt_aiLinks[(size_t)t * 3 + (size_t)j];
      if (tNext < 0 || abVisited[(size_t)tNext]) continue;
      abVisited[(size_t)tNext] = 1;
      aiQueue.push_back(tNext);
    }
  }
  for (INDEX t = 0; t < ctTriangles; t++) {
    if (abVisited[(size_t)t] || nt.IsTriangleRemoved(t)) continue;
    for (INDEX j = 0; j < 3; j++) {
      // The lookup needs the triangle's corners, so they are cleared only after its three edges
      // are done. An edge between two dropped triangles loses them one at a time and is removed
      // with the second.
      const INDEX iEdge = nt.FindEdge(nt.nt_aiTriangles[(size_t)t * 3 + (size_t)j],
                                      nt.nt_aiTriangles[(size_t)t * 3 + (size_t)((j + 1) % 3)]);
      if (iEdge < 0) continue;
      SNavTileEdge &ne = nt.nt_ane[(size_t)iEdge];
      for (INDEX k = ne.nte_aiTriangles.Count() - 1; k >= 0; k--) {
        if (ne.nte_aiTriangles[k] == t) ne.nte_aiTriangles.RemoveAt(k);
      }
      if (ne.nte_aiTriangles.Count() == 0) {
        ne.nte_bRemoved = TRUE;
        ne.nte_fCost = 3e38f;
      }
    }
    for (INDEX c = 0; c < 3; c++) nt.nt_aiTriangles[(size_t)t * 3 + (size_t)c] = -1;
  }
  // Nothing is merged after this: vertices without triangles go too.
  nt.Compact(FALSE);
}

void CNavMeshSimplifier::Output(void) {
  CNavMeshTile &nt = ns_nt;
  if (!nt.nt_bManifold) conWarning("Generated nav mesh is non-manifold (more than two triangles per edge).\n");
  if (NMB_REACHABILITY_PASS) KeepReachable();
  // Needed with or without the reachability pass: without it nothing here has linked the triangles
  // yet, and with it the links were made before triangles were dropped.
  nt.ComputeLinks();
  CTriangularNavMesh &tnm = *ns_ptnm;
  tnm.tnm_avVertices.PopAll();
  tnm.tnm_auwNodeVertices.PopAll();
  tnm.tnm_auwNodeLinks.PopAll();
  tnm.tnm_avVertices.Reserve((INDEX)nt.nt_anv.size());
  // Vertices go out in their own order, so the vertex numbers in the triangles stay right. Cell 3
  // lands (3 + 0.5) / 4 = 0.875 m past the world's minimum.
  for (const SNavTileVertex &nv : nt.nt_anv) {
    tnm.tnm_avVertices.Push(Vector3f(nt.nt_fWorldMinX + (nv.ntv_afPos[0] + 0.5f) / NMB_CELLS_PER_METRE, nv.ntv_afPos[2],
                                     nt.nt_fWorldMinZ + (nv.ntv_afPos[1] + 0.5f) / NMB_CELLS_PER_METRE));
  }
  tnm.tnm_auwNodeVertices.Reserve((INDEX)nt.nt_aiTriangles.size());
  tnm.tnm_auwNodeLinks.Reserve((INDEX)nt.nt_aiLinks.size());
  // Low 16 bits: -1 becomes NAV_NONE; the mesh's build refuses counts past
  // what they hold.
  for (const INDEX i : nt.nt_aiTriangles) tnm.tnm_auwNodeVertices.Push((UWORD)(i & 0xFFFF));
  for (const INDEX i : nt.nt_aiLinks) tnm.tnm_auwNodeLinks.Push((UWORD)(i & 0xFFFF));
}
