#pragma once
// The obstacle cutter: takes the footprints of an obstacle island out of
// the navigation mesh by replacing the island's static triangles with
// dynamic ones that cover the rest, and puts the static triangles back when
// the island dissolves. All geometry is in the x/z plane.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"

class CTriangularNavMesh;
class CNavObstacleIsland;

// A polygon of the cut while it is worked on.
struct SCutPolygon {
  CStaticStackArray<UWORD> cp_auwVertices;       // mesh vertices, in the mesh's winding
  CStaticStackArray<UWORD> cp_auwInternalLinks;  // per edge: the polygon across, or NAV_NONE
  CStaticStackArray<UWORD> cp_auwExternalLinks;  // per edge: the mesh triangle outside, or NAV_NONE
  CStaticStackArray<UWORD> cp_auwDerived;        // the polygons that replaced this one
  BOOL cp_bRemoved = FALSE;
  UWORD cp_uwCreatedTriangle = 0xFFFF;
  UWORD cp_uwSourceTriangle = 0xFFFF;

  SCutPolygon();
};

// Where a polygon edge crosses a footprint edge.
struct SCutIntersection {
  INDEX ci_iKind = 0;          // 1 entering the footprint, 0 leaving it
  INDEX ci_iPolygonEdge = 0;
  Vector3f ci_vPoint = Vector3f(0, 0, 0);
  INDEX ci_iFootprintEdge = 0;
  BOOL ci_bUsed = FALSE;
  FLOAT ci_fSortKey = 0.0f;    // footprint edge plus the parameter along it
};

// The cut of one obstacle island out of the mesh.
class CNavMeshCutIsland : public CObject {
public:
  CTriangularNavMesh *nmci_ptnmMesh = nullptr;              // not reflected
  CNavObstacleIsland *nmci_pnoiObstacleIsland = nullptr;
  CStaticStackArray<UWORD> nmci_auwStaticTriangles;         // replaced by the cut
  CDynamicContainer<SCutPolygon, true> nmci_cscpPolygons;   // not reflected; only during a cut
  CStaticStackArray<UWORD> nmci_auwCreatedVertices;         // made by the cut
  CStaticStackArray<UWORD> nmci_auwCreatedPlgs;             // mesh triangles made by the cut

  CNavMeshCutIsland();
  CDataType *mdGetDataType(void) const override;

  // Cuts the footprints of the island's obstacles into the mesh / undoes
  // that cut. An island is cut at most once before it is uncut.
  void Cut(CTriangularNavMesh *ptnm);
  void Uncut(CTriangularNavMesh *ptnm);
  // The cut itself, with the footprints given (four corners each, in the
  // island's order): replaces the static triangles whose island slot is
  // this island.
  void CutFootprints(CTriangularNavMesh *ptnm, const Vector3f (*pavFootprints)[4], INDEX ctFootprints);
  // Whether polygon iPolygon is among the derived polygons of iCandidate;
  // a candidate of -1 fires the code guard and answers FALSE.
  BOOL IsDerivedFrom(INDEX iPolygon, INDEX iCandidate) const;
};

class CNavMeshCutter {
public:
  CDynamicContainer<CNavMeshCutIsland, true> nmc_cnmciCutIslands;  // owned

  CNavMeshCutter() { nmc_cnmciCutIslands.SetAllocationStep(16); }
  // Cleared first: the islands go before the storage that lists them.
  ~CNavMeshCutter() { Clear(); }
  CNavMeshCutter(const CNavMeshCutter &) = delete;
  CNavMeshCutter &operator=(const CNavMeshCutter &) = delete;
  // A new uncut island for the obstacle island, at the end.
  CNavMeshCutIsland *AddCutIsland(CNavObstacleIsland *pnoi);
  // Cut or uncut the obstacle island's cut island in the mesh; the code
  // guard for an island the cutter does not know or without a mesh.
  void Cut(CTriangularNavMesh *ptnm, CNavObstacleIsland *pnoi);
  void Uncut(CTriangularNavMesh *ptnm, CNavObstacleIsland *pnoi);
  // Deletes the cut island at the index, the last one taking its place;
  // the mesh is not touched.
  void DeleteCutIsland(INDEX iCutIsland);
  // Deletes every cut island (the mesh is not touched) and empties the list.
  void Clear(void);
  // The cut island of the obstacle island, or -1.
  INDEX FindCutIsland(const CNavObstacleIsland *pnoi) const;
};

// Ear-clipping triangulation of a simple polygon: the points are projected
// on the plane of the normal by dropping its largest component. Appends
// index triples into the points to aiTriangles. With bRemoveDegenerate,
// triangles that are not finite, have coinciding vertices or no area are
// dropped afterwards. Fewer than three points log an error; a ring without
// an ear is closed as a fan (reported once). The working lists belong to
// the call.
void navTriangulatePolygon(const Vector3f *pvPoints, INDEX ctPoints, const Vector3f &vNormal,
                           CStaticStackArray<INDEX> &aiTriangles, BOOL bRemoveDegenerate);
