#pragma once
// Paths over the navigation mesh: an A* search from triangle to triangle
// whose nodes are the triangles' centroids, bounded to a short sorted list
// of the cheapest candidates over an unsorted open list. The path runs from
// the start through the midpoints of the shared edges to the end; its users
// skip points with straight-line tests.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Time/Time.h"

class CTriangularNavMesh;

// Node flags.
#define TPF_OPEN   0x01
#define TPF_CLOSED 0x02
#define TPF_CHEAP  0x04
// The cheap list's most nodes.
#define TPF_CHEAP_LIST_SIZE 15

// The search's record of one triangle.
struct STriangularPathNode {
  FLOAT tpn_fCost = 0.0f;       // along the parent chain
  FLOAT tpn_fEstimate = 0.0f;   // squared distance to the end
  UWORD tpn_uwParent = 0xFFFF;
  UWORD tpn_uwNext = 0xFFFF;    // in whichever list holds the node
  UWORD tpn_uwPrevious = 0xFFFF;
};

class CTriangularPathFinder : public CObject {
public:
  CTriangularNavMesh *tpf_ptnmTriangularNavMesh = nullptr;   // not owned
  Vector3f tpf_vPosStart = Vector3f(0, 0, 0);
  UWORD tpf_uwStartNode = 0xFFFF;
  Vector3f tpf_vPosEnd = Vector3f(0, 0, 0);
  UWORD tpf_uwEndNode = 0xFFFF;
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
  // bit 1 closed, bit 2 cheap).
  CStaticArray<STriangularPathNode> tpf_atpnNodes;
  CStaticArray<UBYTE> tpf_aubNodeFlags;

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
  UWORD TakeBestNode(void);
  void ExpandNode(UWORD uwNode);
  void RelaxNeighbour(UWORD uwNode, UWORD uwNeighbour, FLOAT fCost);
  FLOAT GetTotal(UWORD uwNode) const { return tpf_atpnNodes[uwNode].tpn_fCost + tpf_atpnNodes[uwNode].tpn_fEstimate; }
  // Whether the node may go into the cheap list: it is not empty and its
  // last node's total is not below the node's.
  BOOL QualifiesForCheapList(UWORD uwNode) const;
  void InsertIntoCheapList(UWORD uwNode);
  void RemoveFromCheapList(UWORD uwNode);
  void PushOnOpenList(UWORD uwNode);
  void RemoveFromOpenList(UWORD uwNode);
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
