/*
 * Answers walking questions on the current world's mesh by checking the mesh and the points first,
 * then handing over to the ray casts or the path finder. The limits pass through unchanged as step
 * down, then step up. The straight-line answers look at the mesh alone and take no account of
 * moving obstacles.
 */
#include "Game/AI/Navigation/Paths/PathFindingService.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Paths/NavigationRayCasts.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <algorithm>
#include <cmath>

FLOAT CPathFindingService::NavigationRayCast(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fLimit1,
                                             FLOAT fLimit2) const {
  const CTriangularNavMesh *ptnm = wldGetNavigationMesh(wldGetCurrentWorld());
  if (ptnm == nullptr || ptnm->IsEmpty()) return -3e38f;
  Vector3f vAdjusted = vFrom;
  // The start is tested here because GetDistanceToMeshEdge answers 0 for a point off the mesh,
  // which could not be told from a start right at its edge.
  if (ptnm->FindTriangle(vFrom, fLimit1, fLimit2, vAdjusted) < 0) return -3e38f;
  if (!std::isfinite(vTo.x) || !std::isfinite(vTo.y) || !std::isfinite(vTo.z)) return -3e38f;
  // Height is left out: from (0, 0, 0) to (3, 9, 4) the distance is 5.
  const FLOAT fDistance = Length(Vector3f(vTo.x - vFrom.x, 0.0f, vTo.z - vFrom.z));
  if (CanMoveOnMesh(vFrom, vTo, fLimit1, fLimit2)) return fDistance;
  // The edge walk ignores where the target is and can run past it. With the edge 7 away and a
  // target 5 away that has no triangle under it, the answer is 5.
  return std::min(GetDistanceToMeshEdge(vFrom, vTo - vFrom, fLimit1, fLimit2), fDistance);
}

BOOL CPathFindingService::CanWalkStraight(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fLimit1,
                                          FLOAT fLimit2) const {
  return CanMoveOnMesh(vFrom, vTo, fLimit1, fLimit2);
}

namespace {
BOOL PfsIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
const CTriangularNavMesh *PfsCurrentMesh(void) {
  CWorld *pwo = wldGetCurrentWorld();
  const CTriangularNavMesh *ptnm = pwo != nullptr ? wldGetNavigationMesh(pwo) : nullptr;
  return ptnm != nullptr && !ptnm->IsEmpty() ? ptnm : nullptr;
}
}  // namespace

BOOL CPathFindingService::IsAvailable(void) const { return PfsCurrentMesh() != nullptr; }

BOOL CPathFindingService::FindNearestNavigationPoint(const Vector3f &vPosition, FLOAT fLimit1, FLOAT fLimit2,
                                                     Vector3f &vFound) const {
  const CTriangularNavMesh *ptnm = PfsCurrentMesh();
  if (ptnm == nullptr || !PfsIsFinite(vPosition)) return FALSE;
  // The search writes into a local copy, so a failure leaves the caller's vFound as it was.
  Vector3f vAdjusted = vPosition;
  if (ptnm->FindTriangle(vPosition, fLimit1, fLimit2, vAdjusted) < 0) return FALSE;
  vFound = vAdjusted;
  return TRUE;
}

CTriangularPathFinder *CPathFindingService::FindPath(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fLimit1,
                                                     FLOAT fLimit2) const {
  // Both ends must stand on the mesh: a search towards a point off it has
  // no end to reach.
  Vector3f vOnMesh;
  // Only the success of these two calls counts; the path finder gets the original points, not
  // vOnMesh.
  if (!FindNearestNavigationPoint(vFrom, fLimit1, fLimit2, vOnMesh)) return nullptr;
  if (!FindNearestNavigationPoint(vTo, fLimit1, fLimit2, vOnMesh)) return nullptr;
  CTriangularPathFinder *ptpf = CreatePathFinder(vFrom, vTo, fLimit1, fLimit2);
  // A finder without points means no way was found. It is deleted here, since the caller gets null
  // and could not free it.
  if (ptpf != nullptr && ptpf->GetPathPointCount() == 0) {
    obDeleteObject(ptpf);
    ptpf = nullptr;
  }
  return ptpf;
}
