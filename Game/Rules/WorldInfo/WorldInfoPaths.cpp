// The path queries characters' movement asks the world information.

#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

BOOL CWorldInfoEntity::CanMoveDirectly(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fLimit1, FLOAT fLimit2) {
  if (!en_pfsPathFindingService.CanWalkStraight(vFrom, vTo, fLimit1, fLimit2)) return FALSE;
  if (vFrom == vTo) return TRUE;
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pwo->wo_pndNavigation == nullptr) return TRUE;
  const FLOAT fDistance = Length(vTo - vFrom);
  return pwo->wo_pndNavigation->FindObstacleOnRay(vFrom, (vTo - vFrom) / fDistance, fDistance) == nullptr;
}

FLOAT CWorldInfoEntity::NavigationRayCast(FLOAT fFromX, FLOAT fFromY, FLOAT fFromZ, FLOAT fToX, FLOAT fToY,
                                          FLOAT fToZ, FLOAT fLimit1, FLOAT fLimit2) {
  return en_pfsPathFindingService.NavigationRayCast(Vector3f(fFromX, fFromY, fFromZ), Vector3f(fToX, fToY, fToZ),
                                                    fLimit1, fLimit2);
}

BOOL CWorldInfoEntity::IsNavigationReady(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return FALSE;
  const CTriangularNavMesh *ptnm = wldGetNavigationMesh(pwo);
  return ptnm != nullptr && !ptnm->IsEmpty();
}
