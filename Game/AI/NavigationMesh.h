#pragma once
// The navigation mesh: the walkable surface of a world as triangles over
// shared vertices, with the links between neighbouring triangles and a 2D
// grid over x/z whose entry t is triangle t. Its static part comes from the
// mesh builder; the obstacle cutter adds and frees dynamic triangles and
// vertices after it. Indices are 16-bit, 0xFFFF meaning none.
//
// A mesh read from a file is checked before use: one whose counts or indices
// do not fit is cleared with a message naming the fault; its grid is checked
// and, when damaged or missing, filled again from the triangles.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/BitArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Object.h"

class CGenericGrid2D;
class CNavObstacleIsland;
class CTriangularNavMesh;

// No triangle (a boundary edge's link) or no vertex.
#define NAV_NONE 0xFFFF
// The most triangles a mesh holds: their indices fit in 16 bits.
#define NAV_MAX_TRIANGLES 65535

// The cut of one obstacle island out of the mesh.
class CNavMeshCutIsland : public CObject {
public:
  CTriangularNavMesh *nmci_ptnmMesh = nullptr;              // not reflected
  CNavObstacleIsland *nmci_pnoiObstacleIsland = nullptr;
  CStaticStackArray<UWORD> nmci_auwStaticTriangles;         // replaced by the cut
  CStaticStackArray<UWORD> nmci_auwCreatedVertices;         // made by the cut

  CNavMeshCutIsland();
  CDataType *mdGetDataType(void) const override;
};

class CNavMeshCutter {
public:
  CDynamicContainer<CNavMeshCutIsland, true> nmc_cnmciCutIslands;  // owned

  CNavMeshCutter() { nmc_cnmciCutIslands.SetAllocationStep(16); }
};

class CTriangularNavMesh : public CObject {
public:
  CStaticStackArray<Vector3f> tnm_avVertices;
  CStaticStackArray<UWORD> tnm_auwNodeVertices;       // three per triangle
  CStaticStackArray<UWORD> tnm_auwNodeLinks;          // three per triangle; NAV_NONE on the boundary
  CBitArray tnm_abVerticesUsed;
  CBitArray tnm_abTrianglesUsed;
  INDEX tnm_ctStaticTriangles = 0;                    // the first triangles
  INDEX tnm_ctStaticVertices = 0;                     // the first vertices
  CStaticStackArray<CNavObstacleIsland *> tnm_apnoiTrianglesIslands;  // per static triangle
  CStaticStackArray<UWORD> tnm_auwFreedDynTriangles;
  CStaticStackArray<UWORD> tnm_auwFreedDynVertices;
  CStaticStackArray<UWORD> tnm_auwSrcTriangles;       // per triangle: the static one it was cut from
  CGenericGrid2D *tnm_pggGrid = nullptr;              // owned; entry t is triangle t
  CStaticStackArray<Vector3f> tnm_avStartingPositions;
  CNavMeshCutter tnm_nmcCutter;

  // Every array empty (step 16) and an empty grid, not yet reset.
  CTriangularNavMesh();
  ~CTriangularNavMesh() override;
  CTriangularNavMesh(const CTriangularNavMesh &) = delete;
  CTriangularNavMesh &operator=(const CTriangularNavMesh &) = delete;
  CDataType *mdGetDataType(void) const override;

  INDEX GetTriangleCount(void) const { return tnm_auwNodeVertices.Count() / 3; }
  INDEX GetVertexCount(void) const { return tnm_avVertices.Count(); }
  // Empties every array and resets the grid with its own levels and extent.
  void Clear(void);
  // Resets the grid with the levels and extent and adds every triangle in
  // order, so that entry t is triangle t.
  void FillGrid(INDEX ctLevels, FLOAT fExtent);
  // The after-read rules (see the class comment); then an unused mesh
  // becomes wholly static.
  void mdPostRead(void);

private:
  // What is wrong with the read arrays, or null when they fit.
  const char *FindFault(void) const;
  // Whether the grid fits the triangles: consistent, and no live entry past
  // the last triangle.
  BOOL IsGridOfTriangles(void) const;
  void MakeStatic(void);
};
