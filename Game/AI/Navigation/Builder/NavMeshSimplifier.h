#pragma once
// One simplification pass over a tile of the navigation mesh builder
// (contracting the cheapest edges under the quadric error while the
// triangles around them stay well shaped), or the output pass that keeps
// what the seeds reach and writes the target mesh.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include <vector>

class CNavMeshTile;
class CTriangularNavMesh;

class CNavMeshSimplifier {
public:
  CNavMeshSimplifier(CTriangularNavMesh *ptnm, CNavMeshTile &nt, const Matrix34f &mTileToWorld);
  CNavMeshSimplifier(const CNavMeshSimplifier &) = delete;
  CNavMeshSimplifier &operator=(const CNavMeshSimplifier &) = delete;

  // Contracts edges until none can go, compacts the tile and logs the
  // counts; nothing for an empty tile.
  void Simplify(void);
  // Keeps the triangles the seeds reach, links them and writes the mesh's
  // vertices, triangles and links.
  void Output(void);

  INDEX GetContractionCount(void) const { return ns_ctContractions; }
  INDEX GetDiscardedCount(void) const { return ns_ctDiscarded; }

  // The contraction target and cost of an edge.
  void ComputeEdgeCost(INDEX iEdge);

  // The binary min-heap of edges by cost; each edge records its place.
  void HeapInsert(INDEX iEdge);
  // The cheapest edge, out of the heap; -1 when empty.
  INDEX HeapTakeCheapest(void);
  // Takes an edge out from anywhere in the heap.
  void HeapRemove(INDEX iEdge);
  // Puts an edge whose cost changed where it belongs (into the heap when
  // it was out).
  void HeapUpdate(INDEX iEdge);
  INDEX HeapCount(void) const { return (INDEX)ns_aheHeap.size(); }
  INDEX HeapEdgeAt(INDEX iHeapPlace) const { return ns_aheHeap[(size_t)iHeapPlace].he_iEdge; }

private:
  CTriangularNavMesh *ns_ptnm;
  CNavMeshTile &ns_nt;
  Matrix34f ns_mTileToWorld;
  // Each entry keeps a copy of its edge's cost, so that moving through the
  // heap reads no edges.
  struct SHeapEntry {
    FLOAT he_fCost;
    INDEX he_iEdge;
  };
  std::vector<SHeapEntry> ns_aheHeap;
  std::vector<INDEX> ns_aiSetAside;
  std::vector<INDEX> ns_aiRemovedEdges;
  // Per triangle, the pass that last met it (gathering without repeats).
  std::vector<INDEX> ns_aiTriangleMark;
  INDEX ns_iMark = 0;
  INDEX ns_ctContractions = 0;
  INDEX ns_ctDiscarded = 0;

  FLOAT Cost(INDEX iHeapPlace) const { return ns_aheHeap[(size_t)iHeapPlace].he_fCost; }
  void Place(INDEX iHeapPlace, const SHeapEntry &he);
  void Rise(INDEX iHeapPlace);
  void Sink(INDEX iHeapPlace);

  // The next edge to contract, or -1.
  INDEX PickEdge(void);
  // Whether a triangle around the edge's ends would turn over, become too
  // thin, too long or too sharp.
  BOOL WouldSpoilTriangles(INDEX iEdge);
  BOOL WouldSpoilTriangle(INDEX iTriangle, INDEX iA, INDEX iB, const FLOAT *pfTarget) const;
  void Contract(INDEX iEdge);
  // Keeps only the triangles reachable from the seeds.
  void KeepReachable(void);
  // The triangle under the seed (tile coordinates), nearest in height; -1.
  INDEX FindSeedTriangle(FLOAT fX, FLOAT fZ, FLOAT fH) const;
};
