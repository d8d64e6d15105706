// Queries of the navigation mesh: whether it is empty, the height step
// across an edge, centroids, shared edges and the triangles in a box.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <cmath>

namespace {
// Within this (in squared-area units) a point on an edge counts as inside.
constexpr FLOAT NAV_INSIDE_EPSILON = 1e-5f;
// Blocked or off the mesh.
constexpr FLOAT NAV_NO_PASSAGE = -3e38f;

// Twice the signed area of (a, b, p) in x/z.
FLOAT SideOf(const Vector3f &vA, const Vector3f &vB, FLOAT fX, FLOAT fZ) {
  return (vB.x - vA.x) * (fZ - vA.z) - (vB.z - vA.z) * (fX - vA.x);
}
}  // namespace

BOOL CTriangularNavMesh::IsEmpty(void) const {
  return tnm_pggGrid == nullptr || tnm_pggGrid->gg_agnNodes.Count() == 0 || tnm_avVertices.Count() == 0 ||
         tnm_auwNodeVertices.Count() == 0 || tnm_auwNodeLinks.Count() == 0;
}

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

Vector3f CTriangularNavMesh::GetTriangleCentroid(UWORD uwTriangle) const {
  if (!IsTriangleValid(uwTriangle)) return Vector3f(0, 0, 0);
  const INDEX iBase = (INDEX)uwTriangle * 3;
  return (tnm_avVertices[tnm_auwNodeVertices[iBase]] + tnm_avVertices[tnm_auwNodeVertices[iBase + 1]] +
          tnm_avVertices[tnm_auwNodeVertices[iBase + 2]]) * 0.33333334f;
}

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

void CTriangularNavMesh::FindTrianglesInBox(const Box2f &box, CStaticStackArray<INDEX> &aiTriangles) const {
  if (tnm_pggGrid == nullptr) return;
  const INDEX ctBefore = aiTriangles.Count();
  tnm_pggGrid->FindItemsInBox(aiTriangles, box);
  // Entries past the triangles (a damaged grid) are not triangles.
  const INDEX ctTriangles = GetTriangleCount();
  INDEX iOut = ctBefore;
  for (INDEX i = ctBefore; i < aiTriangles.Count(); i++) {
    if (aiTriangles[i] >= 0 && aiTriangles[i] < ctTriangles) aiTriangles[iOut++] = aiTriangles[i];
  }
  while (aiTriangles.Count() > iOut) aiTriangles.Pop();
}

FLOAT CTriangularNavMesh::GetEdgeStep(UWORD uwTriangle, INDEX iEdge) const {
  if (CODEGUARD_CHECK(uwTriangle == NAV_NONE || iEdge < 0 || iEdge > 2 || !IsTriangleInUse(uwTriangle))) {
    return 3e38f;
  }
  const INDEX iOwn = (INDEX)uwTriangle * 3;
  const UWORD uwNeighbour = tnm_auwNodeLinks[iOwn + iEdge];
  if (!IsTriangleInUse(uwNeighbour)) return NAV_NO_PASSAGE;
  const INDEX iOther = (INDEX)uwNeighbour * 3;
  INDEX k = 0;
  while (k < 3 && tnm_auwNodeLinks[iOther + k] != uwTriangle) k++;
  if (k == 3) return NAV_NO_PASSAGE;
  const FLOAT fD1 = tnm_avVertices[tnm_auwNodeVertices[iOther + k]].y -
                    tnm_avVertices[tnm_auwNodeVertices[iOwn + (iEdge + 1) % 3]].y;
  const FLOAT fD2 = tnm_avVertices[tnm_auwNodeVertices[iOther + (k + 1) % 3]].y -
                    tnm_avVertices[tnm_auwNodeVertices[iOwn + iEdge]].y;
  return std::fabs(fD1) > std::fabs(fD2) ? fD1 : fD2;
}

// The triangle's corners and whether the x/z point lies in it; the surface
// height there when it does.
static BOOL PointInTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, FLOAT fX, FLOAT fZ,
                            FLOAT &fHeight) {
  const FLOAT fArea = SideOf(v0, v1, v2.x, v2.z);
  if (std::fabs(fArea) < NAV_INSIDE_EPSILON) return FALSE;
  const FLOAT fW0 = SideOf(v1, v2, fX, fZ) / fArea;
  const FLOAT fW1 = SideOf(v2, v0, fX, fZ) / fArea;
  const FLOAT fW2 = SideOf(v0, v1, fX, fZ) / fArea;
  const FLOAT fTolerance = -NAV_INSIDE_EPSILON;
  if (fW0 < fTolerance || fW1 < fTolerance || fW2 < fTolerance) return FALSE;
  fHeight = fW0 * v0.y + fW1 * v1.y + fW2 * v2.y;
  return TRUE;
}

UWORD CTriangularNavMesh::FindTriangleAt(const Vector3f &vPoint) const {
  UWORD uwBest = NAV_NONE;
  FLOAT fBest = 0.0f;
  for (INDEX i = 0; i < GetTriangleCount(); i++) {
    if (!IsTriangleInUse(i)) continue;
    FLOAT fHeight = 0.0f;
    if (!PointInTriangle(tnm_avVertices[tnm_auwNodeVertices[i * 3]], tnm_avVertices[tnm_auwNodeVertices[i * 3 + 1]],
                         tnm_avVertices[tnm_auwNodeVertices[i * 3 + 2]], vPoint.x, vPoint.z, fHeight)) {
      continue;
    }
    const FLOAT fDistance = std::fabs(fHeight - vPoint.y);
    if (uwBest == NAV_NONE || fDistance < fBest) {
      uwBest = (UWORD)i;
      fBest = fDistance;
    }
  }
  return uwBest;
}

FLOAT CTriangularNavMesh::RayCast(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fMaxStepUp, FLOAT fMaxStepDown,
                                  BOOL &bReached) const {
  bReached = FALSE;
  const BOOL bFinite = std::isfinite(vFrom.x) && std::isfinite(vFrom.y) && std::isfinite(vFrom.z) &&
                       std::isfinite(vTo.x) && std::isfinite(vTo.y) && std::isfinite(vTo.z);
  if (!bFinite) return NAV_NO_PASSAGE;
  UWORD uwTriangle = FindTriangleAt(vFrom);
  if (uwTriangle == NAV_NONE) return NAV_NO_PASSAGE;
  const FLOAT fDX = vTo.x - vFrom.x;
  const FLOAT fDZ = vTo.z - vFrom.z;
  const FLOAT fLength = std::sqrt(fDX * fDX + fDZ * fDZ);
  FLOAT fWalked = 0.0f;  // the part of the line behind us, 0..1
  // A triangle is entered at most once on a straight line; a damaged mesh
  // that loops ends the walk.
  for (INDEX ctSteps = 0; ctSteps <= GetTriangleCount(); ctSteps++) {
    const INDEX iBase = (INDEX)uwTriangle * 3;
    const Vector3f *av[3] = {&tnm_avVertices[tnm_auwNodeVertices[iBase]],
                             &tnm_avVertices[tnm_auwNodeVertices[iBase + 1]],
                             &tnm_avVertices[tnm_auwNodeVertices[iBase + 2]]};
    const FLOAT fOrientation = SideOf(*av[0], *av[1], av[2]->x, av[2]->z) > 0.0f ? 1.0f : -1.0f;
    const FLOAT fPX = vFrom.x + fDX * fWalked;
    const FLOAT fPZ = vFrom.z + fDZ * fWalked;
    // The edge the line leaves the triangle through: the first crossing
    // among the edges the end point lies beyond.
    INDEX iExit = -1;
    FLOAT fExit = 2.0f;
    for (INDEX e = 0; e < 3; e++) {
      const FLOAT fEnd = SideOf(*av[e], *av[(e + 1) % 3], vTo.x, vTo.z) * fOrientation;
      if (fEnd >= -NAV_INSIDE_EPSILON) continue;
      const FLOAT fStart = std::max(SideOf(*av[e], *av[(e + 1) % 3], fPX, fPZ) * fOrientation, 0.0f);
      const FLOAT fCross = fWalked + (1.0f - fWalked) * fStart / (fStart - fEnd);
      if (fCross < fExit) {
        fExit = fCross;
        iExit = e;
      }
    }
    if (iExit < 0) {
      bReached = TRUE;
      return fLength;
    }
    const FLOAT fStep = GetEdgeStep(uwTriangle, iExit);
    if (!(fStep <= fMaxStepUp && fStep >= -fMaxStepDown) || fStep == NAV_NO_PASSAGE) return fExit * fLength;
    uwTriangle = tnm_auwNodeLinks[iBase + iExit];
    fWalked = fExit;
  }
  return fWalked * fLength;
}
