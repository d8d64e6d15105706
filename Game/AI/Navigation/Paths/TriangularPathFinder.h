#pragma once
// Paths over the navigation mesh: an A* search from triangle to triangle
// over a heap of the open triangles. The path runs from the start through
// the midpoints of the shared edges to the end, and the search costs that
// way itself: a triangle's cost is the length from the start to the middle
// of the edge it was entered by, and its estimate the straight distance
// from there to the end, which never exceeds what is left, so the path
// found is the shortest such way. Its users skip points with straight-line
// tests.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Time/Time.h"
#include <vector>

class CTriangularNavMesh;

// Node flags.
#define TPF_OPEN   0x01
#define TPF_CLOSED 0x02

// The search's record of one triangle, written when the search first
// reaches it (its flag tells), so a plain record that a new array zeroes
// in one sweep.
struct STriangularPathNode {
  FLOAT tpn_fCost;       // the length of the way along the parent chain
  // Where the way enters the triangle: the start, or the middle of the
  // edge shared with the parent (the path's point there).
  Vector3f tpn_vAt;
  UWORD tpn_uwParent;
  UWORD tpn_uwNext;      // in the closed chain
};

// An open node in the search's heap, with its total (cost plus the
// straight distance on to the end) and cost when pushed: a node whose cost
// has fallen since is there again with the new ones.
struct STriangularPathOpenEntry {
  FLOAT toe_fTotal;
  FLOAT toe_fCost;
  UWORD toe_uwNode;
};

class CTriangularPathFinder : public CObject {
public:
  CTriangularNavMesh *tpf_ptnmTriangularNavMesh = nullptr;   // not owned
  Vector3f tpf_vPosStart = Vector3f(0, 0, 0);
  UWORD tpf_uwStartNode = 0xFFFF;
  Vector3f tpf_vPosEnd = Vector3f(0, 0, 0);
  UWORD tpf_uwEndNode = 0xFFFF;
  // The open nodes are in the heap below: the list heads stay empty and
  // the cheap count 0; the counts of open and closed nodes are kept.
  UWORD tpf_uwOpenListFirst = 0xFFFF;
  UWORD tpf_uwClosedListFirst = 0xFFFF;
  UWORD tpf_uwCheapListFirst = 0xFFFF;
  UWORD tpf_uwCheapListLast = 0xFFFF;
  ULONG tpf_ctOpenCount = 0;
  ULONG tpf_ctClosedCount = 0;
  ULONG tpf_ctCheapCount = 0;
  FLOAT tpf_fAllowedStepDown = 4.0f;
  FLOAT tpf_fAllowedStepUp = 2.0f;
  CStaticStackArray<Vector3f> tpf_avPath;   // step 500, 500 reserved
  // Not reflected: one record and one flag byte per triangle (bit 0 open,
  // bit 1 closed).
  CStaticArray<STriangularPathNode> tpf_atpnNodes;
  CStaticArray<UBYTE> tpf_aubNodeFlags;
  // Not reflected: the open nodes, cheapest total first.
  std::vector<STriangularPathOpenEntry> tpf_atoeOpen;

  CTriangularPathFinder();
  CDataType *mdGetDataType(void) const override;

  // Fills tpf_avPath from the start to the end within the allowed steps.
  void FindPath(const Vector3f &vStart, const Vector3f &vEnd, FLOAT fAllowedStepDown, FLOAT fAllowedStepUp);
  // Point i of the path; zero for 0xFFFF or past the end.
  Vector3f GetPathPoint(INDEX iPoint) const;
  UWORD GetPathPointCount(void) const;
  // The summed distances between consecutive points; 0 below two points.
  FLOAT GetPathLength(void) const;
  // Frees every array.
  void Clear(void);

private:
  // The search's steps; node indices are triangles of the mesh.
  BOOL Search(void);
  void InitializeSearch(void);
  void ExpandNode(UWORD uwNode);
  // Reaches the neighbour over the middle of the shared edge, vAt.
  void RelaxNeighbour(UWORD uwNode, UWORD uwNeighbour, const Vector3f &vAt);
  // Opens the node (again) with the straight distance still to go.
  void PushOpen(UWORD uwNode, FLOAT fEstimate);
  // The path from the parent chain; FALSE (and no path) for a chain that
  // does not lead back to the start.
  BOOL AssemblePath(void);
  void WriteReport(BOOL bFound, const Time &tmStarted) const;
};

// A new path finder on the current world's mesh after FindPath, owned by
// the caller; null for an empty mesh (and, with the code guard, without a
// current world).
CTriangularPathFinder *CreatePathFinder(const Vector3f &vStart, const Vector3f &vEnd, FLOAT fAllowedStepDown,
                                        FLOAT fAllowedStepUp);
