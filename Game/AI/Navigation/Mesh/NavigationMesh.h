#pragma once
// The navigation mesh: the walkable surface of a world as triangles over
// shared vertices, with the links between neighbouring triangles and a 2D
// grid over x/z whose entry t is triangle t. Its static part comes from the
// mesh builder; the obstacle cutter adds and frees dynamic triangles and
// vertices after it. Indices are 16-bit, 0xFFFF meaning none.
//
// A mesh read from a file is checked before use: one whose counts or indices
// do not fit is cleared with a message naming the fault; its grid is checked
// and, when damaged or missing, filled again from the triangles. Every query
// checks the indices it follows and answers "off the mesh" for one outside
// the arrays.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/BitArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"
#include "Game/AI/Navigation/Obstacles/Cutting/NavMeshCutter.h"

class CGenericGrid2D;
class CNavObstacleIsland;
class CTriangularNavMesh;

// No triangle (a boundary edge's link) or no vertex.
#define NAV_NONE 0xFFFF
// The most triangles a mesh holds: their indices fit in 16 bits.
#define NAV_MAX_TRIANGLES 65535

// What fills a mesh's vertices, triangles and links during Build: the mesh
// builder, unless a test put its own source in (null: the builder again).
typedef void (*FNavMeshBuildSource)(CTriangularNavMesh &tnm);
void navSetBuildSource(FNavMeshBuildSource pfSource);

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

  // --- Building and upkeep ------------------------------------------------
  // Empties every array, frees the cutter's islands and resets the grid
  // with its own levels and extent.
  void Clear(void);
  // Builds the static mesh from the world's collision hulls and the seeds;
  // only on a mesh without vertices (else the code guard). With statistics
  // the counts and the time taken go to the log.
  void Build(BOOL bStatistics);
  // A vertex, on the top freed dynamic slot when there is one; its index.
  UWORD AddVertex(const Vector3f &v);
  // A triangle with three NAV_NONE links, on the top freed dynamic slot
  // when there is one; its index.
  UWORD AddTriangle(UWORD uwV0, UWORD uwV1, UWORD uwV2, UWORD uwSourceTriangle);
  // Everything now in the mesh becomes its static part: the static counts
  // are the triangle and vertex counts, every vertex and triangle is in use
  // and its own source triangle, no triangle has an island and no slot is
  // free for reuse.
  void MarkCurrentAsStatic(void);
  // The triangle's x/z rectangle into the grid (the entry must be the
  // triangle's index), or moved there.
  void AddTriangleToGrid(INDEX iTriangle);
  void UpdateTriangleInGrid(INDEX iTriangle);
  void AddAllTrianglesToGrid(void);
  // Resets the grid with the levels and extent and adds every triangle in
  // order, so that entry t is triangle t.
  void FillGrid(INDEX ctLevels, FLOAT fExtent);
  // The after-read rules (see the class comment); then an unused mesh
  // becomes wholly static.
  void mdPostRead(void);

  // --- Queries ------------------------------------------------------------
  // Whether the mesh holds nothing to walk on: no grid, no vertices, no
  // triangles or no links.
  BOOL IsEmpty(void) const;
  // Whether the triangle exists (its vertices and links inside the arrays)
  // and is in use.
  BOOL IsTriangleInUse(INDEX iTriangle) const;
  // Whether the triangle's three vertex indices and three links can be
  // followed without leaving the arrays.
  BOOL IsTriangleValid(INDEX iTriangle) const;
  // The height step across edge iEdge (0..2, from vertex e to e + 1) into
  // the neighbouring triangle: of the two height differences at the edge's
  // ends (neighbour minus own) the larger in size, signed. -3e38 on the
  // border (no neighbour, or one that does not link back); 3e38, with the
  // code guard, for a triangle or an edge that does not exist.
  FLOAT GetEdgeStep(UWORD uwTriangle, INDEX iEdge) const;
  // The sum of the triangle's three vertices times 0.33333334; zero for a
  // triangle that does not exist.
  Vector3f GetTriangleCentroid(UWORD uwTriangle) const;
  // The midpoint of the triangle's edge whose link is the neighbour; the
  // triangle's centroid when no edge links there.
  Vector3f GetSharedEdgeCenter(UWORD uwTriangle, UWORD uwNeighbour) const;
  // Appends the triangles whose grid rectangles overlap the x/z box.
  void FindTrianglesInBox(const Box2f &box, CStaticStackArray<INDEX> &aiTriangles) const;
  // The triangle under the point within the allowed steps, or -1; the
  // adjusted point on it goes to vAdjusted (untouched without a triangle).
  INDEX FindTriangle(const Vector3f &vPoint, FLOAT fAllowedStepDown, FLOAT fAllowedStepUp,
                     Vector3f &vAdjusted) const;

  // --- Debugging ----------------------------------------------------------
  // The labelled vertices, triangles and links of the active debug
  // categories, after every domain step while debugging is allowed.
  void WriteDebugLabels(void) const;

private:
  // What is wrong with the read arrays, or null when they fit.
  const char *FindFault(void) const;
  // Whether the grid fits the triangles: consistent, and no live entry past
  // the last triangle.
  BOOL IsGridOfTriangles(void) const;
  // The triangle's x/z rectangle.
  Box2f GetTriangleRect(INDEX iTriangle) const;
};
