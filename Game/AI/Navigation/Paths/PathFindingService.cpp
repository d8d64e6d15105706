#include "Game/AI/Navigation/Paths/PathFindingService.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/World/Worlds/CurrentWorld.h"

// The walk over the current world's mesh; -3e38 without one.
static FLOAT WalkCurrentMesh(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fMaxStepUp, FLOAT fMaxStepDown,
                             BOOL &bReached) {
  bReached = FALSE;
  const CTriangularNavMesh *ptnm = wldGetNavigationMesh(wldGetCurrentWorld());
  if (ptnm == nullptr) return -3e38f;
  return ptnm->RayCast(vFrom, vTo, fMaxStepUp, fMaxStepDown, bReached);
}

FLOAT CPathFindingService::NavigationRayCast(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fMaxStepUp,
                                             FLOAT fMaxStepDown) const {
  BOOL bReached = FALSE;
  return WalkCurrentMesh(vFrom, vTo, fMaxStepUp, fMaxStepDown, bReached);
}

BOOL CPathFindingService::CanWalkStraight(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fMaxStepUp,
                                          FLOAT fMaxStepDown) const {
  BOOL bReached = FALSE;
  WalkCurrentMesh(vFrom, vTo, fMaxStepUp, fMaxStepDown, bReached);
  return bReached;
}
