// Finding the navigation triangle under a point: the candidates of the grid
// around it, the nearest in x/z within half a metre whose surface lies
// within the allowed steps, and the point pulled a little onto it.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Game/AI/Brains/AIConstants.h"
#include <cmath>

namespace {
// The candidates are the triangles whose grid rectangles reach this far.
constexpr FLOAT NAV_SEARCH_HALF_SIZE = 0.51f;
// The largest x/z distance (squared) from a point to a triangle under it.
constexpr FLOAT NAV_SEARCH_MAX_DISTANCE2 = 0.26009998f;
// An adjusted point this near (squared) to the centroid moves onto it.
constexpr FLOAT NAV_SNAP_DISTANCE2 = 0.010000001f;

// Twice the signed area of (a, b, p) in x/z.
FLOAT SearchSideOf(const Vector3f &vA, const Vector3f &vB, FLOAT fX, FLOAT fZ) {
  return (vB.x - vA.x) * (fZ - vA.z) - (vB.z - vA.z) * (fX - vA.x);
}

// The point of a triangle nearest to (x, z) in x/z, at the triangle's
// height there; bInside when (x, z) lies in it.
Vector3f SearchClosestPointInXZ(const Vector3f av[3], FLOAT fX, FLOAT fZ, BOOL &bInside) {
  const FLOAT fArea = SearchSideOf(av[0], av[1], av[2].x, av[2].z);
  bInside = FALSE;
  if (fArea != 0.0f) {
    const FLOAT fW0 = SearchSideOf(av[1], av[2], fX, fZ) / fArea;
    const FLOAT fW1 = SearchSideOf(av[2], av[0], fX, fZ) / fArea;
    const FLOAT fW2 = 1.0f - fW0 - fW1;
    if (fW0 >= 0.0f && fW1 >= 0.0f && fW2 >= 0.0f) {
      bInside = TRUE;
      return Vector3f(fX, fW0 * av[0].y + fW1 * av[1].y + fW2 * av[2].y, fZ);
    }
  }
  // Outside (or a triangle without area in x/z): the nearest point of the
  // nearest edge, whose height is the plane's there.
  Vector3f vBest = av[0];
  FLOAT fBest = 3e38f;
  for (INDEX e = 0; e < 3; e++) {
    const Vector3f &v0 = av[e], &v1 = av[(e + 1) % 3];
    const FLOAT fDX = v1.x - v0.x, fDZ = v1.z - v0.z;
    const FLOAT fLength2 = fDX * fDX + fDZ * fDZ;
    FLOAT fT = fLength2 > 0.0f ? ((fX - v0.x) * fDX + (fZ - v0.z) * fDZ) / fLength2 : 0.0f;
    fT = fT < 0.0f ? 0.0f : (fT > 1.0f ? 1.0f : fT);
    const Vector3f v = v0 + (v1 - v0) * fT;
    const FLOAT fDistance2 = (v.x - fX) * (v.x - fX) + (v.z - fZ) * (v.z - fZ);
    if (fDistance2 < fBest) {
      fBest = fDistance2;
      vBest = v;
    }
  }
  return vBest;
}
}  // namespace

INDEX CTriangularNavMesh::FindTriangle(const Vector3f &vPoint, FLOAT fAllowedStepDown, FLOAT fAllowedStepUp,
                                       Vector3f &vAdjusted) const {
  if (!std::isfinite(vPoint.x) || !std::isfinite(vPoint.y) || !std::isfinite(vPoint.z)) return -1;
  CStaticStackArray<INDEX> aiCandidates;
  FindTrianglesInBox(Box2f(vPoint.x - NAV_SEARCH_HALF_SIZE, vPoint.z - NAV_SEARCH_HALF_SIZE,
                           vPoint.x + NAV_SEARCH_HALF_SIZE, vPoint.z + NAV_SEARCH_HALF_SIZE),
                     aiCandidates);
  INDEX iBest = -1;
  FLOAT fBestScore = 0.0f;
  Vector3f vBest(0, 0, 0);
  BOOL bBestInside = FALSE;
  for (INDEX i = 0; i < aiCandidates.Count(); i++) {
    const INDEX iTriangle = aiCandidates[i];
    // A damaged index, a cut-out or a freed triangle is no ground.
    if (!IsTriangleInUse(iTriangle)) continue;
    const INDEX iBase = iTriangle * 3;
    const Vector3f av[3] = {tnm_avVertices[tnm_auwNodeVertices[iBase]], tnm_avVertices[tnm_auwNodeVertices[iBase + 1]],
                            tnm_avVertices[tnm_auwNodeVertices[iBase + 2]]};
    BOOL bInside = FALSE;
    const Vector3f vClosest = SearchClosestPointInXZ(av, vPoint.x, vPoint.z, bInside);
    const FLOAT fDistance2 =
      (vClosest.x - vPoint.x) * (vClosest.x - vPoint.x) + (vClosest.z - vPoint.z) * (vClosest.z - vPoint.z);
    if (!(fDistance2 <= NAV_SEARCH_MAX_DISTANCE2)) continue;
    const FLOAT fHeight = vClosest.y - vPoint.y;
    if (!(fHeight <= fAllowedStepUp) || !(-fHeight <= fAllowedStepDown)) continue;
    const FLOAT fScore = 2.0f * fDistance2 + fHeight * fHeight;
    if (iBest < 0 || fScore < fBestScore) {
      iBest = iTriangle;
      fBestScore = fScore;
      vBest = vClosest;
      bBestInside = bInside;
    }
  }
  if (iBest < 0) return -1;

  Vector3f vResult = bBestInside ? vPoint : vBest;
  if (!(vResult == vPoint)) {
    // Off the triangle: onto it and a little inwards, so that a walk from
    // there does not start on its edge.
    const Vector3f vCentroid = GetTriangleCentroid((UWORD)iBest);
    const Vector3f vToCentroid = vCentroid - vResult;
    if (Dot(vToCentroid, vToCentroid) < NAV_SNAP_DISTANCE2) {
      vResult = vCentroid;
    } else {
      vResult = vResult + vToCentroid * 0.1f;
    }
  }
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idNavMeshAdjustedPoint)) {
    const CMetaHandle mh(const_cast<CTriangularNavMesh *>(this), mdGetDataType());
    dbgGetDebugViewPoint(mh, IDENT(), dbg_idNavMeshAdjustedPoint, "adjusted pt", vResult)->do_strText = "adjusted pt";
    dbgGetDebugViewPoint(mh, IDENT(), dbg_idNavMeshAdjustedPoint, "original pt", vPoint)->do_strText = "original pt";
  }
  vAdjusted = vResult;
  return iBest;
}
