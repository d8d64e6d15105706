// Queries of the navigation mesh: whether it is empty, the height step
// across an edge, centroids, shared edges and the triangles in a box.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <cmath>

namespace {
// Blocked or off the mesh.
constexpr FLOAT NAV_NO_PASSAGE = -3e38f;
}  // namespace

// A grid without nodes makes the mesh empty even when it has triangles, because points and boxes
// are looked up through the grid.
BOOL CTriangularNavMesh::IsEmpty(void) const {
  return tnm_pggGrid == nullptr || tnm_pggGrid->gg_agnNodes.Count() == 0 || tnm_avVertices.Count() == 0 ||
         tnm_auwNodeVertices.Count() == 0 || tnm_auwNodeLinks.Count() == 0;
}

// Tests only that the indices are in range, not that the triangle is in use. Triangle 4 needs
// links 12 to 14, so at least 15 links must exist.
BOOL CTriangularNavMesh::IsTriangleValid(INDEX iTriangle) const {
  if (iTriangle < 0 || iTriangle >= GetTriangleCount()) return FALSE;
  const INDEX iBase = iTriangle * 3;
  if (tnm_auwNodeLinks.Count() < iBase + 3) return FALSE;
  const INDEX ctVertices = tnm_avVertices.Count();
  return tnm_auwNodeVertices[iBase] < ctVertices && tnm_auwNodeVertices[iBase + 1] < ctVertices &&
         tnm_auwNodeVertices[iBase + 2] < ctVertices;
}

BOOL CTriangularNavMesh::IsTriangleInUse(INDEX iTriangle) const {
  if (!IsTriangleValid(iTriangle)) return FALSE;
  // A mesh without use bits has all of its triangles in use.
  return iTriangle >= tnm_abTrianglesUsed.Count() || tnm_abTrianglesUsed.IsSet(iTriangle);
}

// Works for triangles that are not in use as well. An invalid one gives the origin, which a caller
// cannot tell from a real centroid there.
Vector3f CTriangularNavMesh::GetTriangleCentroid(UWORD uwTriangle) const {
  if (!IsTriangleValid(uwTriangle)) return Vector3f(0, 0, 0);
  const INDEX iBase = (INDEX)uwTriangle * 3;
  return (tnm_avVertices[tnm_auwNodeVertices[iBase]] + tnm_avVertices[tnm_auwNodeVertices[iBase + 1]] +
          tnm_avVertices[tnm_auwNodeVertices[iBase + 2]]) * 0.33333334f;
}

// Link j belongs to the edge from corner j to corner j + 1, wrapping from 2 to 0. If the two
// triangles are not linked, the centroid of the first serves as the point to pass through.
Vector3f CTriangularNavMesh::GetSharedEdgeCenter(UWORD uwTriangle, UWORD uwNeighbour) const {
  if (!IsTriangleValid(uwTriangle)) return Vector3f(0, 0, 0);
  const INDEX iBase = (INDEX)uwTriangle * 3;
  for (INDEX j = 0; j < 3; j++) {
    if (tnm_auwNodeLinks[iBase + j] != uwNeighbour) continue;
    return (tnm_avVertices[tnm_auwNodeVertices[iBase + j]] +
            tnm_avVertices[tnm_auwNodeVertices[iBase + (j + 1) % 3]]) * 0.5f;
  }
  return GetTriangleCentroid(uwTriangle);
}

// Appends to the array and leaves earlier contents alone. Matches are by rectangle and may include
// triangles not in use, so the caller has to test for that.
void CTriangularNavMesh::FindTrianglesInBox(const Box2f &box, CStaticStackArray<INDEX> &aiTriangles) const {
  if (tnm_pggGrid == nullptr) return;
  const INDEX ctBefore = aiTriangles.Count();
  tnm_pggGrid->FindItemsInBox(aiTriangles, box);
  // Entries past the triangles (a damaged grid) are not triangles.
  const INDEX ctTriangles = GetTriangleCount();
  // Closes the gaps in place. With 100 triangles, appended entries 5, 900, 7 become 5, 7. The
  // write position never overtakes the read position, so no unread entry is lost.
  INDEX iOut = ctBefore;
  for (INDEX i = ctBefore; i < aiTriangles.Count(); i++) {
    if (aiTriangles[i] >= 0 && aiTriangles[i] < ctTriangles) aiTriangles[iOut++] = aiTriangles[i];
  }
  while (aiTriangles.Count() > iOut) aiTriangles.Pop();
}

// The result is the neighbour's height minus this triangle's, so a positive step leads up. A wrong
// call gives a huge positive value, a closed edge a huge negative one: callers must check for both
// before using it as a height.
FLOAT CTriangularNavMesh::GetEdgeStep(UWORD uwTriangle, INDEX iEdge) const {
  if (CODEGUARD_CHECK(uwTriangle == NAV_NONE || iEdge < 0 || iEdge > 2 || !IsTriangleInUse(uwTriangle))) {
    return 3e38f;
  }
  const INDEX iOwn = (INDEX)uwTriangle * 3;
  const UWORD uwNeighbour = tnm_auwNodeLinks[iOwn + iEdge];
  if (!IsTriangleInUse(uwNeighbour)) return NAV_NO_PASSAGE;
  const INDEX iOther = (INDEX)uwNeighbour * 3;
  // Finds the neighbour's edge that leads back here. A link that goes one way only counts as no
  // passage.
  INDEX k = 0;
  while (k < 3 && tnm_auwNodeLinks[iOther + k] != uwTriangle) k++;
  if (k == 3) return NAV_NO_PASSAGE;
  // Neighbours run along their shared edge in opposite directions, so the neighbour's corner k
  // faces this triangle's corner iEdge + 1, and its corner k + 1 faces corner iEdge.
  const FLOAT fD1 = tnm_avVertices[tnm_auwNodeVertices[iOther + k]].y -
                    tnm_avVertices[tnm_auwNodeVertices[iOwn + (iEdge + 1) % 3]].y;
  const FLOAT fD2 = tnm_avVertices[tnm_auwNodeVertices[iOther + (k + 1) % 3]].y -
                    tnm_avVertices[tnm_auwNodeVertices[iOwn + iEdge]].y;
  // The end with the larger gap decides and keeps its sign: 0.2 and -0.5 give -0.5.
  return std::fabs(fD1) > std::fabs(fD2) ? fD1 : fD2;
}
