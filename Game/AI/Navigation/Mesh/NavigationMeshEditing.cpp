// Adding vertices and triangles to the navigation mesh (reusing the dynamic
// ones the cutter freed), marking its static part and keeping its triangle
// grid in step.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>

// Takes at most one freed slot per call and appends when there is none to use. Either way the
// slot's use bit is set, since queries and debug labels skip slots whose bit is clear.
UWORD CTriangularNavMesh::AddVertex(const Vector3f &v) {
  if (tnm_auwFreedDynVertices.Count() > 0) {
    const UWORD uwVertex = tnm_auwFreedDynVertices.Pop();
    // A freed index past the vertices is dropped from the list and the vertex is appended instead.
    if (uwVertex < tnm_avVertices.Count()) {
      tnm_avVertices[uwVertex] = v;
      if (uwVertex >= tnm_abVerticesUsed.Count()) tnm_abVerticesUsed.SetCount(uwVertex + 1);
      tnm_abVerticesUsed.Set(uwVertex);
      return uwVertex;
    }
  }
  const INDEX iVertex = tnm_avVertices.Count();
  tnm_avVertices.Push(v);
  tnm_abVerticesUsed.SetCount(iVertex + 1);
  tnm_abVerticesUsed.Set(iVertex);
  return (UWORD)iVertex;
}

// The three vertices must be in the mesh already, because the triangle's grid rectangle is
// computed from them here. The links start out empty, and joining the triangle to its neighbours
// is left to the caller.
UWORD CTriangularNavMesh::AddTriangle(UWORD uwV0, UWORD uwV1, UWORD uwV2, UWORD uwSourceTriangle) {
  if (tnm_auwFreedDynTriangles.Count() > 0) {
    const UWORD uwTriangle = tnm_auwFreedDynTriangles.Pop();
    // The slot must exist in the corners, the sources and the links alike, as all three are
    // written without further checks.
    if (uwTriangle < GetTriangleCount() && uwTriangle < tnm_auwSrcTriangles.Count() &&
        (INDEX)uwTriangle * 3 + 2 < tnm_auwNodeLinks.Count()) {
      if (uwTriangle >= tnm_abTrianglesUsed.Count()) tnm_abTrianglesUsed.SetCount(uwTriangle + 1);
      tnm_abTrianglesUsed.Set(uwTriangle);
      tnm_auwSrcTriangles[uwTriangle] = uwSourceTriangle;
      const INDEX iBase = (INDEX)uwTriangle * 3;
      tnm_auwNodeVertices[iBase] = uwV0;
      tnm_auwNodeVertices[iBase + 1] = uwV1;
      tnm_auwNodeVertices[iBase + 2] = uwV2;
      // The slot still holds the links of the triangle that was freed, which would lead to
      // neighbours the new one does not touch.
      for (INDEX j = 0; j < 3; j++) tnm_auwNodeLinks[iBase + j] = NAV_NONE;
      // Must follow the corner writes: the entry moves to the rectangle of the new corners.
      UpdateTriangleInGrid(uwTriangle);
      return uwTriangle;
    }
  }
  const INDEX iTriangle = GetTriangleCount();
  tnm_abTrianglesUsed.SetCount(iTriangle + 1);
  tnm_abTrianglesUsed.Set(iTriangle);
  tnm_auwSrcTriangles.Push(uwSourceTriangle);
  tnm_auwNodeVertices.Push(uwV0);
  tnm_auwNodeVertices.Push(uwV1);
  tnm_auwNodeVertices.Push(uwV2);
  for (INDEX j = 0; j < 3; j++) tnm_auwNodeLinks.Push(NAV_NONE);
  // Must follow the pushes, since AddTriangleToGrid() ignores an index that is not below the
  // triangle count.
  AddTriangleToGrid(iTriangle);
  return (UWORD)iTriangle;
}

// Turns whatever the mesh holds into its static part. The counts taken here are the border that
// later tells static indices from dynamic ones, so triangles and vertices added afterwards count
// as dynamic.
void CTriangularNavMesh::MarkCurrentAsStatic(void) {
  const INDEX ctTriangles = GetTriangleCount();
  const INDEX ctVertices = GetVertexCount();
  tnm_ctStaticTriangles = ctTriangles;
  tnm_ctStaticVertices = ctVertices;
  tnm_abVerticesUsed.SetCount(ctVertices);
  tnm_abVerticesUsed.SetAll(TRUE);
  tnm_abTrianglesUsed.SetCount(ctTriangles);
  tnm_abTrianglesUsed.SetAll(TRUE);
  // Each static triangle is its own source: three triangles give the list 0, 1, 2. AddTriangle()
  // pushes further sources behind these, which keeps the list parallel to the triangles.
  tnm_auwSrcTriangles.PopAll();
  for (INDEX i = 0; i < ctTriangles; i++) tnm_auwSrcTriangles.Push((UWORD)i);
  tnm_apnoiTrianglesIslands.PopAll();
  for (INDEX i = 0; i < ctTriangles; i++) tnm_apnoiTrianglesIslands.Push(nullptr);
  // Every slot is static and in use now: none is free for reuse.
  tnm_auwFreedDynTriangles.PopAll();
  tnm_auwFreedDynVertices.PopAll();
}

// The rectangle lies in the ground plane, so its y is the world's z and height is ignored. Corners
// (1,5,2), (3,0,2) and (1,1,6) give x from 1 to 3 and y from 2 to 6.
Box2f CTriangularNavMesh::GetTriangleRect(INDEX iTriangle) const {
  Box2f box = Box2f::Empty();
  for (INDEX j = 0; j < 3; j++) {
    const UWORD uwVertex = tnm_auwNodeVertices[iTriangle * 3 + j];
    if (uwVertex >= tnm_avVertices.Count()) continue;
    const Vector3f &v = tnm_avVertices[uwVertex];
    box = Box2f(std::min(box.x0, v.x), std::min(box.y0, v.z), std::max(box.x1, v.x), std::max(box.y1, v.z));
  }
  // With no corner in range the box is still empty. A zero rectangle takes its place, so the
  // triangle can still have an entry and the numbering stays in step.
  return box.IsEmpty() ? Box2f(0, 0, 0, 0) : box;
}

// Keeps the rule that a grid entry's index is its triangle's index, which FindTrianglesInBox()
// depends on. Triangles must therefore enter in rising order, with nothing else in the grid. A
// mismatch is only logged and the entry stays.
void CTriangularNavMesh::AddTriangleToGrid(INDEX iTriangle) {
  if (tnm_pggGrid == nullptr) tnm_pggGrid = new (mdTypeOf<CGenericGrid2D>()) CGenericGrid2D;
  if (iTriangle < 0 || iTriangle >= GetTriangleCount()) return;
  const INDEX iEntry = tnm_pggGrid->AddItem(GetTriangleRect(iTriangle));
  // A whole line: a partial one would run into the next message.
  if (iEntry != iTriangle) {
    conError("CTriangularNavMesh::AddTriangleToGrid(): Grid entry index should match navmesh triangle index.\n");
  }
}

void CTriangularNavMesh::UpdateTriangleInGrid(INDEX iTriangle) {
  if (tnm_pggGrid == nullptr || iTriangle < 0 || iTriangle >= GetTriangleCount()) return;
  if (iTriangle >= tnm_pggGrid->gg_aglEntries.Count()) return;
  tnm_pggGrid->MoveItem(iTriangle, GetTriangleRect(iTriangle));
}

// The indices match only if the grid has no entries at the start, which is why FillGrid() resets
// it first.
void CTriangularNavMesh::AddAllTrianglesToGrid(void) {
  for (INDEX iTriangle = 0; iTriangle < GetTriangleCount(); iTriangle++) AddTriangleToGrid(iTriangle);
}

void CTriangularNavMesh::FillGrid(INDEX ctLevels, FLOAT fExtent) {
  if (tnm_pggGrid == nullptr) tnm_pggGrid = new (mdTypeOf<CGenericGrid2D>()) CGenericGrid2D;
  tnm_pggGrid->Reset(ctLevels, fExtent, GetTriangleCount());
  AddAllTrianglesToGrid();
}
