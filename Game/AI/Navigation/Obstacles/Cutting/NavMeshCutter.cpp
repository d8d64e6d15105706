// The cutter's list of cut islands, one per obstacle island in the same
// order as the domain's islands.

#include "Game/AI/Navigation/Obstacles/Cutting/NavMeshCutter.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

// Keeps the cut islands in a list and passes each cut or uncut to the entry whose obstacle island
// pointer matches. An entry starts uncut, and a cut fills its lists of replaced and created
// triangles. Uncut works from those lists, so it has to run before the entry is deleted.
SCutPolygon::SCutPolygon() {
  cp_auwVertices.SetAllocationStep(16);
  cp_auwInternalLinks.SetAllocationStep(16);
  cp_auwExternalLinks.SetAllocationStep(16);
  cp_auwDerived.SetAllocationStep(16);
}

CNavMeshCutIsland::CNavMeshCutIsland() {
  nmci_auwStaticTriangles.SetAllocationStep(16);
  nmci_cscpPolygons.SetAllocationStep(16);
  nmci_auwCreatedVertices.SetAllocationStep(16);
  nmci_auwCreatedPlgs.SetAllocationStep(16);
}

CDataType *CNavMeshCutIsland::mdGetDataType(void) const { return mdTypeOf<CNavMeshCutIsland>(); }

CNavMeshCutIsland *CNavMeshCutter::AddCutIsland(CNavObstacleIsland *pnoi) {
  CNavMeshCutIsland *pnmci = new (mdTypeOf<CNavMeshCutIsland>()) CNavMeshCutIsland;
  pnmci->nmci_pnoiObstacleIsland = pnoi;
  // No check for an existing entry: a second one for the same obstacle island would stay hidden
  // behind the first in FindCutIsland.
  nmc_cnmciCutIslands.Add(pnmci);
  return pnmci;
}

INDEX CNavMeshCutter::FindCutIsland(const CNavObstacleIsland *pnoi) const {
  for (INDEX i = 0; i < nmc_cnmciCutIslands.Count(); i++) {
    if (nmc_cnmciCutIslands[i] != nullptr && nmc_cnmciCutIslands[i]->nmci_pnoiObstacleIsland == pnoi) return i;
  }
  return -1;
}

void CNavMeshCutter::Cut(CTriangularNavMesh *ptnm, CNavObstacleIsland *pnoi) {
  const INDEX iCutIsland = FindCutIsland(pnoi);
  if (CODEGUARD_CHECK(ptnm == nullptr || iCutIsland < 0)) return;
  nmc_cnmciCutIslands[iCutIsland]->Cut(ptnm);
}

void CNavMeshCutter::Uncut(CTriangularNavMesh *ptnm, CNavObstacleIsland *pnoi) {
  const INDEX iCutIsland = FindCutIsland(pnoi);
  if (CODEGUARD_CHECK(ptnm == nullptr || iCutIsland < 0)) return;
  nmc_cnmciCutIslands[iCutIsland]->Uncut(ptnm);
}

void CNavMeshCutter::DeleteCutIsland(INDEX iCutIsland) {
  // The -1 of a failed FindCutIsland may be passed straight in and does nothing.
  if (iCutIsland < 0 || iCutIsland >= nmc_cnmciCutIslands.Count()) return;
  // Deleted before RemoveAt refills the slot: with four entries, removing index 1 moves entry 3
  // there.
  obDeleteObject(nmc_cnmciCutIslands[iCutIsland]);
  nmc_cnmciCutIslands.RemoveAt(iCutIsland);
}

// Islands still cut leave their dynamic triangles in the mesh.
void CNavMeshCutter::Clear(void) { nmc_cnmciCutIslands.DeleteAll(); }
