// Building the static navigation mesh and rebuilding a world's mesh.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Builder/NavMeshBuilder.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <cstdio>

static FNavMeshBuildSource _pfBuildSource = nullptr;

void navSetBuildSource(FNavMeshBuildSource pfSource) { _pfBuildSource = pfSource; }

void CTriangularNavMesh::Build(BOOL bStatistics) {
  if (CODEGUARD_CHECK(GetVertexCount() > 0)) return;
  const Time tmStart = timGetRealTime();
  if (_pfBuildSource != nullptr) {
    _pfBuildSource(*this);
  } else {
    CNavMeshBuilder nmb(this);
    nmb.Run();
  }
  // Vertex indices are stored in 16 bits too: more vertices than that would
  // make triangles point at the wrong ones.
  if (GetTriangleCount() > NAV_MAX_TRIANGLES || GetVertexCount() > NAV_MAX_TRIANGLES) {
    Clear();
    conError("Navigation mesh has too many vertices. Mesh is invalid and has been deleted.\n");
  } else {
    AddAllTrianglesToGrid();
  }
  MarkCurrentAsStatic();
  if (!bStatistics) return;
  const FLOAT fSeconds = timToSeconds(timGetRealTime() - tmStart);
  char achSeconds[32];
  std::snprintf(achSeconds, sizeof(achSeconds), "%.4f", (double)fSeconds);
  conLog("  Vertices:  %1\n", GetVertexCount());
  conLog("  Triangles: %1\n", GetTriangleCount());
  conLog("  Links:     %1\n\n", tnm_auwNodeLinks.Count());
  conLog("Build time : %1 sec.\n", CString(achSeconds));
}

void CNavigationDomain::RebuildNavMesh(BOOL bStatistics) {
  if (nd_ptnmTriNavMesh == nullptr) nd_ptnmTriNavMesh = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  CTriangularNavMesh &tnm = *nd_ptnmTriNavMesh;
  // The islands go first, uncut, so that their obstacles join the grid of
  // moving obstacles again and ray casts over the new mesh still meet them.
  DeleteObstacleIslands();
  tnm.Clear();
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->CollectNavMeshSeeds(tnm.tnm_avStartingPositions);
  tnm.Build(bStatistics);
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
