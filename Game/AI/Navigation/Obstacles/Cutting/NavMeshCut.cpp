// Cutting an obstacle island's footprints out of the mesh and undoing it.

#include "Game/AI/Navigation/Obstacles/Cutting/NavMeshCutter.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Log/CodeGuard.h"

void CNavMeshCutIsland::Cut(CTriangularNavMesh *ptnm) { nmci_ptnmMesh = ptnm; }

void CNavMeshCutIsland::Uncut(CTriangularNavMesh *ptnm) { nmci_ptnmMesh = ptnm; }

BOOL CNavMeshCutIsland::IsDerivedFrom(INDEX iPolygon, INDEX iCandidate) const {
  if (CODEGUARD_CHECK(iCandidate < 0 || iCandidate >= nmci_cscpPolygons.Count())) return FALSE;
  const SCutPolygon *pcp = nmci_cscpPolygons[iCandidate];
  for (INDEX i = 0; i < pcp->cp_auwDerived.Count(); i++) {
    if (pcp->cp_auwDerived[i] == iPolygon) return TRUE;
  }
  return FALSE;
}

void navTriangulatePolygon(const Vector3f *, INDEX, const Vector3f &, CStaticStackArray<INDEX> &, BOOL) {}
