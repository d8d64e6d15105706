// The navigation domain's step and the registration of its obstacles.

#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"

void CNavigationDomain::RegisterObstacle(CNavObstacle *) {}

void CNavigationDomain::UnregisterObstacle(CNavObstacle *pno) {
  if (pno != nullptr) pno->as_ulFlags &= ~(ULONG)ASF_ADDEDTODOMAIN;
}

void CNavigationDomain::Step(void) {}

void CNavigationDomain::DrawIslands(void) const {}
