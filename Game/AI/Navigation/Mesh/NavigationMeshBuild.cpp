// Building the static navigation mesh and rebuilding a world's mesh.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Builder/NavMeshBuilder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

void CTriangularNavMesh::Build(BOOL) {
  if (CODEGUARD_CHECK(GetVertexCount() > 0)) return;
  CNavMeshBuilder nmb(this);
  nmb.Run();
  AddAllTrianglesToGrid();
  MarkStatic();
}

void CNavigationDomain::RebuildNavMesh(BOOL bStatistics) {
  if (nd_ptnmTriNavMesh == nullptr) return;
  nd_ptnmTriNavMesh->Clear();
  nd_ptnmTriNavMesh->Build(bStatistics);
}

CNavigationDomain *wldGetNavigationDomain(void) {
  CWorld *pwo = wldGetCurrentWorld();
  return pwo != nullptr ? pwo->wo_pndNavigation : nullptr;
}

void wldRebuildNavigationMesh(BOOL bStatistics) {
  CNavigationDomain *pnd = wldGetNavigationDomain();
  if (CODEGUARD_CHECK(pnd == nullptr)) return;
  pnd->RebuildNavMesh(bStatistics);
}
