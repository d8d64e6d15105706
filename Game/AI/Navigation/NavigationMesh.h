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

  // Whether the mesh holds nothing to walk on: a vertex list, a triangle
  // list, the links and the source triangles must all be there.
  BOOL IsEmpty(void) const;
  // The height step across edge iEdge (0..2, from vertex e to e + 1) into
  // the neighbouring triangle: of the two height differences at the edge's
  // ends (neighbour minus own) the larger in size, signed. -3e38 on the
  // border (no neighbour, or one that does not link back); 3e38, with the
  // code guard, for a triangle or an edge that does not exist.
  FLOAT GetEdgeStep(UWORD uwTriangle, INDEX iEdge) const;
  // The triangle in use over or under the point in x/z whose surface there
  // is nearest in height; NAV_NONE when the point lies over no triangle.
  UWORD FindTriangleAt(const Vector3f &vPoint) const;
  // Walks the mesh from the point's triangle straight towards the other
  // point in x/z, crossing into a neighbour only where the edge's step
  // goes at most fMaxStepUp up and fMaxStepDown down. Gives the x/z
  // distance walked (the whole distance when the walk reaches the other
  // point, bReached then TRUE); -3e38 when the first point lies over no
  // triangle or a value is not finite.
  FLOAT RayCast(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fMaxStepUp, FLOAT fMaxStepDown,
                BOOL &bReached) const;

private:
  // Whether the triangle exists and is in use.
  BOOL IsTriangleInUse(INDEX iTriangle) const;
  // What is wrong with the read arrays, or null when they fit.
  const char *FindFault(void) const;
  // Whether the grid fits the triangles: consistent, and no live entry past
  // the last triangle.
  BOOL IsGridOfTriangles(void) const;
  void MakeStatic(void);
};
