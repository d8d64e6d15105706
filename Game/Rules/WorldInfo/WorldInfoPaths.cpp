// The path queries characters' movement and level scripts ask the world
// information: the navigation ray casts of the current world's mesh.

#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Paths/NavigationRayCasts.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// Answers path queries by passing them to the path finding service or to the navigation ray casts,
// and tells whether the world has a mesh to ask about. A direct move needs both: the service must
// find the straight walk possible, and only then is the ray tested for obstacles.
BOOL CWorldInfoEntity::CanMoveDirectly(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fLimit1, FLOAT fLimit2) {
  if (!en_pfsPathFindingService.CanWalkStraight(vFrom, vTo, fLimit1, fLimit2)) return FALSE;
  return navIsRayFreeOfObstacles(vFrom, vTo);
}

FLOAT CWorldInfoEntity::NavigationRayCast(FLOAT fFromX, FLOAT fFromY, FLOAT fFromZ, FLOAT fToX, FLOAT fToY,
                                          FLOAT fToZ, FLOAT fLimit1, FLOAT fLimit2) {
  return en_pfsPathFindingService.NavigationRayCast(Vector3f(fFromX, fFromY, fFromZ), Vector3f(fToX, fToY, fToZ),
                                                    fLimit1, fLimit2);
}

// A mesh that exists but is empty counts as not ready, and so does a missing world.
BOOL CWorldInfoEntity::IsNavigationReady(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return FALSE;
  const CTriangularNavMesh *ptnm = wldGetNavigationMesh(pwo);
  return ptnm != nullptr && !ptnm->IsEmpty();
}

BOOL CWorldInfoEntity::CanMoveFromAToB(const Vector3f &vA, const Vector3f &vB, FLOAT fFallHeight,
                                       FLOAT fJumpHeight) {
  // The leading :: picks the free function. Without it the name would mean this method, which
  // would call itself without end.
  return ::CanMoveFromAToB(vA, vB, fFallHeight, fJumpHeight);
}

FLOAT CWorldInfoEntity::GetDistanceToMeshEdge(const Vector3f &vPoint, const Vector3f &vDirection,
                                              FLOAT fAllowedStepDown, FLOAT fAllowedStepUp) {
  // Qualified for the same reason as in CanMoveFromAToB.
  return ::GetDistanceToMeshEdge(vPoint, vDirection, fAllowedStepDown, fAllowedStepUp);
}

// Makes the same test as IsNavigationReady, so the two must change together if they are to keep
// agreeing.
BOOL CWorldInfoEntity::HasNavigationMesh(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return FALSE;
  const CTriangularNavMesh *ptnm = wldGetNavigationMesh(pwo);
  return ptnm != nullptr && !ptnm->IsEmpty();
}
